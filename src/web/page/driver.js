// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The scene driver's and the tests' side: lines of a driver script run on
// the page, and the pictures of a window taken.

function base64(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

// Runs one line (bytes) of a driver script; returns the result and the
// text it gave (bytes).
function runLineBytes(length, copyTo) {
  const answer = engine.runLine(length, copyTo);
  if (languageInUse() !== state.page.language)
    showLanguage();  // `lang`
  afterInput();
  followGuide(true);  // (`guide …`)
  // The page's size, which the labels change: the driver keeps the
  // browser's window at it, for pictures at factor 1.
  return { result: answer.result, text: answer.text, size: [state.page.page.width, pageHeight()] };
}

// Runs one line of a driver script given as base64 bytes. Returns
// {result, text}: the text base64 too, since a message may hold any byte.
function runLine(line) {
  // Decoded straight into the program's memory, byte by byte: a line of
  // many megabytes takes a moment, not the many seconds of Uint8Array.from.
  const bytes = atob(line);
  const answer = runLineBytes(bytes.length, (heap, at) => {
    for (let i = 0; i < bytes.length; ++i)
      heap[at + i] = bytes.charCodeAt(i);
  });
  return { result: answer.result, text: base64(answer.text), size: answer.size };
}

// Bytes through a gzip (de)compression stream.
async function throughGzip(bytes, Stream) {
  return new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(new Stream('gzip'))).arrayBuffer());
}

// The same for a long line, given gzip-compressed and base64-encoded: the
// browser's protocol carries a few megabytes a second, and a line or an
// answer of many megabytes (an error quotes the line) would take minutes
// as it is. Resolves to {result, text, packed}: a text of more than 64 KiB
// compressed the same way (packed), a shorter one in base64 alone.
async function runPackedLine(line) {
  const bytes = await throughGzip(Uint8Array.from(atob(line), (c) => c.charCodeAt(0)), DecompressionStream);
  const answer = runLineBytes(bytes.length, (heap, at) => heap.set(bytes, at));
  const packed = answer.text.length > 0x10000;
  return { result: answer.result, packed, size: answer.size,
           text: base64(packed ? await throughGzip(answer.text, CompressionStream) : answer.text) };
}

// Shows the window's area for a picture of it and returns where it lies
// on the page, in CSS pixels; finishRender puts the page back.
function prepareRender(which) {
  if (which === 'main') {
    document.documentElement.classList.add('rendering-main');
    if (guideShown())
      layout();  // (the guide's panel gives the picture its room back: see guideRoom)
    const box = state.main.view.getBoundingClientRect();
    const height = state.page.main.height + (engine.labelsShown() ? state.page.lesson.strip.height : 0);
    return { x: box.left, y: box.top, width: state.page.main.width, height };
  }
  if (!ui.dialog.open) {
    ui.dialog.show();
    // Its canvas put anew: WebKitGTK shows a canvas that was hidden and
    // shown again within one frame blank until it is drawn on.
    draw(state.detail, true);
  }
  const box = state.detail.view.getBoundingClientRect();
  return { x: box.left, y: box.top, width: state.detail.width, height: state.detail.height };
}

function finishRender() {
  const rendered = document.documentElement.classList.contains('rendering-main');
  document.documentElement.classList.remove('rendering-main');
  if (rendered && guideShown())
    layout();
  if (ui.dialog.open && !engine.detailShown())
    ui.dialog.close();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The program behind the page, as the page uses it: every call into the
// module's exports (Module._velunor_*, its memory and its strings) is made
// here and nowhere else. The scene, its clock and its pixels live in the
// program; the page tells it every input as one command of its vocabulary
// (apply), and reads what it shows of the lesson as one state (state).

const engine = {
  handle: 0,

  // Starts the program (once the module is ready) in the first of `tags`
  // (language tags) it has a language for, by a tag's first part; Czech
  // when none.
  start(tags) {
    this.handle = this.withString(tags.join(':'), (at) => Module._velunor_create(at));
  },

  // ---- What the page asks
  // A command (see core/input/commands.h): its action, by the number the
  // description's `actions` gives its name, and its argument. Returns what
  // may have changed, as the description's `changes` flags.
  apply(action, argument) {
    return Module._velunor_apply(this.handle, action, argument || 0);
  },

  // ---- What the page shows
  // The page's description (see web/page_description.h): its words, the
  // windows' and pictures' sizes, the places of the parts, the keys and the
  // commands they ask.
  pageDescription() {
    return JSON.parse(UTF8ToString(Module._velunor_page(this.handle)));
  },
  // What the page shows of the lesson now (see Engine::state): the scene's
  // controls (position, thumbLeft, buttonEnabled, detailShown), the hold on
  // time (paused, speed, canStepBack), the labels, the language, the bytes
  // held for each canvas (held), and the words that say them (texts).
  state() {
    return JSON.parse(UTF8ToString(Module._velunor_state(this.handle)));
  },
  position() {
    return this.state().position;
  },
  thumbLeft() {
    return this.state().thumbLeft;
  },
  detailShown() {
    return this.state().detailShown;
  },
  labelsShown() {
    return this.state().labels;
  },
  language() {
    return this.state().language;
  },

  // ---- Pictures: one window's canvas (0 main, 1 close-up, 2 the strip)
  // Draws the window's picture at `scale`; the number of rectangles that
  // changed (all of it with `everything`).
  drawPicture(window, scale, everything) {
    return Module._velunor_update(this.handle, window, scale, everything ? 1 : 0);
  },
  // The `count` changed rectangles as x, y, width, height, copied: fetching a
  // band's pixels may grow the memory, and with it every view on the old one
  // goes.
  changedRects(window, count) {
    return new Int32Array(HEAP32.buffer, Module._velunor_changed(this.handle, window), count * 4).slice();
  },
  // The pixels of changed rectangle `index` (`width` x `height`).
  rectPixels(window, index, width, height) {
    const at = Module._velunor_rgba(this.handle, window, index);
    return new ImageData(new Uint8ClampedArray(HEAPU8.buffer, at, width * height * 4), width, height);
  },
  // The program's memory, in bytes.
  memoryBytes() {
    return HEAPU8.buffer.byteLength;
  },

  // ---- Time
  // Milliseconds until the next tick is due; negative while none is.
  untilNextTick() {
    return Module._velunor_until_next_tick(this.handle);
  },
  advance(milliseconds) {
    Module._velunor_advance(this.handle, milliseconds);
  },

  // ---- The selector under a pointer
  // The selector's part under a point (program pixels from its left), as
  // an index into the description's selectorParts.
  selectorPartAt(x) {
    return Module._velunor_selector_part_at(this.handle, x);
  },
  // The position whose thumb place lies nearest to a thumb at `left`.
  positionForThumbAt(left) {
    return Module._velunor_position_for_thumb_at(this.handle, left);
  },

  // ---- The scene driver
  // Runs one line (bytes) of a driver script, `length` bytes that `copyTo`
  // (heap, at) puts in the program's memory; returns the result and the text
  // it gave (bytes).
  runLine(length, copyTo) {
    const at = Module._malloc(length + 1);
    copyTo(HEAPU8, at);  // (the heap as it stands after _malloc, which may grow the memory)
    const result = Module._velunor_run_line(this.handle, at, length);
    Module._free(at);
    const text = HEAPU8.slice(Module._velunor_text(this.handle),
                              Module._velunor_text(this.handle) + Module._velunor_text_length(this.handle));
    return { result, text };
  },

  // Hands `text` to the program as a NUL-terminated UTF-8 string.
  withString(text, use) {
    const bytes = new TextEncoder().encode(text);
    const at = Module._malloc(bytes.length + 1);
    HEAPU8.set(bytes, at);
    HEAPU8[at + bytes.length] = 0;
    try {
      return use(at);
    } finally {
      Module._free(at);
    }
  },
};

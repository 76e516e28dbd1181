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
  // Read afresh only when it changed (a tick mostly leaves it as it was):
  // the same object until then, to be read, not changed.
  state() {
    const version = Module._velunor_state_version(this.handle);
    if (version !== this.stateVersion) {
      this.lastState = JSON.parse(UTF8ToString(Module._velunor_state(this.handle)));
      this.stateVersion = version;
    }
    return this.lastState;
  },
  stateVersion: -1,
  lastState: null,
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
  // Puts the `count` rectangles the last drawPicture changed on `context`:
  // the program works out as many as its one buffer holds, side by side,
  // and each goes from its place there to its place on the canvas. Nothing
  // is made for it while the buffer and the memory stay: one ImageData
  // over the buffer serves every tick.
  putChanged(window, count, context) {
    for (let first = 0; first < count;) {
      const placed = Module._velunor_place(this.handle, window, first);
      if (placed <= 0)
        break;
      // (Read after the call: making the buffer may have grown the memory.)
      const image = this.pixels(window);
      const rects = Module._velunor_changed(this.handle, window) >> 2;
      const at = Module._velunor_placed(this.handle, window) >> 2;
      for (let i = 0; i < placed; ++i) {
        const rect = rects + 4 * (first + i), x = HEAP32[at + 2 * i], y = HEAP32[at + 2 * i + 1];
        context.putImageData(image, HEAP32[rect] - x, HEAP32[rect + 1] - y, x, y, HEAP32[rect + 2], HEAP32[rect + 3]);
      }
      first += placed;
    }
  },
  // The window's buffer of pixels as an ImageData, made again only when the
  // buffer moved or the memory grew (which leaves every view on the old
  // memory empty).
  images: [],
  pixels(window) {
    const at = Module._velunor_pixels(this.handle, window);
    const width = Module._velunor_pixels_width(this.handle, window);
    const rows = Module._velunor_pixels_rows(this.handle, window);
    const kept = this.images[window];
    if (kept && kept.memory === HEAPU8.buffer && kept.at === at && kept.width === width && kept.rows === rows)
      return kept.image;
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, at, width * rows * 4), width, rows);
    this.images[window] = { memory: HEAPU8.buffer, at, width, rows, image };
    return image;
  },
  // The program's memory, in bytes.
  memoryBytes() {
    return HEAPU8.buffer.byteLength;
  },

  // ---- The worksheet, for the page's print (see core/worksheet/worksheet.h)
  // The sheet in the lesson's language, laid out afresh: its pages' texts,
  // boxes and pictures' places in points, as the program's sheetJson gives
  // them; with the guide's questions or without.
  worksheet(questions) {
    return JSON.parse(UTF8ToString(Module._velunor_worksheet(this.handle, questions ? 1 : 0)));
  },
  // The sheet's picture `index` as an ImageData of its own (one picture
  // pixel a pixel), or null when the sheet has none such.
  worksheetPicture(index) {
    const at = Module._velunor_worksheet_picture(this.handle, index);
    if (!at)
      return null;
    const width = Module._velunor_worksheet_picture_width(this.handle);
    const height = Module._velunor_worksheet_picture_height(this.handle);
    return new ImageData(new Uint8ClampedArray(HEAPU8.slice(at, at + width * height * 4).buffer), width, height);
  },
  // Lets go of the sheet the program laid out.
  worksheetDone() {
    Module._velunor_worksheet_done(this.handle);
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

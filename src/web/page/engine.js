// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The program behind the page, as the page uses it: every call into the
// module's exports (Module._velunor_*, its memory and its strings) is made
// here and nowhere else. The scene, its clock and its pixels live in the
// program; the page asks and tells through this object only.

const engine = {
  handle: 0,

  // Starts the program (once the module is ready).
  start() {
    this.handle = Module._velunor_create();
  },

  // ---- What the page shows
  // The page's description (see web/page_description.h): its words, the
  // windows' sizes, the places of the parts, the keys.
  pageDescription() {
    return JSON.parse(UTF8ToString(Module._velunor_page(this.handle)));
  },
  // The words that change with the scene (the selector's value, the time
  // bar's state, the caption, ...).
  sceneTexts() {
    return JSON.parse(UTF8ToString(Module._velunor_scene_texts(this.handle)));
  },
  position() {
    return Module._velunor_position(this.handle);
  },
  readout() {
    return UTF8ToString(Module._velunor_caption(this.handle));
  },
  thumbLeft() {
    return Module._velunor_thumb_left(this.handle);
  },
  detailButtonEnabled() {
    return !!Module._velunor_button_enabled(this.handle);
  },
  detailShown() {
    return !!Module._velunor_detail_shown(this.handle);
  },
  canStepBack() {
    return !!Module._velunor_can_step_back(this.handle);
  },
  labelsShown() {
    return !!Module._velunor_labels_shown(this.handle);
  },
  paused() {
    return !!Module._velunor_paused(this.handle);
  },
  speed() {
    return Module._velunor_speed(this.handle);
  },

  // ---- Pictures: one window's canvas (0 main, 1 close-up, 2 the strip)
  pictureWidth(window) {
    return Module._velunor_width(this.handle, window);
  },
  pictureHeight(window) {
    return Module._velunor_height(this.handle, window);
  },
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
  // Bytes the program holds for the window's canvas.
  heldBytes(window) {
    return Module._velunor_held_bytes(this.handle, window);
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
  togglePause() {
    Module._velunor_toggle_pause(this.handle);
  },
  step() {
    Module._velunor_step(this.handle);
  },
  stepBack() {
    Module._velunor_step_back(this.handle);
  },
  jumpToImpact() {
    Module._velunor_jump_to_impact(this.handle);
  },
  nextSpeed() {
    Module._velunor_cycle_speed(this.handle);
  },
  // One tick of the main window's timers.
  fireMainTimers() {
    Module._velunor_fire_main_timers(this.handle);
  },

  // ---- Input
  setPosition(position) {
    Module._velunor_set_position(this.handle, position);
  },
  pressSelectorKey(key) {
    Module._velunor_press_key(this.handle, key);
  },
  // The selector's part under a point (program pixels from its left), as
  // an index into the description's selectorParts.
  selectorPartAt(x) {
    return Module._velunor_selector_part_at(this.handle, x);
  },
  // The position whose thumb place lies nearest to a thumb at `left`.
  positionForThumbAt(left) {
    return Module._velunor_position_for_thumb_at(this.handle, left);
  },
  clickDetail() {
    Module._velunor_click_detail(this.handle);
  },
  closeDetail() {
    Module._velunor_close_detail(this.handle);
  },
  setLabelsShown(on) {
    Module._velunor_set_labels_shown(this.handle, on ? 1 : 0);
  },

  // ---- The language
  // Takes the first of `tags` (language tags) it has a language for.
  chooseLanguage(tags) {
    this.withString(tags.join(':'), (at) => Module._velunor_choose_language(this.handle, at));
  },
  language() {
    return UTF8ToString(Module._velunor_language(this.handle));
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

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// Pictures: the windows' canvases, drawn from the pixels the program hands
// over, as many bands at a time as its buffer holds.

// One window's canvas on the page, in device pixels. The program draws the
// picture at that size (exact blocks at a whole factor, else exact blocks
// at the next whole factor smoothly reduced) and hands over what changed.
function makeSurface(window, view) {
  return { window, view, context: view.getContext('2d'), scale: 0,
           width: state.page.pictures[window].width, height: state.page.pictures[window].height };
}

// What a browser's canvas holds at most: past it, a canvas stays blank
// without a word. A larger window shows the picture drawn at the largest
// such size, enlarged by the browser.
const CANVAS_SIDE = 16384;
const CANVAS_AREA = 268435456;

// The largest scale up to `scale` at which the picture's canvas can be drawn.
function drawableScale(surface, scale) {
  return Math.min(scale, CANVAS_SIDE / surface.width, CANVAS_SIDE / surface.height,
                  Math.sqrt(CANVAS_AREA / (surface.width * surface.height)));
}

// Sets the canvas to show `scale` device pixels a picture pixel, drawn at
// that scale or, past what a canvas holds, at the largest it does; draws
// it whole.
function resizeSurface(surface, scale, dpr) {
  const drawn = drawableScale(surface, scale);
  surface.scale = drawn;
  surface.shownWidth = Math.round(surface.width * scale);
  surface.shownHeight = Math.round(surface.height * scale);
  surface.view.width = drawn === scale ? surface.shownWidth : Math.floor(surface.width * drawn);
  surface.view.height = drawn === scale ? surface.shownHeight : Math.floor(surface.height * drawn);
  surface.view.style.width = (surface.shownWidth / dpr) + 'px';
  surface.view.style.height = (surface.shownHeight / dpr) + 'px';
  surface.context = surface.view.getContext('2d');
  draw(surface, true);
}

// Puts what changed (or everything) on the canvas, as many bands at a time
// as the program's buffer holds.
function draw(surface, everything) {
  if (!surface.scale)
    return;
  const count = engine.drawPicture(surface.window, surface.scale, everything);
  if (count)
    engine.putChanged(surface.window, count, surface.context);
}

// The page's size at factor 1: the main window, the strip while the
// labels are on, the time bar.
function pageHeight() {
  return state.page.page.height + (engine.labelsShown() ? state.page.lesson.strip.height : 0);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// Layout: the page at the largest size that fits the browser's window, with
// a strip of controls on a touch screen, the strip's words as text where the
// picture is small, and the close-up's dialog beside the junction.

// On a touch screen every control a finger touches is at least
// TOUCH_TARGET CSS pixels high and wide: the controls leave the picture for
// a strip beside or under it (see page.html), where they are laid out in
// CSS pixels. Not where the frame is too narrow for the selector: there
// the page is laid out as with a mouse.
const TOUCH_TARGET = 44;
const STRIP_GAP = 8;        // CSS pixels round the strip and between its rows
const TOUCH_WIDTH = 320;    // the narrowest view laid out for touch
const coarse = window.matchMedia('(pointer: coarse)');

// The largest scale (device pixels a program pixel) at which `width` x
// `height` program pixels fit `room` CSS pixels, counted in whole device
// pixels of width; never below what the scaler draws (1/32: a picture
// 26 device pixels wide).
function fittingScale(roomWidth, roomHeight, width, height, dpr) {
  const scale = Math.min(roomWidth / width, roomHeight / height) * dpr;
  const pixels = Math.max(Math.floor(width * scale + 1e-6), Math.ceil(width / 32));
  return pixels / width;
}

function layout() {
  const dpr = window.devicePixelRatio || 1;
  const root = document.documentElement;
  state.touchLayout = coarse.matches && root.clientWidth >= TOUCH_WIDTH;
  // (With a mouse, the guide's panel takes a part of the view.)
  const room = guideRoom(root.clientWidth, root.clientHeight);
  const viewWidth = room.width;
  const viewHeight = room.height;
  root.classList.toggle('touch', state.touchLayout);
  let scale, left, top, controlStrip = null;
  // With the labels on, where the picture with its strip would be reduced
  // (a phone, a small frame), the caption and the legend leave the picture
  // for text of the page's own, readable size, under it (see lessonText).
  state.lessonAsText = engine.labelsShown() && (state.touchLayout
    ? touchFit(viewWidth, viewHeight, dpr).scale
    : fittingScale(viewWidth, viewHeight, state.page.page.width, pageHeight(), dpr)) < dpr;
  root.classList.toggle('lesson-text', state.lessonAsText);
  root.style.setProperty('--strip-height', engine.labelsShown() && !state.lessonAsText ? state.page.lesson.strip.height + 'px' : '0px');
  let textPlace = null;
  if (state.touchLayout) {
    const fit = touchFit(viewWidth, viewHeight, dpr, state.lessonAsText);
    scale = fit.scale;
    left = fit.left;
    top = guideShown() ? 0 : fit.top;  // (the guide's panel follows: the page scrolls)
    controlStrip = fit.controlStrip;
    textPlace = state.lessonAsText ? fit.text : null;
  } else if (state.lessonAsText) {
    // The picture and the time bar as large as they fit with the text
    // under them, as wide as they are: a narrower picture makes the text
    // longer, so the fit is sought a few times over.
    const pageWidth = state.page.page.width;
    const height = state.page.page.height;
    scale = fittingScale(viewWidth, viewHeight, pageWidth, height, dpr);
    let textHeight = 0;
    for (let i = 0; i < 8; ++i) {
      textHeight = lessonTextHeight(pageWidth * scale / dpr);
      const next = fittingScale(viewWidth, viewHeight - textHeight - STRIP_GAP, pageWidth, height, dpr);
      if (next === scale)
        break;
      scale = next;
    }
    const width = pageWidth * scale / dpr;
    left = Math.max(0, Math.floor((viewWidth * dpr - pageWidth * scale) / 2)) / dpr;
    top = Math.max(0, Math.floor((viewHeight - height * scale / dpr - textHeight - STRIP_GAP) / 2 * dpr)) / dpr;
    textPlace = { left: 0, top: height * scale / dpr + STRIP_GAP, width };
  } else {
    // The picture (with the labels' strip) and the time bar under it, as
    // large as they fit, centred.
    const pageWidth = state.page.page.width;
    const height = pageHeight();
    scale = fittingScale(viewWidth, viewHeight, pageWidth, height, dpr);
    left = Math.max(0, Math.floor((viewWidth * dpr - pageWidth * scale) / 2)) / dpr;
    top = Math.max(0, Math.floor((viewHeight * dpr - height * scale) / 2)) / dpr;
  }
  const css = scale / dpr;
  root.style.setProperty('--css', String(css));
  state.main.view.style.left = left + 'px';
  state.main.view.style.top = top + 'px';
  ui.window.style.left = left + 'px';
  ui.window.style.top = top + 'px';
  ui.window.style.transform = 'scale(' + css + ')';
  placeControls(controlStrip, css);
  placeLessonText(textPlace, css);
  growBandLabels(css);
  state.layoutScale = scale;
  resizeSurface(state.main, scale, dpr);  // (placed: the close-up's room is measured from it)
  state.dialogRoom = closeUpRoom(viewWidth, viewHeight);
  state.detailScale = closeUpScale(state.dialogRoom, dpr, scale);
  resizeSurface(state.detail, state.detailScale, dpr);
  // The strip's picture just below the main window's, at the same scale.
  ui.stripCanvas.style.left = left + 'px';
  ui.stripCanvas.style.top = (top + state.main.shownHeight / dpr) + 'px';
  if (engine.labelsShown()) {
    // As text, the legend's symbols are taken from the strip's picture at
    // a program pixel a CSS pixel.
    resizeSurface(state.strip, state.lessonAsText ? dpr : scale, dpr);
    if (state.lessonAsText)
      drawLegendSymbols(dpr);
  }
  placeDialog();
  fitTimeState();
  placeGuideUnder();
}

// The strip's height (CSS pixels) when laid out `width` CSS pixels wide.
function controlStripHeight(width) {
  const selector = state.page.areas.selector;
  // The selector at three times its size where there is room, else as
  // large as makes its arrows TOUCH_TARGET high and wide.
  const factor = Math.max(TOUCH_TARGET / selector.height, Math.min(3, width / selector.width));
  document.documentElement.style.setProperty('--touch', String(factor));
  ui.controls.style.width = width + 'px';
  ui.controls.style.height = '';
  ui.detail.style.width = '';
  ui.detail.style.height = '';
  ui.timebar.style.width = width + 'px';
  return ui.controls.offsetHeight + STRIP_GAP + ui.timebar.offsetHeight;
}

// The picture and the strip of controls on a touch screen. Upright, the
// picture takes the full width and the strip lies under it (the page
// scrolls should it not fit); lying, the picture is as large as it is with
// the strip under it or beside it, whichever gives the larger picture.
function touchFit(viewWidth, viewHeight, dpr, asText) {
  // The picture: the picture window, and the labels' stripHeight under it while on
  // (unless it is text under the controls).
  const stripHeight = engine.labelsShown() && !asText ? state.page.lesson.strip.height : 0;
  const picture = { width: state.page.main.width, height: state.page.main.height + stripHeight };
  const selector = state.page.areas.selector;
  const narrowest = Math.ceil(TOUCH_TARGET / selector.height * selector.width);
  const margin = Math.max(0, Math.min(STRIP_GAP, Math.floor((viewWidth - narrowest) / 2)));
  const under = viewWidth - 2 * margin;
  const underHeight = controlStripHeight(under);
  if (viewHeight > viewWidth) {
    const scale = fittingScale(viewWidth, Infinity, picture.width, picture.height, dpr);
    const height = picture.height * scale / dpr;
    const text = asText ? lessonTextHeight(under) + STRIP_GAP : 0;
    const top = Math.max(0, Math.floor((viewHeight - height - underHeight - 2 * STRIP_GAP - text) / 2 * dpr) / dpr);
    const controls = { left: margin, top: height + STRIP_GAP, width: under };
    return { scale, left: 0, top, controlStrip: controls,
             text: { left: margin, top: controls.top + underHeight + STRIP_GAP, width: under } };
  }
  const belowScale = fittingScale(viewWidth, viewHeight - underHeight - 2 * STRIP_GAP, picture.width, picture.height, dpr);
  const besideWidth = narrowest;
  const besideHeight = controlStripHeight(besideWidth);
  const besideScale = besideHeight + 2 * STRIP_GAP <= viewHeight
    ? fittingScale(viewWidth - besideWidth - 3 * STRIP_GAP, viewHeight, picture.width, picture.height, dpr) : 0;
  if (besideScale > belowScale) {
    const width = picture.width * besideScale / dpr;
    const height = picture.height * besideScale / dpr;
    const left = Math.max(0, Math.floor((viewWidth - width - besideWidth - 3 * STRIP_GAP) / 2 * dpr) / dpr);
    const top = Math.max(0, Math.floor((viewHeight - height) / 2 * dpr) / dpr);
    const controls = { left: width + STRIP_GAP, top: Math.max(STRIP_GAP, (viewHeight - besideHeight) / 2) - top,
                       width: besideWidth };
    return { scale: besideScale, left: left + STRIP_GAP, top, controlStrip: controls,
             text: { left: margin - left - STRIP_GAP, top: Math.max(height, controls.top + besideHeight) + STRIP_GAP,
                     width: under } };
  }
  controlStripHeight(under);
  const width = picture.width * belowScale / dpr;
  const height = picture.height * belowScale / dpr;
  const left = Math.max(0, Math.floor((viewWidth - width) / 2 * dpr) / dpr);
  const top = Math.max(0, Math.floor((viewHeight - height - underHeight - 2 * STRIP_GAP) / 2 * dpr) / dpr);
  return { scale: belowScale, left, top,
           controlStrip: { left: margin - left, top: height + STRIP_GAP, width: under },
           text: { left: margin - left, top: height + STRIP_GAP + underHeight + STRIP_GAP, width: under } };
}

// The caption and the legend as text of the page's own (CSS pixels, at
// least 16 high: page.html), `width` CSS pixels wide: its height.
function lessonTextHeight(width) {
  ui.strip.style.width = width + 'px';
  ui.strip.style.height = '';
  return ui.strip.offsetHeight;
}

// The strip: as text at `place` (CSS pixels from the picture's top left
// corner, the picture's scale undone), or as the program has it.
function placeLessonText(at, css) {
  if (!at) {
    place(ui.strip, state.page.lesson.strip, true);
    ui.strip.style.transform = '';
    return;
  }
  ui.strip.style.left = at.left / css + 'px';
  ui.strip.style.top = at.top / css + 'px';
  lessonTextHeight(at.width);
  ui.strip.style.transform = 'scale(' + 1 / css + ')';
}

// The band diagram's labels over a reduced picture: never below
// LABEL_PIXELS CSS pixels (their subscripts neither), grown from the end
// of the line they stand over. The picture under them stays as it is.
const LABEL_PIXELS = 11;
function growBandLabels(css) {
  const grow = Math.max(1, LABEL_PIXELS / (state.page.lesson.subscriptFont.size * css));
  const middle = state.page.main.width / 2;
  for (const label of ui.bandLabels.querySelectorAll('.band-label, #region-name')) {
    label.style.transform = grow > 1 ? 'scale(' + grow + ')' : '';
    label.style.transformOrigin = label.id ? 'center bottom' : label.offsetLeft < middle ? 'left bottom' : 'right bottom';
  }
}

// The legend's symbols beside their names, from the strip's picture.
function drawLegendSymbols(dpr) {
  const lesson = state.page.lesson;
  const symbols = ui.strip.querySelectorAll('.legend-symbol');
  for (let i = 0; i < symbols.length; ++i) {
    const box = lesson.legend[i].symbol;
    const view = symbols[i];
    view.width = Math.round(box.width * dpr);
    view.height = Math.round(box.height * dpr);
    view.getContext('2d').drawImage(ui.stripCanvas, (box.left - lesson.strip.left) * dpr, (box.top - lesson.strip.top) * dpr,
                                    view.width, view.height, 0, 0, view.width, view.height);
  }
}

// Places the read-out, the selector, "Detail" and the time bar: in the
// strip (CSS pixels from the picture's top left corner), or without one,
// where the program has them.
function placeControls(controlStrip, css) {
  if (!controlStrip) {
    place(ui.controls, state.page.areas.controls, true);
    place(ui.detail, state.page.areas.detail, true);
    ui.controls.style.transform = '';
    for (const property of ['left', 'top', 'width', 'transform'])
      ui.timebar.style[property] = '';
    return;
  }
  ui.controls.style.left = controlStrip.left / css + 'px';
  ui.controls.style.top = controlStrip.top / css + 'px';
  ui.timebar.style.left = controlStrip.left / css + 'px';
  ui.timebar.style.top = (controlStrip.top + ui.controls.offsetHeight + STRIP_GAP) / css + 'px';
  for (const part of [ui.controls, ui.timebar])
    part.style.transform = 'scale(' + 1 / css + ')';
}

// Where the close-up may lie (CSS pixels of the view): all of it but the
// time bar, which works while it is open: above the bar, or left of the
// strip of controls where that stands beside the picture.
function closeUpRoom(viewWidth, viewHeight) {
  const bar = ui.timebar.getBoundingClientRect();
  const picture = state.main.view.getBoundingClientRect();
  const border = 2;  // the dialog's, on both sides (page.html)
  if (state.touchLayout && bar.left >= picture.right - 1)
    return { width: Math.min(viewWidth, ui.controls.getBoundingClientRect().left) - border, height: viewHeight - border };
  return { width: viewWidth - border,
           height: Math.min(viewHeight, bar.top + (state.touchLayout ? window.scrollY : 0)) - border };
}

// The close-up's scale (device pixels a program pixel): the largest whole
// factor at which it fits its room with its title, as full screen
// enlarges it on the desktop; the picture's where that is larger.
function closeUpScale(room, dpr, scale) {
  const title = state.touchLayout ? Math.ceil(TOUCH_TARGET * dpr) : 0;
  const whole = Math.floor(Math.min(room.width * dpr / state.page.detail.width,
                                    (room.height * dpr - title) / (state.page.detail.height + (title ? 0 : TITLE_HEIGHT))) + 1e-9);
  return Math.max(whole, scale);
}

// The dialog over the picture, at its own scale (closeUpScale): beside
// the junction where it leaves the junction free (on its left where both
// sides do, over the controls that wait while it is open), else where it
// covers the least of it; centred on the picture up and down, within the
// view.
function placeDialog() {
  const dpr = window.devicePixelRatio || 1;
  const css = state.detail.scale ? state.detailScale / dpr : state.layoutScale / dpr;
  document.documentElement.style.setProperty('--detail-css', String(css));
  const width = state.detail.shownWidth / dpr;
  // (On a touch screen as high as its close button needs.)
  const title = Math.max(Math.round(TITLE_HEIGHT * state.detailScale), state.touchLayout ? Math.ceil(TOUCH_TARGET * dpr) : 0) / dpr;
  const height = title + state.detail.shownHeight / dpr;
  const box = state.main.view.getBoundingClientRect();
  ui.titlebar.style.transform = 'scale(' + css + ')';
  ui.titlebar.style.width = (width / css) + 'px';
  ui.titlebar.style.height = (title / css) + 'px';
  state.detail.view.style.left = '0px';
  state.detail.view.style.top = title + 'px';
  ui.dialog.style.width = width + 'px';
  ui.dialog.style.height = height + 'px';
  // (In the page rather than the window where the page scrolls.)
  const room = state.dialogRoom;
  const scrollX = state.touchLayout ? window.scrollX : 0;
  const scrollY = state.touchLayout ? window.scrollY : 0;
  const within = (at, size, room) => Math.max(0, Math.min(at, room - size));
  const mark = state.page.lesson.regionMarks[Math.max(0, engine.position())].bracket[0];
  const pictureCss = state.layoutScale / dpr;
  const junction = [box.left + mark.left * pictureCss, box.left + (mark.left + mark.width) * pictureCss];
  const covered = (left) => Math.max(0, Math.min(left + width, junction[1]) - Math.max(left, junction[0]));
  let left = within(box.left, width, room.width);
  for (const other of [within(box.right - width, width, room.width),
                       within(junction[0] - width, width, room.width),
                       within(junction[1], width, room.width)]) {
    if (covered(other) < covered(left))
      left = other;
  }
  const top = within(box.top + (box.height - height) / 2, height, room.height - (state.touchLayout ? window.scrollY : 0));
  ui.dialog.style.left = Math.round((left + scrollX) * dpr) / dpr + 'px';
  ui.dialog.style.top = Math.round((top + scrollY) * dpr) / dpr + 'px';
}

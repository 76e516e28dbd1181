// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The page: the program's two windows in one browser window. The scene, its
// clock and its pixels live in the program (the Engine behind Module._velunor_*);
// this script draws what the compositor reports, lays the page out at the
// largest size that fits, runs the clock from the browser's timer, and
// passes the controls' input on. Its words, sizes and keys come from the
// program too (velunor_page, velunor_scene_texts). Added to the module's
// script, so `Module` and the heap views are in scope.
'use strict';
// (Written without destructuring in loops: emscripten 3.1's minifier drops it.)

(function () {
  const TITLE_HEIGHT = 24;     // the detail dialog's title bar
  const THUMB_INSET = 3;       // the thumb's dark square inside its place
  const MAIN = 0;
  const DETAIL = 1;
  const STRIP = 2;
  // What the program tells the page as it starts (see web/page_description.h):
  // its words, the windows' sizes, the places of the parts, the keys.
  let page = null;

  const params = new URLSearchParams(window.location.search);
  // In a frame, the wheel over the picture scrolls the host page (page.html).
  document.documentElement.classList.toggle('framed', window.self !== window.top);
  // The scene driver holds the page's clock still and runs the scene itself.
  const held = params.has('driver');

  const $ = (id) => document.getElementById(id);
  const ui = {
    window: $('window'), windowName: $('window-name'), readout: $('readout'), selector: $('selector'),
    thumb: $('thumb'), subFace: $('sub-face'), addFace: $('add-face'), detail: $('detail'),
    band: $('band'), circuit: $('circuit'), characteristic: $('characteristic'),
    dialog: $('detail-dialog'), close: $('detail-close'), titlebar: document.querySelector('#detail-dialog .titlebar'),
    controls: $('controls'), timebar: $('timebar'), play: $('play'), step: $('step'), stepBack: $('step-back'),
    speed: $('speed'), jump: $('jump'), state: $('time-state'),
    stateWords: document.querySelector('#time-state .words'), stateSigns: document.querySelector('#time-state .signs'),
    fullscreen: $('fullscreen'), labels: $('labels'), language: $('language'),
    bandLabels: $('band-labels'), strip: $('strip'), caption: $('caption'), stripCanvas: $('strip-canvas'),
  };

  let engine = 0;

  // ---- Pictures ----------------------------------------------------------

  // One window's canvas on the page, in device pixels. The program draws the
  // picture at that size (exact blocks at a whole factor, else exact blocks
  // at the next whole factor smoothly reduced) and hands over what changed.
  function makeSurface(window, view) {
    return { window, view, context: view.getContext('2d'), scale: 0,
             width: Module._velunor_width(engine, window), height: Module._velunor_height(engine, window) };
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

  // Puts what changed (or everything) on the canvas, a band at a time: the
  // program holds the pixels of one band only.
  function draw(surface, everything) {
    if (!surface.scale)
      return;
    const count = Module._velunor_update(engine, surface.window, surface.scale, everything ? 1 : 0);
    if (!count)
      return;
    // (Copied: fetching a band's pixels may grow the memory, and with it
    // every view on the old one goes.)
    const rects = new Int32Array(HEAP32.buffer, Module._velunor_changed(engine, surface.window), count * 4).slice();
    for (let i = 0; i < count; ++i) {
      const x = rects[4 * i], y = rects[4 * i + 1], w = rects[4 * i + 2], h = rects[4 * i + 3];
      const at = Module._velunor_rgba(engine, surface.window, i);
      surface.context.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, at, w * h * 4), w, h), x, y);
    }
  }

  let main = null;
  let detail = null;
  let strip = null;  // the picture under the strip's texts: the legend's symbols

  // Whether the labels, the legend and the caption are on (the program keeps it).
  function labelsShown() {
    return !!Module._velunor_labels_shown(engine);
  }

  // The page's size at factor 1: the main window, the strip while the
  // labels are on, the time bar.
  function pageHeight() {
    return page.page.height + (labelsShown() ? page.lesson.strip.height : 0);
  }

  // ---- Layout ------------------------------------------------------------

  let layoutScale = 0;  // device pixels a program pixel
  let touchLayout = false;
  let detailScale = 0;   // the close-up's (see closeUpScale)
  let dialogRoom = null;  // where it may lie (see closeUpRoom)
  let lessonAsText = false;  // the strip's words as the page's text (see layout)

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
    const viewWidth = root.clientWidth;
    const viewHeight = root.clientHeight;
    touchLayout = coarse.matches && viewWidth >= TOUCH_WIDTH;
    root.classList.toggle('touch', touchLayout);
    let scale, left, top, controlStrip = null;
    // With the labels on, where the picture with its strip would be reduced
    // (a phone, a small frame), the caption and the legend leave the picture
    // for text of the page's own, readable size, under it (see lessonText).
    lessonAsText = labelsShown() && (touchLayout
      ? touchFit(viewWidth, viewHeight, dpr).scale
      : fittingScale(viewWidth, viewHeight, page.page.width, pageHeight(), dpr)) < dpr;
    root.classList.toggle('lesson-text', lessonAsText);
    root.style.setProperty('--strip-height', labelsShown() && !lessonAsText ? page.lesson.strip.height + 'px' : '0px');
    let textPlace = null;
    if (touchLayout) {
      const fit = touchFit(viewWidth, viewHeight, dpr, lessonAsText);
      scale = fit.scale;
      left = fit.left;
      top = fit.top;
      controlStrip = fit.controlStrip;
      textPlace = lessonAsText ? fit.text : null;
    } else if (lessonAsText) {
      // The picture and the time bar as large as they fit with the text
      // under them, as wide as they are: a narrower picture makes the text
      // longer, so the fit is sought a few times over.
      const pageWidth = page.page.width;
      const height = page.page.height;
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
      const pageWidth = page.page.width;
      const height = pageHeight();
      scale = fittingScale(viewWidth, viewHeight, pageWidth, height, dpr);
      left = Math.max(0, Math.floor((viewWidth * dpr - pageWidth * scale) / 2)) / dpr;
      top = Math.max(0, Math.floor((viewHeight * dpr - height * scale) / 2)) / dpr;
    }
    const css = scale / dpr;
    root.style.setProperty('--css', String(css));
    main.view.style.left = left + 'px';
    main.view.style.top = top + 'px';
    ui.window.style.left = left + 'px';
    ui.window.style.top = top + 'px';
    ui.window.style.transform = 'scale(' + css + ')';
    placeControls(controlStrip, css);
    placeLessonText(textPlace, css);
    growBandLabels(css);
    layoutScale = scale;
    resizeSurface(main, scale, dpr);  // (placed: the close-up's room is measured from it)
    dialogRoom = closeUpRoom(viewWidth, viewHeight);
    detailScale = closeUpScale(dialogRoom, dpr, scale);
    resizeSurface(detail, detailScale, dpr);
    // The strip's picture just below the main window's, at the same scale.
    ui.stripCanvas.style.left = left + 'px';
    ui.stripCanvas.style.top = (top + main.shownHeight / dpr) + 'px';
    if (labelsShown()) {
      // As text, the legend's symbols are taken from the strip's picture at
      // a program pixel a CSS pixel.
      resizeSurface(strip, lessonAsText ? dpr : scale, dpr);
      if (lessonAsText)
        drawLegendSymbols(dpr);
    }
    placeDialog();
    fitTimeState();
  }

  // The strip's height (CSS pixels) when laid out `width` CSS pixels wide.
  function controlStripHeight(width) {
    const selector = page.areas.selector;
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
    // The picture: the main window, and the labels' strip under it while on
    // (unless it is text under the controls).
    const strip = labelsShown() && !asText ? page.lesson.strip.height : 0;
    const main = { width: page.main.width, height: page.main.height + strip };
    const selector = page.areas.selector;
    const narrowest = Math.ceil(TOUCH_TARGET / selector.height * selector.width);
    const margin = Math.max(0, Math.min(STRIP_GAP, Math.floor((viewWidth - narrowest) / 2)));
    const under = viewWidth - 2 * margin;
    const underHeight = controlStripHeight(under);
    if (viewHeight > viewWidth) {
      const scale = fittingScale(viewWidth, Infinity, main.width, main.height, dpr);
      const height = main.height * scale / dpr;
      const text = asText ? lessonTextHeight(under) + STRIP_GAP : 0;
      const top = Math.max(0, Math.floor((viewHeight - height - underHeight - 2 * STRIP_GAP - text) / 2 * dpr) / dpr);
      const controls = { left: margin, top: height + STRIP_GAP, width: under };
      return { scale, left: 0, top, controlStrip: controls,
               text: { left: margin, top: controls.top + underHeight + STRIP_GAP, width: under } };
    }
    const belowScale = fittingScale(viewWidth, viewHeight - underHeight - 2 * STRIP_GAP, main.width, main.height, dpr);
    const besideWidth = narrowest;
    const besideHeight = controlStripHeight(besideWidth);
    const besideScale = besideHeight + 2 * STRIP_GAP <= viewHeight
      ? fittingScale(viewWidth - besideWidth - 3 * STRIP_GAP, viewHeight, main.width, main.height, dpr) : 0;
    if (besideScale > belowScale) {
      const width = main.width * besideScale / dpr;
      const height = main.height * besideScale / dpr;
      const left = Math.max(0, Math.floor((viewWidth - width - besideWidth - 3 * STRIP_GAP) / 2 * dpr) / dpr);
      const top = Math.max(0, Math.floor((viewHeight - height) / 2 * dpr) / dpr);
      const controls = { left: width + STRIP_GAP, top: Math.max(STRIP_GAP, (viewHeight - besideHeight) / 2) - top,
                         width: besideWidth };
      return { scale: besideScale, left: left + STRIP_GAP, top, controlStrip: controls,
               text: { left: margin - left - STRIP_GAP, top: Math.max(height, controls.top + besideHeight) + STRIP_GAP,
                       width: under } };
    }
    controlStripHeight(under);
    const width = main.width * belowScale / dpr;
    const height = main.height * belowScale / dpr;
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
      place(ui.strip, page.lesson.strip, true);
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
    const grow = Math.max(1, LABEL_PIXELS / (page.lesson.subscriptFont.size * css));
    const middle = page.main.width / 2;
    for (const label of ui.bandLabels.querySelectorAll('.band-label, #region-name')) {
      label.style.transform = grow > 1 ? 'scale(' + grow + ')' : '';
      label.style.transformOrigin = label.id ? 'center bottom' : label.offsetLeft < middle ? 'left bottom' : 'right bottom';
    }
  }

  // The legend's symbols beside their names, from the strip's picture.
  function drawLegendSymbols(dpr) {
    const lesson = page.lesson;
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
      place(ui.controls, page.areas.controls, true);
      place(ui.detail, page.areas.detail, true);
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
    const picture = main.view.getBoundingClientRect();
    const border = 2;  // the dialog's, on both sides (page.html)
    if (touchLayout && bar.left >= picture.right - 1)
      return { width: Math.min(viewWidth, ui.controls.getBoundingClientRect().left) - border, height: viewHeight - border };
    return { width: viewWidth - border,
             height: Math.min(viewHeight, bar.top + (touchLayout ? window.scrollY : 0)) - border };
  }

  // The close-up's scale (device pixels a program pixel): the largest whole
  // factor at which it fits its room with its title, as full screen
  // enlarges it on the desktop; the picture's where that is larger.
  function closeUpScale(room, dpr, scale) {
    const title = touchLayout ? Math.ceil(TOUCH_TARGET * dpr) : 0;
    const whole = Math.floor(Math.min(room.width * dpr / page.detail.width,
                                      (room.height * dpr - title) / (page.detail.height + (title ? 0 : TITLE_HEIGHT))) + 1e-9);
    return Math.max(whole, scale);
  }

  // The dialog over the picture, at its own scale (closeUpScale): beside
  // the junction where it leaves the junction free (on its left where both
  // sides do, over the controls that wait while it is open), else where it
  // covers the least of it; centred on the picture up and down, within the
  // view.
  function placeDialog() {
    const dpr = window.devicePixelRatio || 1;
    const css = detail.scale ? detailScale / dpr : layoutScale / dpr;
    document.documentElement.style.setProperty('--detail-css', String(css));
    const width = detail.shownWidth / dpr;
    // (On a touch screen as high as its close button needs.)
    const title = Math.max(Math.round(TITLE_HEIGHT * detailScale), touchLayout ? Math.ceil(TOUCH_TARGET * dpr) : 0) / dpr;
    const height = title + detail.shownHeight / dpr;
    const box = main.view.getBoundingClientRect();
    ui.titlebar.style.transform = 'scale(' + css + ')';
    ui.titlebar.style.width = (width / css) + 'px';
    ui.titlebar.style.height = (title / css) + 'px';
    detail.view.style.left = '0px';
    detail.view.style.top = title + 'px';
    ui.dialog.style.width = width + 'px';
    ui.dialog.style.height = height + 'px';
    // (In the page rather than the window where the page scrolls.)
    const room = dialogRoom;
    const scrollX = touchLayout ? window.scrollX : 0;
    const scrollY = touchLayout ? window.scrollY : 0;
    const within = (at, size, room) => Math.max(0, Math.min(at, room - size));
    const mark = page.lesson.regionMarks[Math.max(0, Module._velunor_position(engine))].bracket[0];
    const pictureCss = layoutScale / dpr;
    const junction = [box.left + mark.left * pictureCss, box.left + (mark.left + mark.width) * pictureCss];
    const covered = (left) => Math.max(0, Math.min(left + width, junction[1]) - Math.max(left, junction[0]));
    let left = within(box.left, width, room.width);
    for (const other of [within(box.right - width, width, room.width),
                         within(junction[0] - width, width, room.width),
                         within(junction[1], width, room.width)]) {
      if (covered(other) < covered(left))
        left = other;
    }
    const top = within(box.top + (box.height - height) / 2, height, room.height - (touchLayout ? window.scrollY : 0));
    ui.dialog.style.left = Math.round((left + scrollX) * dpr) / dpr + 'px';
    ui.dialog.style.top = Math.round((top + scrollY) * dpr) / dpr + 'px';
  }

  // ---- The scene on the page --------------------------------------------

  let shownPosition = -1;
  let shownLabels = false;
  let shownCaption = '';

  // The labels, the legend and the caption shown or hidden as the program
  // has them: the strip takes its room below the picture, and the caption
  // becomes the window's description.
  function followLabels() {
    const on = labelsShown();
    if (on === shownLabels)
      return;
    shownLabels = on;
    ui.bandLabels.hidden = !on;
    ui.strip.hidden = !on;
    ui.stripCanvas.hidden = !on;
    ui.labels.setAttribute('aria-pressed', on ? 'true' : 'false');
    document.documentElement.dataset.height = String(pageHeight());
    ui.window.setAttribute('aria-describedby', on ? 'caption' : 'window-description');
    ui.dialog.setAttribute('aria-describedby', on ? 'caption' : 'detail-dialog-description');
    if (!on)
      shownCaption = ui.caption.textContent = '';
    shownPosition = -1;
    layout();
  }

  // The band diagram's labels at the step's places.
  function placeBandLabels(position) {
    const labels = page.lesson.bandLabels[position];
    const elements = ui.bandLabels.querySelectorAll('.band-label');
    for (let i = 0; i < labels.length; ++i)
      place(elements[i], labels[i].box, false);
    const mark = page.lesson.regionMarks[position];
    place($('region-name'), mark.name, true);
    const bracket = ui.bandLabels.querySelectorAll('.bracket');
    for (let i = 0; i < mark.bracket.length; ++i)
      place(bracket[i], mark.bracket[i], true);
  }

  // Brings the page's controls and pictures up to the scene.
  function update() {
    followLabels();
    const position = Module._velunor_position(engine);
    if (position !== shownPosition) {
      shownPosition = position;
      ui.readout.textContent = UTF8ToString(Module._velunor_caption(engine));
      const texts = sceneTexts();
      ui.thumb.setAttribute('x', String(Module._velunor_thumb_left(engine) + THUMB_INSET));
      ui.selector.setAttribute('aria-valuenow', String(3 * position));
      ui.selector.setAttribute('aria-valuetext', texts.value);
      $('band-description').textContent = texts.band;
      $('circuit-description').textContent = texts.circuit;
      $('characteristic-description').textContent = texts.characteristic;
      if (shownLabels)
        placeBandLabels(position);
    }
    if (shownLabels) {
      // Told to screen readers as it changes (aria-live), and only then.
      const caption = sceneTexts().caption;
      if (caption !== shownCaption) {
        shownCaption = ui.caption.textContent = caption;
        if (lessonAsText)
          layout();  // (as text, its length sets the room it takes)
      }
    }
    ui.detail.disabled = !Module._velunor_button_enabled(engine);
    // What can be stepped back over changes with every tick; the jump is the
    // close-up's.
    const backDisabled = Module._velunor_can_step_back(engine) ? 'false' : 'true';
    if (ui.stepBack.getAttribute('aria-disabled') !== backDisabled)
      ui.stepBack.setAttribute('aria-disabled', backDisabled);
    const shown = !!Module._velunor_detail_shown(engine);
    if (ui.jump.hidden === shown) {
      if (!shown && document.activeElement === ui.jump)
        ui.jump.blur();
      ui.jump.hidden = !shown;
      // (On a touch screen the strip of controls changes height with it:
      // laid out at once, so that the close-up stands where it will stay.)
      if (touchLayout)
        layout();
      else
        fitTimeState();
    }
    followDetail(shown);
    draw(main, false);
    if (shown || held)
      draw(detail, false);
  }

  // The close-up follows the scene, and nothing else opens or closes it: an
  // event the browser queued before the scene moved on finds the dialog as
  // the scene has it and changes nothing. While it is shown the main window
  // takes no input but the time bar's (the scene's time goes on behind the
  // close-up, and the teacher holds it from there): the rest of the window is
  // inert, so focus stays in the dialog and the time bar, and screen readers
  // are told the dialog is modal (aria-modal). A dialog opened with
  // showModal() would make the time bar inert as well.
  let modal = false;

  function followDetail(shown) {
    if (shown) {
      if (!ui.dialog.open)
        ui.dialog.show();
      if (modal)
        return;
      modal = true;
      for (const element of blockedByDetail())
        element.inert = true;
      ui.close.blur();
      ui.dialog.focus();
      return;
    }
    if (!modal)
      return;
    modal = false;
    for (const element of blockedByDetail())
      element.inert = false;
    const inside = ui.dialog.contains(document.activeElement);
    if (ui.dialog.open)
      ui.dialog.close();
    // The focus goes back to the main window (to "Detail" when it works).
    if (inside || document.activeElement === document.body || !document.activeElement)
      (ui.detail.disabled ? ui.selector : ui.detail).focus();
  }

  // Everything of the main window but its time bar (and its name), and the
  // strip's texts: they hold nothing to use, and the caption, the close-up's
  // then, is the dialog's description.
  function blockedByDetail() {
    const blocked = [main.view, strip.view];
    for (const element of ui.window.children) {
      if (element !== ui.timebar && element !== ui.windowName && element !== ui.strip)
        blocked.push(element);
    }
    return blocked;
  }

  // ---- The clock ---------------------------------------------------------

  // The program's playback turns real time into ticks, at its speed, and
  // stands still while paused; the page hands it the browser's time.
  let wakeTimer = null;
  let lastWake = null;       // performance.now() when time was last handed over; null while no tick is due
  let carry = 0;             // a fraction of a millisecond not yet handed over

  function schedule() {
    if (wakeTimer !== null) {
      clearTimeout(wakeTimer);
      wakeTimer = null;
    }
    const next = Module._velunor_until_next_tick(engine);
    if (held || next < 0) {
      lastWake = null;
      carry = 0;
      return;
    }
    if (lastWake === null)
      lastWake = performance.now();
    wakeTimer = setTimeout(wake, Math.max(0, next - (performance.now() - lastWake + carry)));
  }

  // Hands over the time since the last wake. Much later than the next tick
  // was due (a hidden tab, a sleeping laptop), only the ticks due first run:
  // no burst of the missed ones when the browser comes back.
  function handOver() {
    if (lastWake === null)
      return;
    const now = performance.now();
    const elapsed = now - lastWake + carry;
    const whole = Math.floor(elapsed);
    lastWake = now;
    carry = elapsed - whole;
    Module._velunor_advance(engine, whole);
  }

  function wake() {
    wakeTimer = null;
    handOver();
    update();
    schedule();
  }

  function showTimeState() {
    const texts = sceneTexts();
    ui.stateWords.textContent = texts.timeState;
    ui.stateSigns.textContent = texts.shortTimeState;
    fitTimeState();
    ui.play.textContent = texts.play;
    ui.play.title = texts.playHint;
    ui.speed.textContent = texts.speed;
    ui.speed.setAttribute('aria-label', texts.speedName);
  }

  // The state of time in words where they fit the bar, else in signs, as
  // the narrow close-up's title has them (screen readers hear the words).
  function fitTimeState() {
    ui.state.classList.remove('signs');
    if (ui.state.scrollWidth > ui.state.clientWidth + 1 || ui.state.scrollHeight > ui.state.clientHeight + 1)
      ui.state.classList.add('signs');
  }

  // A change of the playback: the time gone so far counts as it was.
  function changePlayback(change) {
    handOver();
    change();
    lastWake = null;
    carry = 0;
    showTimeState();
    update();
    schedule();
  }

  function togglePause() {
    changePlayback(() => Module._velunor_toggle_pause(engine));
  }

  // One step (the program pauses first): 150 ms, or 50 ms with the detail
  // window shown, the main window's timers on every third step.
  function step() {
    changePlayback(() => Module._velunor_step(engine));
  }

  // One tick back (pausing first); nothing at all while there is none to go
  // back to, as the button says (aria-disabled).
  function stepBack() {
    if (Module._velunor_can_step_back(engine))
      changePlayback(() => Module._velunor_step_back(engine));
  }

  // With the close-up open: paused, and run on to just before the impact.
  function jump() {
    if (Module._velunor_detail_shown(engine))
      changePlayback(() => Module._velunor_jump_to_impact(engine));
  }

  function nextSpeed() {
    changePlayback(() => Module._velunor_cycle_speed(engine));
  }

  function toggleLabels() {
    Module._velunor_set_labels_shown(engine, labelsShown() ? 0 : 1);
    update();
  }

  // ---- Input -------------------------------------------------------------

  function afterInput() {
    update();
    schedule();
  }

  function setPosition(position) {
    handOver();
    Module._velunor_set_position(engine, position);
    afterInput();
  }

  function pressKey(key) {
    handOver();
    Module._velunor_press_key(engine, key);
    afterInput();
  }

  // Which part of the selector lies under a point (program pixels from its left).
  function partAt(x) {
    return page.selectorParts[Module._velunor_selector_part_at(engine, x)];
  }

  function selectorX(event) {
    const box = ui.selector.getBoundingClientRect();
    return (event.clientX - box.left) * page.areas.selector.width / box.width;
  }

  // While the selector is held: the thumb ({grab: program pixels from its
  // left}) or an arrow or the track ({part, x: where the pointer is, repeat}).
  let drag = null;

  function showHeld(part, on) {
    ui.subFace.classList.toggle('held', on && part === 'sub');
    ui.addFace.classList.toggle('held', on && part === 'add');
    ui.thumb.classList.toggle('held', on && part === 'thumb');
  }

  ui.selector.addEventListener('pointerdown', (event) => {
    if (event.button !== 0)
      return;
    event.preventDefault();
    ui.selector.focus();
    const x = selectorX(event);
    const part = partAt(x);
    const position = Module._velunor_position(engine);
    showHeld(part, true);
    try {
      ui.selector.setPointerCapture(event.pointerId);
    } catch (error) {
      // Moves are followed on the document as well.
    }
    if (part === 'thumb') {
      drag = { grab: x - Module._velunor_thumb_left(engine), pointer: event.pointerId };
      return;
    }
    drag = { part, pointer: event.pointerId, x, repeat: setTimeout(repeatStep, 500) };
    stepPart(part);
  });

  function stepPart(part) {
    const position = Module._velunor_position(engine);
    setPosition(part === 'sub' || part === 'subPage' ? position - 1 : position + 1);
  }

  // An arrow or the track held down repeats its step, as long as the pointer
  // stays on that part (on the track: until the thumb reaches the pointer).
  function repeatStep() {
    if (!drag || drag.part === undefined)
      return;
    if (partAt(drag.x) === drag.part)
      stepPart(drag.part);
    drag.repeat = setTimeout(repeatStep, 50);
  }

  document.addEventListener('pointermove', (event) => {
    if (!drag || drag.pointer !== event.pointerId)
      return;
    if (drag.grab === undefined) {
      drag.x = selectorX(event);
      return;
    }
    // The position whose thumb place lies nearest, as the thumb moves.
    setPosition(Module._velunor_position_for_thumb_at(engine, selectorX(event) - drag.grab));
  });

  function endDrag(event) {
    if (!drag || drag.pointer !== event.pointerId)
      return;
    clearTimeout(drag.repeat);
    drag = null;
    showHeld('', false);
  }
  document.addEventListener('pointerup', endDrag);
  document.addEventListener('pointercancel', endDrag);

  ui.selector.addEventListener('wheel', (event) => {
    event.preventDefault();
    const delta = Math.abs(event.deltaY) >= Math.abs(event.deltaX) ? event.deltaY : event.deltaX;
    if (delta)
      setPosition(Module._velunor_position(engine) + (delta > 0 ? 1 : -1));
  }, { passive: false });


  // A click on the picture (not on a control, nor on the strip's words,
  // which may be selected) leaves the keys with the selector, as they are
  // when the page starts: the browser would give the focus to the page's
  // body, and the first Tab would go to what comes after it. Not for a
  // finger, for which nothing waits with the focus.
  ui.window.addEventListener('pointerdown', (event) => {
    if (event.button !== 0 || event.pointerType === 'touch' || Module._velunor_detail_shown(engine))
      return;
    if (event.target.closest('button, select, [tabindex], #strip'))
      return;
    event.preventDefault();  // (the browser's own focusing, on the body)
    // (Without a ring: the browser would pass on one from the keyboard's
    // last focus.)
    ui.selector.focus({ preventScroll: true, focusVisible: false });
  });

  ui.detail.addEventListener('click', () => {
    handOver();
    Module._velunor_click_detail(engine);
    afterInput();
  });

  function closeDetail() {
    handOver();
    Module._velunor_close_detail(engine);
    afterInput();
  }
  ui.close.addEventListener('click', closeDetail);
  // A request to close the dialog from the browser (the back button on a
  // phone): the scene is told of it, and the dialog follows the scene.
  ui.dialog.addEventListener('cancel', (event) => {
    event.preventDefault();
    closeDetail();
  });
  // Closed by the page itself, or by the browser after a request it would
  // not let the page refuse (the scene has been told already): nothing to
  // do but to show the dialog again should the scene still show it. An event
  // from before the scene opened the close-up again finds it open, and one
  // from before a picture of it was asked for leaves that picture shown.
  ui.dialog.addEventListener('close', () => {
    if (Module._velunor_detail_shown(engine))
      followDetail(true);
  });

  ui.play.addEventListener('click', togglePause);
  ui.step.addEventListener('click', step);
  ui.stepBack.addEventListener('click', stepBack);
  ui.speed.addEventListener('click', nextSpeed);
  ui.jump.addEventListener('click', jump);
  ui.labels.addEventListener('click', toggleLabels);

  // The full-screen button says what it will do; where the browser offers
  // no full screen (a frame without allow="fullscreen", a phone's browser)
  // there is none.
  if (document.fullscreenEnabled) {
    ui.fullscreen.addEventListener('click', () => {
      if (document.fullscreenElement)
        document.exitFullscreen();
      else
        document.documentElement.requestFullscreen();
    });
    document.addEventListener('fullscreenchange', showFullScreen);
  } else {
    ui.fullscreen.hidden = true;
  }

  function showFullScreen() {
    const text = document.fullscreenElement ? page.texts.LeaveFullScreen : page.texts.FullScreen;
    ui.fullscreen.textContent = text;
    ui.fullscreen.title = text;
  }

  // The keys, wherever the page has the focus, as the desktop's window takes
  // them: the selector's (arrows, Page Up and Down, Home, End) unless the
  // close-up is shown, and those of the time controls (the browser keeps its
  // own for full screen). A form field keeps its own keys: arrows in the
  // language selector choose a language.
  const COMMANDS = { pause: togglePause, step: step, stepBack: stepBack, jump: jump, speed: nextSpeed,
                     labels: toggleLabels };
  // A letter is named in lower case, or in upper case where Shift with it
  // has a meaning of its own (Shift+K); Caps Lock changes nothing.
  function keyName(event) {
    if (event.key.length !== 1)
      return event.key;
    const upper = event.key.toUpperCase();
    return event.shiftKey && upper !== event.key.toLowerCase() && upper in page.commandKeys
      ? upper : event.key.toLowerCase();
  }
  function ownKeys(element) {
    return !!element && element.matches('input, select, textarea, [contenteditable]:not([contenteditable="false"])');
  }

  document.addEventListener('keydown', (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey || event.defaultPrevented)
      return;
    if (event.key in page.selectorKeys) {
      if (ownKeys(event.target) || Module._velunor_detail_shown(engine))
        return;
      event.preventDefault();
      pressKey(page.selectorKeys[event.key]);
      return;
    }
    const key = keyName(event);
    const binding = page.commandKeys[key];
    if (event.repeat && !(binding && binding.repeats))
      return;
    // Escape is the dialog's own key, as in any browser dialog.
    if (key === 'Escape' && Module._velunor_detail_shown(engine))
      closeDetail();
    else if (binding && binding.command in COMMANDS)
      COMMANDS[binding.command]();
    else
      return;
    event.preventDefault();
  });

  // ---- The language ------------------------------------------------------

  // The choice is remembered in the browser for the next visit. Storage may
  // be refused outright (a sandboxed frame, a file opened with storage
  // switched off): then nothing is remembered, and nothing fails.
  const STORED_LANGUAGE = 'velunor.language';

  function storedLanguage() {
    try {
      const value = window.localStorage.getItem(STORED_LANGUAGE);
      return typeof value === 'string' ? value : '';
    } catch (error) {
      return '';
    }
  }

  function storeLanguage(code) {
    try {
      window.localStorage.setItem(STORED_LANGUAGE, code);
    } catch (error) {
      // Not remembered.
    }
  }

  // Hands `text` to the program as a NUL-terminated UTF-8 string.
  function withString(text, use) {
    const bytes = new TextEncoder().encode(text);
    const at = Module._malloc(bytes.length + 1);
    HEAPU8.set(bytes, at);
    HEAPU8[at + bytes.length] = 0;
    try {
      return use(at);
    } finally {
      Module._free(at);
    }
  }

  // The program takes the first of the preferences it has a language for
  // (by a language tag's first part), Czech when none: ?lang= in the
  // address, then the choice remembered, then the browser's languages. The
  // scene driver's page is Czech until its script says otherwise.
  function chooseStartingLanguage() {
    let preferences = [];
    if (!held) {
      preferences.push(params.get('lang') || '', storedLanguage());
      preferences = preferences.concat(navigator.languages || [navigator.language || '']);
    }
    // Whatever is no language tag (a colon, a NUL byte, any other garbage
    // stored or typed) counts as nothing asked for.
    const tags = preferences.map((entry) => {
      const tag = String(entry).split(';')[0].trim();  // without a weight ("de;q=0.9")
      return /^[A-Za-z0-9_.@-]*$/.test(tag) ? tag : '';
    });
    withString(tags.join(':'), (at) => Module._velunor_choose_language(engine, at));
  }

  function languageInUse() {
    return UTF8ToString(Module._velunor_language(engine));
  }

  // Every word in the language now in use; the scene goes on as it was.
  function showLanguage() {
    page = JSON.parse(UTF8ToString(Module._velunor_page(engine)));
    describePage();
    shownPosition = -1;
    update();
    showTimeState();
    layout();  // (the strip's texts are new)
  }

  ui.language.addEventListener('change', () => {
    const code = ui.language.value;
    withString(code, (at) => Module._velunor_choose_language(engine, at));
    if (!held)
      storeLanguage(languageInUse());
    showLanguage();
  });

  // ---- The scene driver's side -------------------------------------------

  function base64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  // Runs one line (bytes) of a driver script; returns the result and the
  // text it gave (bytes).
  function runLineBytes(length, copyTo) {
    const at = Module._malloc(length + 1);
    copyTo(HEAPU8, at);  // (the heap as it stands after _malloc, which may grow the memory)
    const result = Module._velunor_run_line(engine, at, length);
    Module._free(at);
    const text = HEAPU8.slice(Module._velunor_text(engine),
                              Module._velunor_text(engine) + Module._velunor_text_length(engine));
    if (languageInUse() !== page.language)
      showLanguage();  // `lang`
    afterInput();
    // The page's size, which the labels change: the driver keeps the
    // browser's window at it, for pictures at factor 1.
    return { result, text, size: [page.page.width, pageHeight()] };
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
      const box = main.view.getBoundingClientRect();
      const height = page.main.height + (labelsShown() ? page.lesson.strip.height : 0);
      return { x: box.left, y: box.top, width: page.main.width, height };
    }
    if (!ui.dialog.open)
      ui.dialog.show();
    const box = detail.view.getBoundingClientRect();
    return { x: box.left, y: box.top, width: detail.width, height: detail.height };
  }

  function finishRender() {
    document.documentElement.classList.remove('rendering-main');
    if (ui.dialog.open && !Module._velunor_detail_shown(engine))
      ui.dialog.close();
  }

  // ---- Start -------------------------------------------------------------

  // A browser without WebAssembly (or out of memory) says so in words: the
  // page's own, since the program's cannot be had then.
  Module.onAbort = function () {
    const note = document.createElement('p');
    note.id = 'no-script';
    note.setAttribute('role', 'alert');
    note.textContent = $('cannot-run').textContent;
    document.body.appendChild(note);
  };

  function sceneTexts() {
    return JSON.parse(UTF8ToString(Module._velunor_scene_texts(engine)));
  }

  function place(element, area, sized) {
    element.style.left = area.left + 'px';
    element.style.top = area.top + 'px';
    if (sized) {
      element.style.width = area.width + 'px';
      element.style.height = area.height + 'px';
    }
  }

  function font(description) {
    return (description.bold ? 'bold ' : '') + description.size + 'px ' +
      '"' + description.family + '", "Liberation Sans", Arial, "DejaVu Sans", sans-serif';
  }

  // The band diagram's labels, the depletion region's mark and the strip's
  // texts, made anew in each language; the labels move to each step's places.
  function describeLessonTexts() {
    const lesson = page.lesson;
    ui.bandLabels.replaceChildren();
    for (const entry of ui.strip.querySelectorAll('.legend-name'))
      entry.remove();
    for (let i = 0; i < lesson.bandLabels[0].length; ++i) {
      const label = document.createElement('span');
      label.className = 'band-label';
      label.style.font = font(lesson.font);
      label.textContent = lesson.letter;
      const subscript = document.createElement('span');
      subscript.className = 'subscript';
      subscript.style.font = font(lesson.subscriptFont);
      subscript.style.top = lesson.subscriptDrop + 'px';
      subscript.textContent = lesson.bandLabels[0][i].subscript;
      label.appendChild(subscript);
      ui.bandLabels.appendChild(label);
    }
    const name = document.createElement('span');
    name.id = 'region-name';
    name.style.font = font(lesson.font);
    name.textContent = page.texts.DepletionRegion;
    ui.bandLabels.appendChild(name);
    for (let i = 0; i < lesson.regionMarks[0].bracket.length; ++i) {
      const part = document.createElement('div');
      part.className = 'bracket';
      ui.bandLabels.appendChild(part);
    }
    // The strip's boxes, on the strip.
    const onStrip = (box) => ({ left: box.left - lesson.strip.left, top: box.top - lesson.strip.top,
                                width: box.width, height: box.height });
    place(ui.strip, lesson.strip, true);
    for (let i = 0; i < lesson.legend.length; ++i) {
      const entry = document.createElement('span');
      entry.className = 'legend-name';
      entry.style.font = font(lesson.font);
      entry.textContent = lesson.legend[i].name;
      const symbol = document.createElement('canvas');
      symbol.className = 'legend-symbol';
      symbol.setAttribute('aria-hidden', 'true');
      symbol.style.width = lesson.legend[i].symbol.width + 'px';
      symbol.style.height = lesson.legend[i].symbol.height + 'px';
      entry.prepend(symbol);
      place(entry, onStrip(lesson.legend[i].box), true);
      ui.strip.insertBefore(entry, ui.caption);
    }
    place(ui.caption, onStrip(lesson.caption), true);
    ui.caption.style.font = font(lesson.font);
    ui.caption.style.lineHeight = lesson.lineHeight + 'px';
  }

  // Puts the program's sizes, places and words on the page.
  function describePage() {
    const texts = page.texts;
    const root = document.documentElement;
    root.lang = page.language;
    root.style.setProperty('--main-width', page.main.width + 'px');
    root.style.setProperty('--main-height', page.main.height + 'px');
    root.style.setProperty('--page-height', page.page.height + 'px');
    root.style.setProperty('--time-bar', page.timeBar + 'px');
    root.dataset.width = String(page.page.width);
    root.dataset.height = String(page.page.height);
    const areas = page.areas;
    place(ui.band, areas.band, true);
    place(ui.circuit, areas.circuit, true);
    place(ui.characteristic, areas.characteristic, true);
    place($('controls'), areas.controls, true);
    place($('region-p'), areas.regionP, false);
    place($('region-n'), areas.regionN, false);
    place(ui.readout, areas.readout, false);
    place(ui.selector, areas.selector, false);
    place(ui.detail, areas.detail, true);

    document.title = texts.PageTitle;
    document.querySelector('meta[name="description"]').content = texts.PageDescription;
    const words = {
      'window-name': texts.MainWindowTitle, 'window-description': texts.MainWindowDescription,
      'readout-description': texts.VoltageReadOutDescription,
      'selector-description': texts.VoltageSelectorDescription,
      'detail': texts.DetailButton, 'detail-description': texts.DetailButtonDescription,
      'step': texts.Step, 'step-back': texts.StepBack, 'jump': texts.JumpToImpact,
      'detail-title': texts.DetailWindowTitle, 'detail-dialog-description': texts.DetailDialogDescription,
      'detail-canvas-description': texts.CloseUpDescription,
    };
    for (const id in words)
      $(id).textContent = words[id];
    const labels = {
      band: texts.BandDiagramName, circuit: texts.CircuitName, characteristic: texts.CharacteristicName,
      controls: texts.ControlsName, selector: texts.VoltageSelectorName, timebar: texts.TimeBarName,
      'detail-close': texts.CloseButton, 'detail-canvas': texts.CloseUpName,
    };
    for (const id in labels)
      $(id).setAttribute('aria-label', labels[id]);
    describeLessonTexts();
    ui.labels.textContent = texts.Labels;
    ui.labels.title = page.hints.labels;
    ui.labels.setAttribute('aria-keyshortcuts', page.shortcuts.labels);
    ui.step.title = page.hints.step;
    ui.stepBack.title = page.hints.stepBack;
    ui.speed.title = page.hints.speed;
    ui.jump.title = page.hints.jump;
    showFullScreen();
    ui.play.setAttribute('aria-keyshortcuts', page.shortcuts.pause);
    ui.step.setAttribute('aria-keyshortcuts', page.shortcuts.step);
    ui.stepBack.setAttribute('aria-keyshortcuts', page.shortcuts.stepBack);
    ui.speed.setAttribute('aria-keyshortcuts', page.shortcuts.speed);
    ui.jump.setAttribute('aria-keyshortcuts', page.shortcuts.jump);

    // Each language under its own name, under a title the same in all.
    if (ui.language.options.length !== page.languages.length) {
      ui.language.textContent = '';
      for (const language of page.languages) {
        const option = document.createElement('option');
        option.value = language.code;
        option.lang = language.code;
        option.textContent = language.name;
        ui.language.appendChild(option);
      }
    }
    ui.language.value = page.language;
    ui.language.title = texts.LanguageMenu;
    ui.language.setAttribute('aria-label', texts.LanguageMenu);
  }

  Module.onRuntimeInitialized = function () {
    engine = Module._velunor_create();
    document.documentElement.classList.remove('no-js');
    chooseStartingLanguage();
    page = JSON.parse(UTF8ToString(Module._velunor_page(engine)));
    describePage();
    main = makeSurface(MAIN, $('main-canvas'));
    detail = makeSurface(DETAIL, $('detail-canvas'));
    strip = makeSurface(STRIP, ui.stripCanvas);
    update();
    showTimeState();
    layout();  // (with every word in place: they set the strip's size on a touch screen)
    window.addEventListener('resize', layout);
    // A strip of controls that grows or shrinks (its words changed) is laid
    // out again.
    const controlsResized = new ResizeObserver(() => {
      if (touchLayout)
        layout();
    });
    controlsResized.observe(ui.controls);
    controlsResized.observe(ui.timebar);
    const watchDensity = () => {
      matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)').addEventListener('change', () => {
        layout();
        watchDensity();
      }, { once: true });
    };
    watchDensity();
    coarse.addEventListener('change', layout);
    // The selector takes the keys from the start, as on the desktop, but
    // only on a page of its own: in a frame on a lesson's page the page waits
    // until it is clicked, tapped or tabbed into, and moves nothing on the
    // host's page (neither its focus nor its scroll). On a touch screen,
    // where no keyboard waits, nothing is focused: a focus ring round the
    // selector before anyone touched it would only puzzle.
    if (window.self === window.top && !coarse.matches)
      ui.selector.focus({ preventScroll: true });
    // For the scene driver and the tests.
    window.velunor = {
      runLine, runPackedLine, prepareRender, finishRender, layout,
      page: () => page,
      scene: () => ({
        position: Module._velunor_position(engine),
        caption: ui.readout.textContent,
        language: page.language,
        buttonEnabled: !!Module._velunor_button_enabled(engine),
        detailShown: !!Module._velunor_detail_shown(engine),
        labels: labelsShown(),
      }),
      clock: () => ({ paused: !!Module._velunor_paused(engine), speed: Module._velunor_speed(engine),
                      scale: layoutScale, waiting: wakeTimer !== null }),
      // The program's memory and what it holds for each canvas, in bytes.
      memory: () => ({ total: HEAPU8.buffer.byteLength, main: Module._velunor_held_bytes(engine, MAIN),
                       detail: Module._velunor_held_bytes(engine, DETAIL),
                       strip: Module._velunor_held_bytes(engine, STRIP) }),
      // Milliseconds that `count` main-window ticks take with their drawing.
      timeTicks: (count) => {
        const start = performance.now();
        for (let i = 0; i < count; ++i) {
          Module._velunor_fire_main_timers(engine);
          draw(main, false);
        }
        return performance.now() - start;
      },
      firstFrame: null,
    };
    document.documentElement.dataset.ready = '1';
    requestAnimationFrame(() => { window.velunor.firstFrame = performance.now(); });
  };
})();

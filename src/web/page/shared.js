// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The page: the program's two windows in one browser window. The scene, its
// clock and its pixels live in the program (reached through `engine`,
// engine.js); the page draws what the compositor reports, lays itself out at
// the largest size that fits, runs the clock from the browser's timer, and
// passes the controls' input on. Its words, sizes and keys come from the
// program too (the page's description).
//
// The page's script is these files (src/web/page/), joined in one function
// in the order src/web/CMakeLists.txt gives: this one first, with what they
// all share; `engine` next, then the page's parts; start.js last.

const TITLE_HEIGHT = 24;     // the detail dialog's title bar
const THUMB_INSET = 3;       // the thumb's dark square inside its place
// The program's windows, by number.
const MAIN = 0;
const DETAIL = 1;
const STRIP = 2;

const params = new URLSearchParams(window.location.search);
// In a frame, the wheel over the picture scrolls the host page (page.html).
document.documentElement.classList.toggle('framed', window.self !== window.top);
// The scene driver holds the page's clock still and runs the scene itself.
// Only the driver can ask for that, before the page loads (tools/web sets
// the window's velunorDriver, unlisted, through the browser's remote
// protocol); nothing in the address can: a page a person opens always runs.
const held = window.velunorDriver === true;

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
  guide: $('guide'), guidePanel: $('guide-panel'), guideBack: $('guide-back'), guideNext: $('guide-next'),
  guideLeave: $('guide-leave'), termTip: $('term-tip'),
};

// Everything of the page's that changes, in one place, by the file that
// keeps it.
const state = {
  // What the program tells the page as it starts and with each language
  // (see web/page_description.h): its words, the windows' sizes, the places
  // of the parts, the keys. (start.js, language.js, driver.js)
  page: null,
  // The windows' canvases (pictures.js): the main window, the close-up, and
  // the picture under the strip's texts, the legend's symbols. (start.js)
  main: null,
  detail: null,
  strip: null,
  // layout.js
  layoutScale: 0,       // device pixels a program pixel
  touchLayout: false,   // controls in a strip of their own, for fingers
  detailScale: 0,       // the close-up's (see closeUpScale)
  dialogRoom: null,     // where it may lie (see closeUpRoom)
  lessonAsText: false,  // the strip's words as the page's text (see layout)
  // What the page shows of the scene (scene.js): the step, whether the
  // labels are on, the caption; whether the close-up holds the window.
  shownPosition: -1,
  shownLabels: false,
  shownCaption: '',
  modal: false,
  // clock.js
  wakeTimer: null,
  lastWake: null,  // performance.now() when time was last handed over; null while no tick is due
  carry: 0,        // a fraction of a millisecond not yet handed over
  // While the selector is held (input.js): the thumb ({grab: program pixels
  // from its left}) or an arrow or the track ({part, x: where the pointer
  // is, repeat}).
  drag: null,
  // lms.js: the course system's run-time where the page runs in one ({api,
  // running, status, score, started}); null outside one.
  courseSystem: null,
  // print.js: the worksheet laid out for the browser's print, while it
  // prints (its element); null otherwise.
  worksheet: null,
};

function place(element, area, sized) {
  element.style.left = area.left + 'px';
  element.style.top = area.top + 'px';
  if (sized) {
    element.style.width = area.width + 'px';
    element.style.height = area.height + 'px';
  }
}

// A CSS font from the program's description of one, the faces that stand in
// for it where it is missing after it.
function font(description) {
  const standIns = description.serif ? '"Liberation Serif", "DejaVu Serif", serif'
                                     : '"Liberation Sans", Arial, "DejaVu Sans", sans-serif';
  return (description.bold ? 'bold ' : '') + description.size + 'px "' + description.family + '", ' + standIns;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// Input: the selector under the mouse, a finger or a pen, the wheel, the
// buttons and the keys.

function afterInput() {
  update();
  schedule();
}

function setPosition(position) {
  ask(state.page.actions.setPosition, position);
}

// Which part of the selector lies under a point (program pixels from its left).
function partAt(x) {
  return state.page.selectorParts[engine.selectorPartAt(x)];
}

function selectorX(event) {
  const box = ui.selector.getBoundingClientRect();
  return (event.clientX - box.left) * state.page.areas.selector.width / box.width;
}

// The selector's parts shown pressed while held (state.drag).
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
  showHeld(part, true);
  try {
    ui.selector.setPointerCapture(event.pointerId);
  } catch (error) {
    // Moves are followed on the document as well.
  }
  if (part === 'thumb') {
    state.drag = { grab: x - engine.thumbLeft(), pointer: event.pointerId };
    return;
  }
  state.drag = { part, pointer: event.pointerId, x, repeat: setTimeout(repeatStep, 500) };
  stepPart(part);
});

function stepPart(part) {
  const position = engine.position();
  setPosition(part === 'sub' || part === 'subPage' ? position - 1 : position + 1);
}

// An arrow or the track held down repeats its step, as long as the pointer
// stays on that part (on the track: until the thumb reaches the pointer).
function repeatStep() {
  if (!state.drag || state.drag.part === undefined)
    return;
  if (partAt(state.drag.x) === state.drag.part)
    stepPart(state.drag.part);
  state.drag.repeat = setTimeout(repeatStep, 50);
}

document.addEventListener('pointermove', (event) => {
  if (!state.drag || state.drag.pointer !== event.pointerId)
    return;
  if (state.drag.grab === undefined) {
    state.drag.x = selectorX(event);
    return;
  }
  // The position whose thumb place lies nearest, as the thumb moves.
  setPosition(engine.positionForThumbAt(selectorX(event) - state.drag.grab));
});

function endDrag(event) {
  if (!state.drag || state.drag.pointer !== event.pointerId)
    return;
  clearTimeout(state.drag.repeat);
  state.drag = null;
  showHeld('', false);
}
document.addEventListener('pointerup', endDrag);
document.addEventListener('pointercancel', endDrag);

ui.selector.addEventListener('wheel', (event) => {
  event.preventDefault();
  const delta = Math.abs(event.deltaY) >= Math.abs(event.deltaX) ? event.deltaY : event.deltaX;
  if (delta)
    setPosition(engine.position() + (delta > 0 ? 1 : -1));
}, { passive: false });

// A click on the picture (not on a control, nor on the strip's words,
// which may be selected) leaves the keys with the selector, as they are
// when the page starts: the browser would give the focus to the page's
// body, and the first Tab would go to what comes after it. Not for a
// finger, for which nothing waits with the focus.
ui.window.addEventListener('pointerdown', (event) => {
  if (event.button !== 0 || event.pointerType === 'touch' || engine.detailShown())
    return;
  if (event.target.closest('button, select, [tabindex], #strip'))
    return;
  event.preventDefault();  // (the browser's own focusing, on the body)
  // (Without a ring: the browser would pass on one from the keyboard's
  // last focus.)
  ui.selector.focus({ preventScroll: true, focusVisible: false });
});

ui.detail.addEventListener('click', () => ask(state.page.actions.openDetail));

function closeDetail() {
  ask(state.page.actions.closeDetail);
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
  if (engine.detailShown())
    followDetail(true);
});

// The time bar's buttons and the labels' (a step back with none kept, or
// the jump with no close-up, does nothing at all).
ui.play.addEventListener('click', () => ask(state.page.actions.pause));
ui.step.addEventListener('click', () => ask(state.page.actions.step));
ui.stepBack.addEventListener('click', () => ask(state.page.actions.stepBack));
ui.speed.addEventListener('click', () => ask(state.page.actions.speed));
ui.jump.addEventListener('click', () => ask(state.page.actions.jump));
ui.labels.addEventListener('click', () => ask(state.page.actions.labels));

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
  const text = document.fullscreenElement ? state.page.texts.LeaveFullScreen : state.page.texts.FullScreen;
  ui.fullscreen.textContent = text;
  ui.fullscreen.title = text;
}

// The keys, wherever the page has the focus, as the desktop's window takes
// them: the selector's (arrows, Page Up and Down, Home, End) unless the
// close-up is shown, and those of the time controls, each asking the
// command the description gives it (the browser keeps its own keys for
// full screen: the program leaves those commands to the page, which leaves
// them to the browser). A form field keeps its own keys: arrows in the
// language selector choose a language.
// A letter is named in lower case, or in upper case where Shift with it
// has a meaning of its own (Shift+K); Caps Lock changes nothing.
function keyName(event) {
  if (event.key.length !== 1)
    return event.key;
  const upper = event.key.toUpperCase();
  return event.shiftKey && upper !== event.key.toLowerCase() && upper in state.page.commandKeys
    ? upper : event.key.toLowerCase();
}
function ownKeys(element) {
  return !!element && element.matches('input, select, textarea, [contenteditable]:not([contenteditable="false"])');
}

document.addEventListener('keydown', (event) => {
  if (event.altKey || event.ctrlKey || event.metaKey || event.defaultPrevented)
    return;
  if (event.key in state.page.selectorKeys) {
    if (ownKeys(event.target) || engine.detailShown())
      return;
    event.preventDefault();
    ask(state.page.actions.pressKey, state.page.selectorKeys[event.key]);
    return;
  }
  const key = keyName(event);
  const binding = state.page.commandKeys[key];
  if (event.repeat && !(binding && binding.repeats))
    return;
  // Escape is the dialog's own key, as in any browser dialog.
  if (key === 'Escape' && engine.detailShown())
    closeDetail();
  else if (!binding || (ask(binding.action, binding.argument) & state.page.changes.frontEnd))
    return;
  event.preventDefault();
});

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The scene on the page: the controls, the labels and the close-up brought
// up to the scene as the program has it.

// The labels, the legend and the caption shown or hidden as the program
// has them: the strip takes its room below the picture, and the caption
// becomes the window's description.
function followLabels(on) {
  if (on === state.shownLabels)
    return;
  state.shownLabels = on;
  ui.bandLabels.hidden = !on;
  ui.strip.hidden = !on;
  ui.stripCanvas.hidden = !on;
  ui.labels.setAttribute('aria-pressed', on ? 'true' : 'false');
  document.documentElement.dataset.height = String(pageHeight());
  ui.window.setAttribute('aria-describedby', on ? 'caption' : 'window-description');
  ui.dialog.setAttribute('aria-describedby', on ? 'caption' : 'detail-dialog-description');
  if (!on)
    state.shownCaption = ui.caption.textContent = '';
  state.shownPosition = -1;
  layout();
}

// The band diagram's labels at the step's places.
function placeBandLabels(position) {
  const labels = state.page.lesson.bandLabels[position];
  const elements = ui.bandLabels.querySelectorAll('.band-label');
  for (let i = 0; i < labels.length; ++i)
    place(elements[i], labels[i].box, false);
  const mark = state.page.lesson.regionMarks[position];
  place($('region-name'), mark.name, true);
  const bracket = ui.bandLabels.querySelectorAll('.bracket');
  for (let i = 0; i < mark.bracket.length; ++i)
    place(bracket[i], mark.bracket[i], true);
}

// Brings the page's controls and pictures up to the scene.
function update() {
  const lesson = engine.state();
  const texts = lesson.texts;
  followLabels(lesson.labels);
  const position = lesson.position;
  if (position !== state.shownPosition) {
    state.shownPosition = position;
    ui.readout.textContent = texts.readout;
    ui.thumb.setAttribute('x', String(lesson.thumbLeft + THUMB_INSET));
    ui.selector.setAttribute('aria-valuenow', String(3 * position));
    ui.selector.setAttribute('aria-valuetext', texts.value);
    $('band-description').textContent = texts.band;
    $('circuit-description').textContent = texts.circuit;
    $('characteristic-description').textContent = texts.characteristic;
    if (state.shownLabels)
      placeBandLabels(position);
  }
  if (state.shownLabels) {
    // Told to screen readers as it changes (aria-live), and only then.
    const caption = texts.caption;
    if (caption !== state.shownCaption) {
      state.shownCaption = ui.caption.textContent = caption;
      if (state.lessonAsText)
        layout();  // (as text, its length sets the room it takes)
    }
  }
  ui.detail.disabled = !lesson.buttonEnabled;
  // What can be stepped back over changes with every tick; the jump is the
  // close-up's.
  const backDisabled = lesson.canStepBack ? 'false' : 'true';
  if (ui.stepBack.getAttribute('aria-disabled') !== backDisabled)
    ui.stepBack.setAttribute('aria-disabled', backDisabled);
  const shown = lesson.detailShown;
  if (ui.jump.hidden === shown) {
    if (!shown && document.activeElement === ui.jump)
      ui.jump.blur();
    ui.jump.hidden = !shown;
    // (The guide's button gives the jump its room in the bar: the guide's
    // panel has its own way out.)
    if (shown && document.activeElement === ui.guide)
      ui.guide.blur();
    ui.guide.hidden = shown;
    // (On a touch screen the strip of controls changes height with it:
    // laid out at once, so that the close-up stands where it will stay.)
    if (state.touchLayout)
      layout();
    else
      fitTimeState();
  }
  followDetail(shown);
  draw(state.main, false);
  if (shown || held)
    draw(state.detail, false);
}

// The close-up follows the scene, and nothing else opens or closes it: an
// event the browser queued before the scene moved on finds the dialog as
// the scene has it and changes nothing. While it is shown the main window
// takes no input but the time bar's (the scene's time goes on behind the
// close-up, and the teacher holds it from there): the rest of the window is
// inert, so focus stays in the dialog and the time bar, and screen readers
// are told the dialog is modal (aria-modal). A dialog opened with
// showModal() would make the time bar inert as well (state.modal).
function followDetail(shown) {
  if (shown) {
    if (!ui.dialog.open)
      ui.dialog.show();
    if (state.modal)
      return;
    state.modal = true;
    for (const element of blockedByDetail())
      element.inert = true;
    ui.close.blur();
    ui.dialog.focus();
    return;
  }
  if (!state.modal)
    return;
  state.modal = false;
  for (const element of blockedByDetail())
    element.inert = false;
  const inside = ui.dialog.contains(document.activeElement);
  if (ui.dialog.open)
    ui.dialog.close();
  // The focus goes back to the main window (to "Detail" when it works).
  if (inside || document.activeElement === document.body || !document.activeElement)
    (ui.detail.disabled ? ui.selector : ui.detail).focus();
}

// Everything of the main window but its time bar (and its name), the
// legend's names (which show their terms' definitions) and the strip's
// pictures; not the caption, the close-up's then, the dialog's description.
function blockedByDetail() {
  const blocked = [state.main.view, state.strip.view].concat(Array.from(ui.strip.querySelectorAll('.legend-name')));
  for (const element of ui.window.children) {
    if (element !== ui.timebar && element !== ui.windowName && element !== ui.strip)
      blocked.push(element);
  }
  return blocked;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The program's sizes, places and words put on the page, anew in each
// language.

// The band diagram's labels, the depletion region's mark and the strip's
// texts, made anew in each language; the labels move to each step's places.
function describeLessonTexts() {
  const lesson = state.page.lesson;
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
  name.textContent = state.page.texts.DepletionRegion;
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
  const texts = state.page.texts;
  const root = document.documentElement;
  root.lang = state.page.language;
  root.style.setProperty('--main-width', state.page.main.width + 'px');
  root.style.setProperty('--main-height', state.page.main.height + 'px');
  root.style.setProperty('--page-height', state.page.page.height + 'px');
  root.style.setProperty('--time-bar', state.page.timeBar + 'px');
  root.style.setProperty('--selector-width', state.page.areas.selector.width + 'px');
  root.style.setProperty('--selector-height', state.page.areas.selector.height + 'px');
  // The window's words in the fonts of its table.
  const fonts = state.page.fonts;
  root.style.setProperty('--region-font', font(fonts.region));
  root.style.setProperty('--readout-font', font(fonts.readout));
  root.style.setProperty('--detail-font', font(fonts.detail));
  root.dataset.width = String(state.page.page.width);
  root.dataset.height = String(state.page.page.height);
  const areas = state.page.areas;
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
  describeGuide();
  ui.labels.textContent = texts.Labels;
  ui.labels.title = state.page.hints.labels;
  ui.labels.setAttribute('aria-keyshortcuts', state.page.shortcuts.labels);
  ui.step.title = state.page.hints.step;
  ui.stepBack.title = state.page.hints.stepBack;
  ui.speed.title = state.page.hints.speed;
  ui.jump.title = state.page.hints.jump;
  showFullScreen();
  ui.play.setAttribute('aria-keyshortcuts', state.page.shortcuts.pause);
  ui.step.setAttribute('aria-keyshortcuts', state.page.shortcuts.step);
  ui.stepBack.setAttribute('aria-keyshortcuts', state.page.shortcuts.stepBack);
  ui.speed.setAttribute('aria-keyshortcuts', state.page.shortcuts.speed);
  ui.jump.setAttribute('aria-keyshortcuts', state.page.shortcuts.jump);

  // Each language under its own name, under a title the same in all.
  if (ui.language.options.length !== state.page.languages.length) {
    ui.language.textContent = '';
    for (const language of state.page.languages) {
      const option = document.createElement('option');
      option.value = language.code;
      option.lang = language.code;
      option.textContent = language.name;
      ui.language.appendChild(option);
    }
  }
  ui.language.value = state.page.language;
  ui.language.title = texts.LanguageMenu;
  ui.language.setAttribute('aria-label', texts.LanguageMenu);
}

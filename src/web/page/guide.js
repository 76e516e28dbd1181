// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The guide and the glossary on the page: the tour's stops as the page's
// own text in a panel beside or under the picture, and each term's
// definition where the term stands (the band diagram's labels, the
// legend, the depletion region's name) and in a list in the panel.

// The panel's width beside the picture (CSS pixels), and the narrowest view
// that puts it there with a mouse; narrower, it lies under the picture.
const GUIDE_WIDTH = 340;
const GUIDE_BESIDE = 720;
// Under the picture with a mouse, the share of the view it takes.
const GUIDE_UNDER = 0.45;

// The guide as the page shows it (the state's `guide`), as JSON: what was
// shown last, to tell a change.
state.shownGuide = 'null';

function guideShown() {
  return state.shownGuide !== 'null';
}

// The room the lesson leaves the panel, with a mouse (the view's CSS
// pixels): the panel placed there, and the view that is left for the
// lesson returned. On a touch screen the panel lies under everything
// (placeGuideUnder) and takes nothing from the view.
function guideRoom(viewWidth, viewHeight) {
  const panel = ui.guidePanel;
  panel.classList.remove('beside', 'under', 'after');
  // (Nor while the driver takes a picture of the main window.)
  if (!guideShown() || state.touchLayout || document.documentElement.classList.contains('rendering-main'))
    return { width: viewWidth, height: viewHeight };
  for (const property of ['left', 'top', 'width', 'height'])
    panel.style[property] = '';
  if (viewWidth >= GUIDE_BESIDE) {
    panel.classList.add('beside');
    const width = Math.min(GUIDE_WIDTH, Math.floor(viewWidth * 0.4));
    panel.style.left = (viewWidth - width) + 'px';
    panel.style.top = '0px';
    panel.style.width = width + 'px';
    panel.style.height = viewHeight + 'px';
    return { width: viewWidth - width, height: viewHeight };
  }
  panel.classList.add('under');
  const height = Math.floor(viewHeight * GUIDE_UNDER);
  panel.style.left = '0px';
  panel.style.top = (viewHeight - height) + 'px';
  panel.style.width = viewWidth + 'px';
  panel.style.height = height + 'px';
  return { width: viewWidth, height: viewHeight - height };
}

// On a touch screen, the panel under the picture, its controls and text
// (the page scrolls to it), as wide as the strip of controls.
function placeGuideUnder() {
  if (!guideShown() || !state.touchLayout)
    return;
  const panel = ui.guidePanel;
  panel.classList.add('after');
  const controls = ui.controls.getBoundingClientRect();
  let bottom = 0;
  for (const part of [state.main.view, ui.controls, ui.timebar, state.lessonAsText ? ui.strip : null]) {
    if (part && part.getClientRects().length)
      bottom = Math.max(bottom, part.getBoundingClientRect().bottom);
  }
  const left = Math.min(controls.left, ui.timebar.getBoundingClientRect().left);
  const width = Math.max(controls.width, ui.timebar.getBoundingClientRect().width);
  panel.style.left = (left + window.scrollX) + 'px';
  panel.style.top = (bottom + window.scrollY + STRIP_GAP) + 'px';
  panel.style.width = width + 'px';
  panel.style.height = '';
}

// Shows the guide as the program has it, when that changed (an input of
// the page's, a line of the driver's, a language), and tells the page's
// other parts: the event `velunor:guide` with the state's `guide` (null
// once it is left). The focus follows the reader's own input only
// (`keepFocus` for a driver's line: its pictures keep the focus as it was).
function followGuide(keepFocus) {
  const guide = engine.state().guide;
  const json = JSON.stringify(guide);
  if (json === state.shownGuide)
    return;
  const before = state.shownGuide === 'null' ? null : JSON.parse(state.shownGuide);
  state.shownGuide = json;
  showGuide(guide, before, !keepFocus);
  document.dispatchEvent(new CustomEvent('velunor:guide', { detail: guide }));
}

function showGuide(guide, before, moveFocus) {
  const panel = ui.guidePanel;
  const wasShown = !panel.hidden;
  ui.guide.setAttribute('aria-expanded', guide ? 'true' : 'false');
  hideTerm();
  if (!guide) {
    panel.hidden = true;
    if (!wasShown)
      return;
    layout();
    if (moveFocus && wasShown && (panel.contains(document.activeElement) || document.activeElement === document.body))
      (ui.guide.hidden ? ui.dialog : ui.guide).focus({ preventScroll: true });
    return;
  }
  panel.hidden = false;
  $('guide-count').textContent = guide.count;
  $('guide-title').textContent = guide.title;
  $('guide-watch').textContent = guide.watch;
  const question = $('guide-question');
  question.hidden = guide.question === null;
  $('guide-question-text').textContent = guide.question || '';
  const answers = $('guide-answers');
  // (An answer's button, made anew, keeps the focus the old one had.)
  const focusedAnswer = Array.prototype.indexOf.call(answers.children, document.activeElement);
  answers.replaceChildren();
  guide.answers.forEach((answer, index) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'guide-answer';
    button.textContent = answer.text;
    button.setAttribute('aria-pressed', index === guide.chosen ? 'true' : 'false');
    if (answer.tried)
      button.classList.add(index === guide.chosen && guide.right ? 'right' : 'tried');
    button.addEventListener('click', () => ask(state.page.actions.answer, index + 1));
    answers.appendChild(button);
  });
  // The verdict and the feedback, told politely as they come.
  const feedback = guide.chosen >= 0 ? guide.verdict + ' ' + guide.feedback : '';
  const said = $('guide-feedback');
  if (said.textContent !== feedback)
    said.textContent = feedback;
  said.classList.toggle('right', guide.chosen >= 0 && guide.right);
  said.classList.toggle('wrong', guide.chosen >= 0 && !guide.right);
  const result = $('guide-result');
  result.hidden = !guide.finished;
  result.textContent = guide.finished ? guide.result : '';
  ui.guideBack.disabled = guide.atFirst;
  ui.guideNext.disabled = guide.atLast;
  layout();
  // At a new stop (or the guide just started) the reader starts at its title.
  if (!moveFocus) {
    // (The driver's line moves nothing.)
  } else if (!before || before.stop !== guide.stop) {
    const focused = document.activeElement;
    if (!wasShown || panel.contains(focused) || focused === document.body || focused === ui.guide ||
        (focused && focused.closest('#detail-dialog')))
      $('guide-title').focus({ preventScroll: !state.touchLayout });
  } else if (focusedAnswer >= 0 && answers.children[focusedAnswer]) {
    answers.children[focusedAnswer].focus({ preventScroll: true });
  }
}

// The panel's fixed words and the glossary's list, anew in each language.
function describeGuide() {
  const texts = state.page.texts;
  ui.guide.textContent = texts.Guide;
  ui.guide.title = texts.Guide;
  ui.guidePanel.setAttribute('aria-label', texts.Guide);
  ui.guideBack.textContent = texts.GuideBack;
  ui.guideNext.textContent = texts.GuideNext;
  ui.guideLeave.textContent = texts.GuideLeave;
  $('glossary-name').textContent = texts.Glossary;
  const list = $('glossary-list');
  list.replaceChildren();
  for (const entry of state.page.glossary) {
    const term = document.createElement('dt');
    term.id = 'glossary-' + entry.id;
    term.textContent = entry.name;
    const definition = document.createElement('dd');
    definition.textContent = entry.definition;
    list.append(term, definition);
  }
  // The terms where they stand: the band labels (by step, in the same
  // order at every step), the legend's names, the region's name.
  const labels = ui.bandLabels.querySelectorAll('.band-label');
  for (let i = 0; i < labels.length; ++i)
    labels[i].dataset.term = state.page.lesson.bandLabels[0][i].term || '';
  const region = $('region-name');
  if (region)
    region.dataset.term = state.page.lesson.regionTerm || '';
  const legend = ui.strip.querySelectorAll('.legend-name');
  for (let i = 0; i < legend.length; ++i) {
    const term = state.page.lesson.legend[i].term;
    if (!term)
      continue;
    legend[i].dataset.term = term;
    legend[i].tabIndex = 0;
    legend[i].inert = state.modal;  // (made anew with the close-up open: see blockedByDetail)
    legend[i].setAttribute('aria-describedby', 'term-tip');
  }
  state.shownGuide = 'null';  // (its texts are new)
  followGuide(true);  // (the focus stays where it is)
}

ui.guide.addEventListener('click', () => ask(guideShown() ? state.page.actions.leaveGuide : state.page.actions.startGuide));
ui.guideBack.addEventListener('click', () => ask(state.page.actions.previousStop));
ui.guideNext.addEventListener('click', () => ask(state.page.actions.nextStop));
ui.guideLeave.addEventListener('click', () => ask(state.page.actions.leaveGuide));
// Escape in the panel leaves the guide (the close-up, where it is open,
// takes it first; a definition shown, before both).
ui.guidePanel.addEventListener('keydown', (event) => {
  if (event.key !== 'Escape' || event.defaultPrevented || engine.detailShown() || !ui.termTip.hidden)
    return;
  event.preventDefault();
  ask(state.page.actions.leaveGuide);
});

// ---- The glossary where the terms stand

// The term's definition in a small box by its label: shown on a tap or a
// click (until the next, or Escape, or a tap elsewhere), while the mouse is
// over the label, and while a legend's name has the keyboard's focus.
const termTip = { owner: null, pinned: false };

function termEntry(id) {
  return state.page.glossary.find((entry) => entry.id === id);
}

function showTerm(owner, pinned) {
  const entry = termEntry(owner.dataset.term);
  if (!entry)
    return;
  termTip.owner = owner;
  termTip.pinned = pinned;
  $('term-tip-name').textContent = entry.name;
  $('term-tip-definition').textContent = entry.definition;
  const tip = ui.termTip;
  tip.hidden = false;
  const box = owner.getBoundingClientRect();
  const view = document.documentElement;
  const width = tip.offsetWidth;
  const height = tip.offsetHeight;
  const left = Math.max(4, Math.min(box.left, view.clientWidth - width - 4));
  const below = box.bottom + 4;
  const top = below + height <= view.clientHeight ? below : Math.max(4, box.top - height - 4);
  tip.style.left = left + 'px';
  tip.style.top = top + 'px';
}

function hideTerm() {
  termTip.owner = null;
  termTip.pinned = false;
  ui.termTip.hidden = true;
}

function termOwner(target) {
  const owner = target instanceof Element ? target.closest('[data-term]') : null;
  return owner && owner.dataset.term ? owner : null;
}

document.addEventListener('click', (event) => {
  const owner = termOwner(event.target);
  if (owner) {
    if (termTip.owner === owner && termTip.pinned)
      hideTerm();
    else
      showTerm(owner, true);
  } else if (!ui.termTip.contains(event.target)) {
    hideTerm();
  }
});
document.addEventListener('pointerover', (event) => {
  const owner = termOwner(event.target);
  if (owner && event.pointerType === 'mouse' && !termTip.pinned)
    showTerm(owner, false);
});
document.addEventListener('pointerout', (event) => {
  const owner = termOwner(event.target);
  if (owner && owner === termTip.owner && !termTip.pinned && !owner.contains(event.relatedTarget))
    hideTerm();
});
document.addEventListener('focusin', (event) => {
  const owner = termOwner(event.target);
  if (owner)
    showTerm(owner, false);
});
document.addEventListener('focusout', (event) => {
  if (termOwner(event.target) === termTip.owner && !termTip.pinned)
    hideTerm();
});
// Escape puts the definition away first (before the close-up, the guide).
document.addEventListener('keydown', (event) => {
  if (event.key === 'Escape' && !ui.termTip.hidden) {
    hideTerm();
    event.preventDefault();
    event.stopImmediatePropagation();
  }
}, true);
window.addEventListener('scroll', () => {
  if (!ui.termTip.hidden)
    hideTerm();
});

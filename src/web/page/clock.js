// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The clock: the browser's time handed to the program's playback, and the
// time bar's buttons.

// The program's playback turns real time into ticks, at its speed, and
// stands still while paused; the page hands it the browser's time.
function schedule() {
  if (state.wakeTimer !== null) {
    clearTimeout(state.wakeTimer);
    state.wakeTimer = null;
  }
  const next = engine.untilNextTick();
  if (held || document.hidden || next < 0) {
    state.lastWake = null;
    state.carry = 0;
    return;
  }
  if (state.lastWake === null)
    state.lastWake = performance.now();
  state.wakeTimer = setTimeout(wake, Math.max(0, next - (performance.now() - state.lastWake + state.carry)));
}

// Hands over the time since the last wake. Much later than the next tick
// was due (a hidden tab, a sleeping laptop), only the ticks due first run:
// no burst of the missed ones when the browser comes back.
function handOver() {
  if (state.lastWake === null)
    return;
  const now = performance.now();
  const elapsed = now - state.lastWake + state.carry;
  const whole = Math.floor(elapsed);
  state.lastWake = now;
  state.carry = elapsed - whole;
  engine.advance(whole);
}

// A hidden tab runs nothing: the time up to hiding counts, and when the tab
// shows again the lesson goes on from where it was, the time it was hidden
// left out.
document.addEventListener('visibilitychange', () => {
  if (!state.page)
    return;  // (not started yet)
  if (document.hidden) {
    handOver();
    update();
  }
  schedule();
});

function wake() {
  state.wakeTimer = null;
  handOver();
  update();
  schedule();
}

function showTimeState() {
  const texts = engine.state().texts;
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

// The one way in for the page's input: a command of the program's
// vocabulary, its action by the number state.page.actions gives its name,
// and its argument. The time gone so far counts as it was; a change of the
// playback starts the clock afresh from it; a new language brings every
// word; a change of the guide is told to the page's parts as the event
// `velunor:guide` (its detail the guide's state, null without it). Says
// what changed (state.page.changes).
function ask(action, argument) {
  handOver();
  const changes = engine.apply(action, argument);
  const changed = state.page.changes;
  if (changes & changed.time) {
    state.lastWake = null;
    state.carry = 0;
  }
  if (changes & changed.language)
    showLanguage();
  else if (changes & changed.time)
    showTimeState();
  update();
  if (changes & (changed.guide | changed.language))
    followGuide();
  schedule();
  return changes;
}

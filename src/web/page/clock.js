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
  if (held || next < 0) {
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

function wake() {
  state.wakeTimer = null;
  handOver();
  update();
  schedule();
}

function showTimeState() {
  const texts = engine.sceneTexts();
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
  state.lastWake = null;
  state.carry = 0;
  showTimeState();
  update();
  schedule();
}

function togglePause() {
  changePlayback(() => engine.togglePause());
}

// One step (the program pauses first): 150 ms, or 50 ms with the detail
// window shown, the main window's timers on every third step.
function step() {
  changePlayback(() => engine.step());
}

// One tick back (pausing first); nothing at all while there is none to go
// back to, as the button says (aria-disabled).
function stepBack() {
  if (engine.canStepBack())
    changePlayback(() => engine.stepBack());
}

// With the close-up open: paused, and run on to just before the impact.
function jump() {
  if (engine.detailShown())
    changePlayback(() => engine.jumpToImpact());
}

function nextSpeed() {
  changePlayback(() => engine.nextSpeed());
}

function toggleLabels() {
  engine.setLabelsShown(!engine.labelsShown());
  update();
}

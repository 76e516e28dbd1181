// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The course system: where the page runs inside a learning platform's
// SCORM 1.2 player (Moodle's SCORM activity, velunor-scorm.zip), it tells
// the platform how far the student went through the guide and how they did
// in its questions:
//   cmi.core.lesson_status  "incomplete" once the guide is under way,
//                           "completed" when it reaches its end; never
//                           back from "completed" (or "passed", "failed")
//                           when the student walks through it again;
//   cmi.core.score.raw      at the end, the share of questions answered
//                           right at the first try, 0 to 100 (with
//                           score.min 0 and score.max 100); a later walk
//                           keeps the better score;
//   cmi.core.session_time   as the page goes (pagehide), with LMSFinish.
// Each change is committed at once. Outside a platform (no run-time found)
// none of this runs: the page adds no listener and calls nothing.
//
// The guide's state reaches this file as the page's `velunor:guide` event
// (see ask, clock.js), its detail the state's `guide` (null without it).

// How many frames up the run-time is looked for, from the page and then
// from the window that opened it.
const LMS_SEARCH_DEPTH = 10;
// Statuses that end the lesson for the platform; none is taken back.
const LMS_DONE = ['completed', 'passed', 'failed'];

// The run-time in `from` or one of the frames that hold it: its `API`
// object. A frame of another origin, which may not be looked into, ends the
// search there.
function lmsSearchFrom(from) {
  let frame = from;
  try {
    for (let level = 0; frame && level <= LMS_SEARCH_DEPTH; ++level) {
      if (frame.API && typeof frame.API.LMSInitialize === 'function')
        return frame.API;
      if (!frame.parent || frame.parent === frame)
        return null;
      frame = frame.parent;
    }
  } catch (error) {
    // (another origin)
  }
  return null;
}

function lmsFind() {
  const found = lmsSearchFrom(window);
  if (found)
    return found;
  try {
    return window.opener ? lmsSearchFrom(window.opener) : null;
  } catch (error) {
    return null;
  }
}

// One call into the run-time, `method` with `args`; what it returned, or
// null if it failed. A failure is told on the console with the run-time's
// error, never thrown: the page goes on as it was.
function lmsCall(method, args) {
  const api = state.courseSystem.api;
  let answer;
  try {
    answer = api[method].apply(api, args);
  } catch (error) {
    console.warn('course system: ' + method + ' failed: ' + error);
    return null;
  }
  if (method === 'LMSGetValue' || String(answer) === 'true')
    return answer === undefined || answer === null ? '' : String(answer);
  let code = '';
  let words = '';
  try {
    code = String(api.LMSGetLastError());
    words = String(api.LMSGetErrorString(code));
  } catch (error) {
    // (a run-time without them)
  }
  console.warn('course system: ' + method + '(' + args.join(', ') + ') failed: ' + code + ' ' + words);
  return null;
}

// Sets the values ([element, value] pairs) and commits them.
function lmsSet(values) {
  for (let i = 0; i < values.length; ++i)
    lmsCall('LMSSetValue', values[i]);
  lmsCall('LMSCommit', ['']);
}

// Follows the guide: under way, at its end, and the score there.
function lmsFollowGuide(guide) {
  const lms = state.courseSystem;
  if (!guide || !lms.running)
    return;
  const values = [];
  if (guide.finished) {
    const score = guide.questions > 0 ? Math.round(100 * guide.rightAtFirstTry / guide.questions) : 100;
    if (lms.score === null || score > lms.score) {
      lms.score = score;
      values.push(['cmi.core.score.min', '0'], ['cmi.core.score.max', '100'], ['cmi.core.score.raw', String(score)]);
    }
    if (LMS_DONE.indexOf(lms.status) < 0) {
      lms.status = 'completed';
      values.push(['cmi.core.lesson_status', 'completed']);
    }
  } else if (LMS_DONE.indexOf(lms.status) < 0 && lms.status !== 'incomplete') {
    lms.status = 'incomplete';
    values.push(['cmi.core.lesson_status', 'incomplete']);
  }
  if (values.length)
    lmsSet(values);
}

// The time since the page started, as SCORM 1.2 writes a timespan
// (HHHH:MM:SS.SS).
function lmsTimespan(milliseconds) {
  const hundredths = Math.floor(milliseconds / 10);
  const two = (n) => (n < 10 ? '0' : '') + n;
  const hours = Math.floor(hundredths / 360000);
  return String(hours).padStart(4, '0') + ':' + two(Math.floor(hundredths / 6000) % 60) + ':' +
         two(Math.floor(hundredths / 100) % 60) + '.' + two(hundredths % 100);
}

function lmsFinish() {
  const lms = state.courseSystem;
  if (!lms.running)
    return;
  lms.running = false;
  lmsCall('LMSSetValue', ['cmi.core.session_time', lmsTimespan(performance.now() - lms.started)]);
  lmsCall('LMSFinish', ['']);
}

(function () {
  const api = lmsFind();
  if (!api)
    return;
  state.courseSystem = { api, running: false, status: '', score: null, started: performance.now() };
  if (lmsCall('LMSInitialize', ['']) === null)
    return;
  state.courseSystem.running = true;
  state.courseSystem.status = lmsCall('LMSGetValue', ['cmi.core.lesson_status']) || '';
  const held = parseFloat(lmsCall('LMSGetValue', ['cmi.core.score.raw']) || '');
  state.courseSystem.score = isNaN(held) ? null : held;
  document.addEventListener('velunor:guide', (event) => lmsFollowGuide(event.detail));
  window.addEventListener('pagehide', lmsFinish);
})();

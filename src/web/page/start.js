// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// Start: the program started once the module is ready, the page described
// and laid out, and the hooks for the scene driver and the tests.

// (A browser without WebAssembly, or a program that fails as it starts,
// is told of before this: early.js.)

Module.onRuntimeInitialized = function () {
  engine.start(startingLanguages());
  document.documentElement.classList.remove('no-js');
  state.page = engine.pageDescription();
  describePage();
  state.main = makeSurface(MAIN, $('main-canvas'));
  state.detail = makeSurface(DETAIL, $('detail-canvas'));
  state.strip = makeSurface(STRIP, ui.stripCanvas);
  update();
  showTimeState();
  layout();  // (with every word in place: they set the strip's size on a touch screen)
  window.addEventListener('resize', layout);
  // A strip of controls that grows or shrinks (its words changed) is laid
  // out again.
  const controlsResized = new ResizeObserver(() => {
    if (state.touchLayout)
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
    page: () => state.page,
    // A command by its name (state.page.actions), as the page's controls ask it.
    ask: (name, argument) => ask(state.page.actions[name], argument),
    scene: () => {
      const lesson = engine.state();
      return { position: lesson.position, caption: ui.readout.textContent, language: state.page.language,
               buttonEnabled: lesson.buttonEnabled, detailShown: lesson.detailShown, labels: lesson.labels };
    },
    clock: () => {
      const lesson = engine.state();
      return { paused: lesson.paused, speed: lesson.speed, scale: state.layoutScale,
               waiting: state.wakeTimer !== null };
    },
    // The program's memory and what it holds for each canvas, in bytes.
    memory: () => {
      const held = engine.state().held;
      return { total: engine.memoryBytes(), main: held[MAIN], detail: held[DETAIL], strip: held[STRIP] };
    },
    // Milliseconds that `count` main-window ticks take with their drawing.
    timeTicks: (count) => {
      const start = performance.now();
      for (let i = 0; i < count; ++i) {
        engine.apply(state.page.actions.tick);
        draw(state.main, false);
      }
      return performance.now() - start;
    },
    firstFrame: null,
  };
  document.documentElement.dataset.ready = '1';
  requestAnimationFrame(() => { window.velunor.firstFrame = performance.now(); });
};

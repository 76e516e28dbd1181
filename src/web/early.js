// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// Before the program: run inside the module's generated glue (emscripten's
// --pre-js), ahead of its check for WebAssembly. Where the browser cannot
// run the program at all (WebAssembly switched off or missing, or the
// module failing as it starts), the glue aborts, and the page says so in
// words instead of staying white: in the page's language, chosen as the
// page chooses it (?lang=, the language remembered, the browser's
// languages; Czech when none), since the program that knows the words
// cannot run. The words come from the table of texts: the build puts the
// message in every language here (early_texts.py).
(function () {
  'use strict';
  const CANNOT_RUN = null;  // @CANNOT_RUN@

  function language() {
    let tags = [];
    try {
      tags.push(new URLSearchParams(window.location.search).get('lang') || '');
    } catch (error) {
      // No address to read.
    }
    try {
      tags.push(window.localStorage.getItem('velunor.language') || '');
    } catch (error) {
      // Storage refused: nothing remembered.
    }
    tags = tags.concat(navigator.languages || [navigator.language || '']);
    for (let i = 0; i < tags.length; ++i) {
      const code = String(tags[i]).split(/[-_.@;:]/)[0].trim().toLowerCase();
      if (Object.prototype.hasOwnProperty.call(CANNOT_RUN, code))
        return code;
    }
    return 'cs';
  }

  Module.onAbort = function () {
    if (document.getElementById('no-script'))
      return;
    const code = language();
    const note = document.createElement('p');
    note.id = 'no-script';
    note.lang = code;
    note.setAttribute('role', 'alert');
    note.textContent = CANNOT_RUN[code];
    document.documentElement.lang = code;
    (document.body || document.documentElement).appendChild(note);
  };
})();

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The language: chosen as the page starts, from the menu, and remembered.

// The choice is remembered in the browser for the next visit. Storage may
// be refused outright (a sandboxed frame, a file opened with storage
// switched off): then nothing is remembered, and nothing fails.
const STORED_LANGUAGE = 'velunor.language';

function storedLanguage() {
  try {
    const value = window.localStorage.getItem(STORED_LANGUAGE);
    return typeof value === 'string' ? value : '';
  } catch (error) {
    return '';
  }
}

function storeLanguage(code) {
  try {
    window.localStorage.setItem(STORED_LANGUAGE, code);
  } catch (error) {
    // Not remembered.
  }
}

// The program starts in the first of the preferences it has a language
// for (by a language tag's first part), Czech when none: ?lang= in the
// address, then the choice remembered, then the browser's languages. The
// scene driver's page is Czech until its script says otherwise.
function startingLanguages() {
  let preferences = [];
  if (!held) {
    preferences.push(params.get('lang') || '', storedLanguage());
    preferences = preferences.concat(navigator.languages || [navigator.language || '']);
  }
  // Whatever is no language tag (a colon, a NUL byte, any other garbage
  // stored or typed) counts as nothing asked for.
  const tags = preferences.map((entry) => {
    const tag = String(entry).split(';')[0].trim();  // without a weight ("de;q=0.9")
    return /^[A-Za-z0-9_.@-]*$/.test(tag) ? tag : '';
  });
  return tags;
}

function languageInUse() {
  return engine.language();
}

// Every word in the language now in use; the scene goes on as it was.
function showLanguage() {
  state.page = engine.pageDescription();
  describePage();
  state.shownPosition = -1;
  update();
  showTimeState();
  layout();  // (the strip's texts are new)
}

ui.language.addEventListener('change', () => {
  const code = ui.language.value;
  ask(state.page.actions.setLanguage, state.page.languages.findIndex((language) => language.code === code));
  if (!held)
    storeLanguage(languageInUse());
});

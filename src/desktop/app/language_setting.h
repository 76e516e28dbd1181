// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/texts/texts.h"

#include <optional>

// The language the program starts in, and the choice it remembers: the one
// last chosen in the windows' menu, kept in the user's settings (QSettings
// of organisation and application "velunor": ~/.config/velunor/velunor.conf,
// key "language", one of cs, en, sk, de, uk).
namespace velunor {

namespace desktop {
class Session;
}

// Folders of the user's files ($XDG_CONFIG_HOME, $XDG_DATA_HOME,
// $XDG_CACHE_HOME, $XDG_STATE_HOME) given as relative paths are invalid, and
// ignored as the XDG rules ask: the settings go to ~/.config, not to a folder
// under wherever the program was started. Called first in main(), before
// anything reads them.
void ignoreRelativeUserFolders();

// The language last chosen in the menu; nothing when none was, or when the
// settings are missing, unreadable or hold anything but a language's code.
// Never an error. Settings that are no regular file (a link to /dev/null, a
// FIFO, a folder) or are larger than any the program writes mean "do not
// remember": they are neither read nor written.
std::optional<Language> savedLanguage();
// Remembers `language` for the next start; a settings file that cannot be
// written leaves the choice unremembered, and says nothing.
void saveLanguage(Language language);

// The language the locale asks for (LANGUAGE, LC_ALL, LC_MESSAGES, LANG; see
// localeLanguage in the core).
Language environmentLanguage();

// The language to start in: `commandLine` (--lang) when given, else the one
// saved, else the locale's.
Language startingLanguage(std::optional<Language> commandLine);

// From now on, every language chosen in the session's menu is saved.
void rememberLanguageChoices(desktop::Session& session);

}  // namespace velunor

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/texts/texts.h"

#include <optional>
#include <string>
#include <string_view>

// Which of the program's languages a locale or a browser asks for.
namespace velunor {

// The language a locale name or a language tag names by its first part, in
// any case of letters: "sk_SK.UTF-8", "de_AT@euro", "en-GB", "cs". Nothing
// for one the program has no texts in ("fr_FR", "C", "POSIX", "").
std::optional<Language> languageOfLocale(std::string_view locale);

// The first entry of a colon-separated list that names one of the program's
// languages ("fr:de_DE:en" gives German), as gettext reads LANGUAGE; nothing
// when none does.
std::optional<Language> firstKnownLanguage(std::string_view list);

// The locale's variables as the environment has them; an empty one counts as
// unset.
struct LocaleVariables {
    std::string_view language{};    // LANGUAGE: a colon-separated list
    std::string_view lcAll{};       // LC_ALL
    std::string_view lcMessages{};  // LC_MESSAGES
    std::string_view lang{};        // LANG
};

// The language the locale asks for, in gettext's order: the first entry of
// LANGUAGE that names one of the program's languages, then the first of
// LC_ALL, LC_MESSAGES and LANG that is set (that one alone counts). As with
// gettext, LANGUAGE is passed over when that variable names the plain C
// locale ("C", "POSIX", "C.UTF-8"). A locale that names none of the
// program's languages, or none set, gives the default language, Czech.
Language localeLanguage(const LocaleVariables& locale);

// The languages' codes for a message that lists them: "cs, en, sk, de, uk".
std::string languageCodes();

}  // namespace velunor

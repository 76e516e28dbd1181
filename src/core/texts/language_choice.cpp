// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/texts/language_choice.h"

#include <string>

namespace velunor {
namespace {

// Only the ASCII letters A to Z are lowered; every other byte, including those of UTF-8 sequences,
// is copied unchanged.
std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// "C", "POSIX", "C.UTF-8": the locale that asks for no language at all.
bool plainLocale(std::string_view locale)
{
    // With no '.' or '@', find_first_of gives npos and substr keeps the whole name; "C.UTF-8"
    // becomes "C", and an empty locale is not plain.
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    return name == "C" || name == "POSIX";
}

}  // namespace

std::optional<Language> languageOfLocale(std::string_view locale)
{
    // The code is cut at its first '_', '-', '.' or '@' before lowering: "de_AT@euro" becomes
    // "de", "en-GB" becomes "en".
    return languageOfCode(lowerCase(locale.substr(0, locale.find_first_of("_-.@"))));
}

std::optional<Language> firstKnownLanguage(std::string_view list)
{
    while (true) {
        const std::size_t colon = list.find(':');
        // For the last entry colon is npos, so substr takes the rest; an empty entry, as in
        // "fr::de", names nothing and is passed over.
        if (const auto language = languageOfLocale(list.substr(0, colon)))
            return language;
        if (colon == std::string_view::npos)
            return std::nullopt;
        list.remove_prefix(colon + 1);
    }
}

Language localeLanguage(const LocaleVariables& locale)
{
    std::string_view chosen;
    // Only the first non-empty variable counts, even when it names none of the program's
    // languages: LC_ALL=fr_FR hides LANG=de_DE.
    for (const std::string_view variable : {locale.lcAll, locale.lcMessages, locale.lang})
        if (!variable.empty()) {
            chosen = variable;
            break;
        }
    // With none set, chosen stays empty, which is not plain, so LANGUAGE is still read.
    if (!plainLocale(chosen))
        if (const auto listed = firstKnownLanguage(locale.language))
            return *listed;
    return languageOfLocale(chosen).value_or(DefaultLanguage);
}

std::string languageCodes()
{
    std::string codes;
    for (const Language language : Languages)
        codes.append(codes.empty() ? "" : ", ").append(languageCode(language));
    return codes;
}

}  // namespace velunor

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The table of texts: every message in every language, the placeholders
// filled in, and the texts the front-ends build from the scene.
#include <gtest/gtest.h>

#include "core/texts/language_choice.h"
#include "core/texts/scene_texts.h"

#include <string>

namespace {

using velunor::Language;
using velunor::Message;
using velunor::Speed;

TEST(Texts, EveryMessageIsTranslatedInEveryLanguage)
{
    for (const Language language : velunor::Languages) {
        std::string untranslated;
        for (const Message message : velunor::messages())
            if (!velunor::translated(language, message) || velunor::text(language, message).empty())
                untranslated += ' ' + std::string(velunor::messageName(message));
        EXPECT_EQ(untranslated, "") << "po/" << velunor::languageCode(language)
                                    << ".po lacks a translation (or has an empty or fuzzy one) of:";
    }
}

// A translation takes the same values as the English text: filled in, it
// keeps no placeholder (msgfmt --check compares their kinds).
TEST(Texts, EveryTranslationTakesItsValues)
{
    for (const Language language : velunor::Languages)
        for (const Message message : velunor::messages()) {
            const std::string filled = velunor::text(language, message, {"<1>", "<2>"});
            const std::string english = velunor::fill(velunor::englishText(message), {"<1>", "<2>"});
            for (const char* value : {"<1>", "<2>"})
                EXPECT_EQ(filled.find(value) == std::string::npos, english.find(value) == std::string::npos)
                    << velunor::languageCode(language) << ' ' << velunor::messageName(message);
        }
}

TEST(Texts, TheReadOutAndTheWordsOfTimeInEachLanguage)
{
    struct Case {
        Language language;
        const char* readOut;
        const char* pausedAtHalfSpeed;
    };
    // clang-format off
    const Case cases[] = {
        {Language::Czech, "Napětí: 9V", "pozastaveno, rychlost ½×"},
        {Language::English, "Voltage: 9 V", "paused, speed ½×"},
        {Language::Slovak, "Napätie: 9 V", "pozastavené, rýchlosť ½×"},
        {Language::German, "Spannung: 9 V", "angehalten, Geschwindigkeit ½×"},
        {Language::Ukrainian, "Напруга: 9 В", "призупинено, швидкість ½×"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(velunor::voltageReadOut(c.language, 3), c.readOut);
        EXPECT_EQ(velunor::timeState(c.language, true, Speed::Half), c.pausedAtHalfSpeed);
    }
    EXPECT_EQ(velunor::voltageReadOut(Language::Czech, 0), "Napětí: 0V");
    EXPECT_EQ(velunor::voltageValue(Language::Czech, 2), "6 V");
    EXPECT_EQ(velunor::timeState(Language::Czech, false, Speed::Normal), "");
    EXPECT_EQ(velunor::timeState(Language::Czech, true, Speed::Normal), "pozastaveno");
    EXPECT_EQ(velunor::timeState(Language::Czech, false, Speed::Quarter), "rychlost ¼×");
    EXPECT_EQ(velunor::keyHint(Language::Czech, Message::Pause, velunor::Action::TogglePause), "Pozastavit (P)");
    EXPECT_EQ(velunor::keyHint(Language::Czech, Message::Step, velunor::Action::Step), "Krok (K)");
    EXPECT_EQ(velunor::keyHint(Language::Czech, Message::StepBack, velunor::Action::StepBack), "Krok zpět (Shift+K)");
    EXPECT_EQ(velunor::keyHint(Language::Czech, Message::JumpToImpact, velunor::Action::JumpToImpact),
              "Skok na srážku (I)");
    // The detail window's title is narrow: signs for the state.
    EXPECT_EQ(velunor::shortTimeState(Language::Czech, false, Speed::Normal), "");
    EXPECT_EQ(velunor::shortTimeState(Language::Czech, true, Speed::Normal), "‖");
    EXPECT_EQ(velunor::shortTimeState(Language::Czech, false, Speed::Quarter), "¼×");
    EXPECT_EQ(velunor::shortTimeState(Language::Czech, true, Speed::Half), "‖ ½×");
    EXPECT_EQ(velunor::text(Language::Czech, velunor::speedNamed(Speed::Half)), "Rychlost: ½×");
    EXPECT_EQ(velunor::characteristicDescription(Language::Czech, 3),
              "Pracovní bod při napětí 9 V je vyznačen červeně.");
    EXPECT_EQ(velunor::decimalNumber(Language::Czech, 1.5), "1,5");
    EXPECT_EQ(velunor::decimalNumber(Language::English, 1.5), "1.5");
    EXPECT_EQ(velunor::decimalNumber(Language::Czech, 2), "2");
}

TEST(Texts, FillPutsTheValuesInPlace)
{
    struct Case {
        const char* pattern;
        const char* filled;
    };
    // clang-format off
    const Case cases[] = {
        {"Napětí: %dV", "Napětí: aV"},
        {"%s, %s", "a, b"},
        {"%2$s before %1$s", "b before a"},
        {"%1$s and %1$s", "a and a"},
        {"100 %% of %s", "100 % of a"},
        {"%s %s %s", "a b %s"},  // a third value is missing
        {"%x %", "%x %"},        // no placeholder
        {"", ""},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(velunor::fill(c.pattern, {"a", "b"}), c.filled) << c.pattern;
}

TEST(Texts, LanguagesByTheirCodes)
{
    for (const Language language : velunor::Languages)
        EXPECT_EQ(velunor::languageOfCode(velunor::languageCode(language)), language);
    EXPECT_EQ(velunor::languageCode(velunor::DefaultLanguage), "cs");
    EXPECT_EQ(velunor::languageOfCode("cz"), std::nullopt);
}

// The table is NUL-terminated text: a front-end may hand it on as a C string.
TEST(Texts, EveryTextEndsInANulByte)
{
    for (const Language language : velunor::Languages)
        for (const Message message : velunor::messages()) {
            const std::string_view text = velunor::text(language, message);
            EXPECT_EQ(text.data()[text.size()], '\0') << velunor::messageName(message);
        }
}

}  // namespace

namespace {

// The language the locale asks for: LANGUAGE's first known entry, else the
// first of LC_ALL, LC_MESSAGES and LANG that is set, else Czech.
TEST(LocaleLanguage, FollowsGettextsOrderAndFallsBackToCzech)
{
    struct Case {
        velunor::LocaleVariables locale;
        Language language;
    };
    // clang-format off
    const Case cases[] = {
        {{}, Language::Czech},
        {{.language = "de:en"}, Language::German},
        {{.language = "fr:en_GB:de"}, Language::English},  // the first one known wins
        {{.language = "fr_FR:it", .lang = "sk_SK.UTF-8"}, Language::Slovak},  // none known: the locale
        {{.language = "de", .lcAll = "sk_SK.UTF-8"}, Language::German},      // LANGUAGE comes first
        {{.lcAll = "sk_SK.UTF-8", .lcMessages = "de_DE", .lang = "en_GB"}, Language::Slovak},
        {{.lcMessages = "de_DE@euro", .lang = "en_GB"}, Language::German},
        {{.lang = "en_GB"}, Language::English},
        {{.lang = "uk_UA.UTF-8"}, Language::Ukrainian},
        {{.language = "ru:uk", .lang = "en_GB"}, Language::Ukrainian},
        {{.lang = "cs_CZ.UTF-8"}, Language::Czech},
        {{.lang = "DE_at"}, Language::German},
        {{.lang = "C"}, Language::Czech},
        {{.lang = "POSIX"}, Language::Czech},
        {{.lang = "C.UTF-8"}, Language::Czech},
        {{.lang = "fr_FR"}, Language::Czech},
        {{.lcAll = "fr_FR", .lang = "en_GB"}, Language::Czech},  // the first set one alone counts
        {{.lcAll = "", .lcMessages = "", .lang = "sk"}, Language::Slovak},  // empty is unset
        {{.lang = "csb_PL"}, Language::Czech},  // Kashubian: no language of ours, and the fallback
        {{.language = "de", .lcAll = "C"}, Language::Czech},   // as gettext: no LANGUAGE in the C locale
        {{.language = "en", .lang = "POSIX"}, Language::Czech},
        {{.language = ":::"}, Language::Czech},
        {{.language = "english", .lang = "en"}, Language::English},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(velunor::localeLanguage(c.locale), c.language)
            << "LANGUAGE=" << c.locale.language << " LC_ALL=" << c.locale.lcAll
            << " LC_MESSAGES=" << c.locale.lcMessages << " LANG=" << c.locale.lang;
}

// The browser's language tags ("de-AT", "en-US") read by their first part,
// the first one known winning.
TEST(LocaleLanguage, TagsAreReadByTheirPrimarySubtag)
{
    EXPECT_EQ(velunor::firstKnownLanguage("fr-FR:de-AT:en-US"), Language::German);
    EXPECT_EQ(velunor::firstKnownLanguage("SK"), Language::Slovak);
    EXPECT_EQ(velunor::firstKnownLanguage("ru-RU:uk-UA"), Language::Ukrainian);
    EXPECT_EQ(velunor::firstKnownLanguage("fr:it"), std::nullopt);
    EXPECT_EQ(velunor::firstKnownLanguage(""), std::nullopt);
    EXPECT_EQ(velunor::languageOfLocale("cs"), Language::Czech);
    EXPECT_EQ(velunor::languageOfLocale("c"), std::nullopt);
}

// The language menu lists each language by its own name, under a title that
// is the same in every language.
TEST(Texts, EachLanguageNamesItselfAndTheMenuIsBilingual)
{
    const char* const names[] = {"Čeština", "English", "Slovenčina", "Deutsch", "Українська"};
    for (const Language language : velunor::Languages) {
        EXPECT_EQ(velunor::text(language, Message::LanguageName), names[static_cast<int>(language)]);
        EXPECT_EQ(velunor::text(language, Message::LanguageMenu), "Jazyk / Language");
    }
}

}  // namespace

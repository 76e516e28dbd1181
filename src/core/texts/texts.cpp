// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/texts/texts.h"

#include <charconv>

namespace velunor {
namespace {

using namespace std::string_view_literals;

// One entry of a translation: the message's context and English text, and
// its text in the language.
struct Translation {
    std::string_view context;
    std::string_view source;
    std::string_view text;
};

// The translations as the build made them from po/*.po: the arrays cs, sk, de, uk.
#include "translations.inc"

// One message as messages.def declares it. Declarations lists them in the same order as the
// Message enum, so a message's enum value is its index here and in each Catalogue.
struct Declared {
    std::string_view name;
    std::string_view context;
    std::string_view english;
};

// clang-format off
constexpr std::array<Declared, MessageCount> Declarations{{
#define VELUNOR_MESSAGE(name, context, english) {#name, context, english},
#include "core/texts/messages.def"
#undef VELUNOR_MESSAGE
}};
// clang-format on

// A language's texts by message: the translation's, or the English one
// where it has none.
struct Catalogue {
    // Every slot is filled by catalogueOf or englishCatalogue; translated stays false wherever no
    // entry matched, and text() then returns the English fallback.
    std::array<std::string_view, MessageCount> texts{};
    std::array<bool, MessageCount> translated{};
};

template <std::size_t Entries>
constexpr Catalogue catalogueOf(const Translation (&entries)[Entries])
{
    Catalogue catalogue;
    // The entries come in the order of messages.def (xgettext keeps it), so
    // the search starts where the last one was found.
    std::size_t next = 0;
    for (std::size_t message = 0; message < MessageCount; ++message) {
        const Declared& declared = Declarations[message];
        catalogue.texts[message] = declared.english;
        // The search wraps around modulo Entries, so an entry out of order is still found, only
        // after scanning further. An entry matches only on both English text and context, so the
        // same English text in two contexts keeps two translations.
        for (std::size_t tried = 0; tried < Entries; ++tried) {
            const Translation& entry = entries[(next + tried) % Entries];
            if (entry.source == declared.english && entry.context == declared.context) {
                catalogue.texts[message] = entry.text;
                catalogue.translated[message] = true;
                // The next search starts just past the match: with next 3 and a match at tried 2,
                // entry 5 matched and next becomes 6, wrapping to 0 after the last entry.
                next = (next + tried + 1) % Entries;
                break;
            }
        }
    }
    return catalogue;
}

constexpr Catalogue englishCatalogue()
{
    Catalogue catalogue;
    for (std::size_t message = 0; message < MessageCount; ++message) {
        catalogue.texts[message] = Declarations[message].english;
        catalogue.translated[message] = true;
    }
    return catalogue;
}

// catalogue() indexes this array by a Language's enum value, so the order here must follow the
// enum; the static_assert below checks that Languages lists the same order. English is built from
// the declarations alone and counts every message as translated.
constexpr std::array<Catalogue, Languages.size()> Catalogues{
    catalogueOf(cs), englishCatalogue(), catalogueOf(sk), catalogueOf(de), catalogueOf(uk),
};
static_assert(Languages[0] == Language::Czech && Languages[1] == Language::English &&
              Languages[2] == Language::Slovak && Languages[3] == Language::German &&
              Languages[4] == Language::Ukrainian);

// Indexed by the Language's enum value like Catalogues, so kept in the same order.
constexpr std::array<std::string_view, Languages.size()> Codes{"cs"sv, "en"sv, "sk"sv, "de"sv, "uk"sv};

const Catalogue& catalogue(Language language)
{
    // at() throws std::out_of_range for a value cast into Language beyond the five listed.
    return Catalogues.at(static_cast<std::size_t>(language));
}

std::size_t index(Message message)
{
    return static_cast<std::size_t>(message);
}

}  // namespace

std::string_view languageCode(Language language)
{
    return Codes.at(static_cast<std::size_t>(language));
}

std::optional<Language> languageOfCode(std::string_view code)
{
    // Exact, case-sensitive comparison; an unknown code gives nullopt.
    for (const Language language : Languages)
        if (languageCode(language) == code)
            return language;
    return std::nullopt;
}

std::string_view messageName(Message message)
{
    return Declarations.at(index(message)).name;
}

std::string_view messageContext(Message message)
{
    return Declarations.at(index(message)).context;
}

std::string_view englishText(Message message)
{
    return Declarations.at(index(message)).english;
}

std::string_view text(Language language, Message message)
{
    return catalogue(language).texts.at(index(message));
}

bool translated(Language language, Message message)
{
    return catalogue(language).translated.at(index(message));
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string filled;
    filled.reserve(pattern.size());
    std::size_t nextValue = 0;
    for (std::size_t at = 0; at < pattern.size();) {
        const std::size_t percent = pattern.find('%', at);
        // When no '%' is left, percent is npos and percent - at wraps to a huge count, so substr
        // copies the whole rest of the pattern.
        filled.append(pattern.substr(at, percent - at));
        if (percent == std::string_view::npos)
            break;
        std::string_view rest = pattern.substr(percent + 1);
        if (rest.starts_with('%')) {
            filled += '%';
            at = percent + 2;
            continue;
        }
        // An explicit number: %2$s.
        std::size_t chosen = nextValue;
        std::size_t number = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        const auto digits = static_cast<std::size_t>(end - rest.data());
        // Only digits greater than zero followed by '$' choose a value by number. Without the '$'
        // (as in "%2d") rest still starts with a digit, so the check below keeps the placeholder
        // as literal text.
        if (error == std::errc() && number > 0 && digits < rest.size() && rest[digits] == '$') {
            chosen = number - 1;
            rest.remove_prefix(digits + 1);
        }
        // On an unknown conversion, or too few values, only the '%' is copied and the scan resumes
        // right after it, so the characters that follow are copied unchanged.
        if (!(rest.starts_with('d') || rest.starts_with('s')) || chosen >= values.size()) {
            filled += '%';
            at = percent + 1;
            continue;
        }
        filled.append(values.begin()[chosen]);
        // Counting goes on after an explicit number: in "%2$s %s" the second placeholder takes the
        // third value.
        nextValue = chosen + 1;
        // Resumes past the conversion letter, whether or not a "N$" prefix was removed from rest.
        at = static_cast<std::size_t>(rest.data() + 1 - pattern.data());
    }
    return filled;
}

std::string text(Language language, Message message, std::initializer_list<std::string_view> values)
{
    return fill(text(language, message), values);
}

}  // namespace velunor

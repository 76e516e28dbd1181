// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// The program's one table of texts: every message it shows or speaks, in
// every language it has. The messages are declared in messages.def with
// their English text; the other languages come from the translations
// (po/LANGUAGE.po), which the build turns into this table.
namespace velunor {

enum class Language { Czech, English, Slovak, German, Ukrainian };
inline constexpr std::array Languages{Language::Czech, Language::English, Language::Slovak, Language::German,
                                      Language::Ukrainian};
// The language both front-ends speak unless another is chosen, and the one
// the driver and the recorder render in.
inline constexpr Language DefaultLanguage = Language::Czech;

// The language's code: "cs", "en", "sk", "de", "uk".
std::string_view languageCode(Language language);
std::optional<Language> languageOfCode(std::string_view code);

enum class Message {
#define VELUNOR_MESSAGE(name, context, english) name,
#include "core/texts/messages.def"
#undef VELUNOR_MESSAGE
};
inline constexpr std::size_t MessageCount = 0
#define VELUNOR_MESSAGE(name, context, english) +1
#include "core/texts/messages.def"
#undef VELUNOR_MESSAGE
    ;
inline constexpr auto messages()
{
    std::array<Message, MessageCount> all{};
    for (std::size_t i = 0; i < MessageCount; ++i)
        all[i] = static_cast<Message>(i);
    return all;
}

// The message's name in the program ("VoltageReadOut"), its context for
// translators and its English text.
std::string_view messageName(Message message);
std::string_view messageContext(Message message);
std::string_view englishText(Message message);

// The message in `language`, as its translation has it; the English text
// where the translation has none (or only a fuzzy one). UTF-8, followed by a
// NUL byte, and valid as long as the program runs.
std::string_view text(Language language, Message message);
// Whether `language`'s translation has the message (English has them all).
bool translated(Language language, Message message);

// `pattern` with its placeholders filled in, in order: %d and %s take the
// next value, %1$d, %2$s a value by number, %% stands for a percent sign.
// The values are given as text; a placeholder with no value stays as it is.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);
// The same, with the message in `language` as the pattern.
std::string text(Language language, Message message, std::initializer_list<std::string_view> values);

}  // namespace velunor

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/texts/texts.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace velunor::record {

// The kind of file written, told by the output's name.
enum class OutputFormat { Gif, WebM, Mp4 };

// A frame's shape: width : height.
using Shape = std::pair<int, int>;

// What to record, as the command line asks for it.
struct Options {
    bool detail = false;                  // the detail window's cycle instead of the main window
    int step = 0;                         // voltage step 0..3 (0, 3, 6, 9 V) of the main window
    int milliseconds = 10000;             // length of a main-window recording
    int scale = 1;                        // each pixel a scale x scale block
    std::string output;                   // the GIF to write
    bool forceName = false;               // an output name that ends in none of .gif, .webm, .mp4 is taken as a GIF
    bool labels = false;                  // the main window with its labels, legend and caption
    Language language = DefaultLanguage;  // of the read-out and the titles: Czech unless --lang says
    OutputFormat format{};                // .webm and .mp4 are videos; any other name a GIF
    bool exactLength = false;             // the length asked for, not whole cycles of the scene
    bool noControls = false;              // the main window without its control panel
    std::optional<Shape> frame;           // the picture centred on a frame of this shape
    int holdImpactMilliseconds = 0;       // the close-up's red arrow shown this long (0: as it ticks)
    bool worksheet = false;               // the worksheet as a PDF to `output` instead of a recording
    bool noQuestions = false;             // the worksheet without the guide's questions
};

struct Help {};

// One line saying what is wrong with the command line, without a newline:
// `message` in English and, where `id` names it in the table of texts, the
// message and the values it fills in, for describe() to say in any language.
struct UsageError {
    std::string message;
    std::optional<Message> id{};
    std::string value{};   // %s, or %1$s
    std::string second{};  // %2$s
};

// The error in `language`: its message in the table of texts, else the
// English `message` as it stands.
std::string describe(const UsageError& error, Language language);

// The language of the lines on standard error: that of a valid --lang
// anywhere among `arguments`, else the locale's (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), Czech for any other.
Language messageLanguage(const std::vector<std::string>& arguments);

using ParseResult = std::variant<Options, Help, UsageError>;

ParseResult parseOptions(const std::vector<std::string>& arguments);

extern const char* const usageText;

}  // namespace velunor::record

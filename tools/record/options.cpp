// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "record/options.h"

#include "app/language_setting.h"
#include "core/texts/language_choice.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace velunor::record {

// Also shows the --worksheet form. The limits it states (600 s, scale 1 to 4, five language codes)
// are the ones parseOptions() checks.
const char* const usageText =
    "usage: velunor-record --voltage 0|3|6|9 [--seconds S] [--exact-length] [--labels] [--no-controls]\n"
    "                      [--frame W:H] [--scale K] [--lang L] [--force-name] OUTPUT\n"
    "       velunor-record --detail [--labels] [--hold-impact S] [--frame W:H] [--scale K] [--lang L]\n"
    "                      [--force-name] OUTPUT\n"
    "       velunor-record --worksheet FILE.pdf [--lang L] [--no-questions]\n"
    "\n"
    "Writes an animated GIF, or a video where OUTPUT ends in .webm (VP9) or .mp4\n"
    "(H.264), of the main window at the given voltage or of one full cycle of the\n"
    "detail window at 9 V. The main window is recorded in whole cycles of its\n"
    "scene, as near S seconds (10 by default, at most 600) as they come, so that\n"
    "the recording loops without a seam; --exact-length records S seconds.\n"
    "--labels shows the labels, the legend and the caption. --no-controls leaves\n"
    "out the control panel. --frame 16:9 centres the picture on a frame of that\n"
    "shape. --hold-impact S shows the close-up's red arrow for S seconds.\n"
    "--scale K (1 to 4) enlarges each pixel to a K x K block.\n"
    "--lang L (cs, en, sk, de or uk) chooses the language of the read-out and of\n"
    "the labels; Czech without it, whatever the locale. Errors are told in that\n"
    "language, or without --lang in the locale's.\n"
    "OUTPUT must end in .gif, .webm or .mp4 unless --force-name is given (a GIF\n"
    "then), and be a regular file if it exists.\n"
    "--worksheet writes the lesson's A4 worksheet as a PDF instead: the band\n"
    "diagram at the four voltages, the close-up before, at and after the impact,\n"
    "the glossary and the guide's questions (--no-questions leaves them out).\n";

namespace {

// The error `id` with its values filled in.
UsageError refuse(Message id, std::string value = {}, std::string second = {})
{
    // `message` is always the English text. describe() fills the same id and values into any other
    // language.
    return UsageError{text(Language::English, id, {value, second}), id, std::move(value), std::move(second)};
}

// 600 s is the longest --seconds: 600 itself passes, and 600.001 does not.
constexpr int MaxMilliseconds = 600 * 1000;

std::optional<int> parseInteger(const std::string& text)
{
    // At most nine digits keep value * 10 within an int, since 999999999 is the largest. Signs,
    // spaces and the empty text are refused, so no result is negative.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Seconds as a plain decimal number ("10", "2.5", ".3"), in whole milliseconds.
std::optional<double> parseSeconds(const std::string& text)
{
    // Only digits and dots get through, so signs, exponents ("1e3"), "inf" and "nan" never reach
    // strtod.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos)
        return std::nullopt;
    // "." alone and a second dot ("1.2.3") are refused, while "2." and ".3" pass.
    if (text == "." || text.find('.') != text.rfind('.'))
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod must read the whole text, and errno catches values it cannot hold.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Only the name's tail is lowered, so `ending` must be given in lower case: "CLIP.GIF" ends in
// ".gif".
bool endsIn(const std::string& name, const std::string& ending)
{
    if (name.size() < ending.size())
        return false;
    std::string end = name.substr(name.size() - ending.size());
    for (char& c : end)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ending;
}

// "16:9": two whole numbers from 1 to 100.
std::optional<std::pair<int, int>> parseRatio(const std::string& text)
{
    // The first colon splits the text, so "16:9:1" leaves "9:1" as the height, which parseInteger
    // refuses.
    const auto colon = text.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    const auto width = parseInteger(text.substr(0, colon));
    const auto height = parseInteger(text.substr(colon + 1));
    if (!width || !height || *width < 1 || *width > 100 || *height < 1 || *height > 100)
        return std::nullopt;
    return std::pair{*width, *height};
}

}  // namespace

ParseResult parseOptions(const std::vector<std::string>& arguments)
{
    Options options;
    bool voltageGiven = false, secondsGiven = false;
    std::vector<std::string> outputs;
    // The options with a value that were given: a second one would leave it
    // to chance which of two values the recording takes.
    std::vector<std::string> given;

    // Arguments are read left to right. Checks that need the whole line wait until after the loop,
    // so "--voltage 3 --detail" is refused just as "--detail --voltage 3" is.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        // Help wins only over what follows it: an error in an earlier argument is returned first.
        if (argument == "--help" || argument == "-h")
            return Help{};
        if (argument == "--detail") {
            // Flags may be repeated; only the options with a value are refused when given twice.
            options.detail = true;
            continue;
        }
        if (argument == "--force-name") {
            options.forceName = true;
            continue;
        }
        if (argument == "--labels") {
            options.labels = true;
            continue;
        }
        if (argument == "--no-controls") {
            options.noControls = true;
            continue;
        }
        if (argument == "--no-questions") {
            options.noQuestions = true;
            continue;
        }
        if (argument == "--exact-length") {
            options.exactLength = true;
            continue;
        }
        if (argument == "--") {
            // Everything after "--" is an output name, even one that starts with a dash.
            outputs.insert(outputs.end(), arguments.begin() + static_cast<long>(i) + 1, arguments.end());
            break;
        }
        // "-" alone and any argument not starting with a dash count as output names. They are
        // collected so that having none or two can be told after the loop.
        if (argument.size() < 2 || argument[0] != '-') {
            outputs.push_back(argument);
            continue;
        }

        // "--name value" or "--name=value".
        std::string name = argument, value;
        bool hasValue = false;
        // The '=' form applies only to "--" names: "-s=2" stays whole as the name and is refused
        // as unknown.
        if (const auto equals = argument.find('='); equals != std::string::npos && argument.starts_with("--")) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            hasValue = true;
        }
        if (name != "--voltage" && name != "--seconds" && name != "--scale" && name != "--lang" && name != "--frame" &&
            name != "--hold-impact" && name != "--worksheet")
            return refuse(Message::UnknownOption, argument);
        // "--lang cs --lang=cs" is refused as well, since both forms record the bare name.
        if (std::find(given.begin(), given.end(), name) != given.end())
            return refuse(Message::OptionGivenTwice, name);
        given.push_back(name);
        if (!hasValue) {
            if (i + 1 >= arguments.size())
                return refuse(Message::OptionNeedsValue, name);
            // The next argument is taken as the value even when it starts with a dash: "--seconds
            // --labels" gives BadSeconds and consumes "--labels".
            value = arguments[++i];
        }

        if (name == "--voltage") {
            const auto volts = parseInteger(value);
            // Only 0, 3, 6 and 9 pass; step is volts / 3, so "6" gives step 2.
            if (!volts || *volts % 3 != 0 || *volts > 9)
                return refuse(Message::BadVoltage, value);
            options.step = *volts / 3;
            voltageGiven = true;
        } else if (name == "--seconds") {
            const auto seconds = parseSeconds(value);
            if (!seconds || *seconds <= 0 || *seconds > MaxMilliseconds / 1000.0)
                return refuse(Message::BadSeconds, value);
            // "2.5" gives 2500 milliseconds.
            options.milliseconds = static_cast<int>(std::llround(*seconds * 1000));
            secondsGiven = true;
        } else if (name == "--frame") {
            options.frame = parseRatio(value);
            if (!options.frame)
                return refuse(Message::BadFrame, value);
        } else if (name == "--hold-impact") {
            const auto seconds = parseSeconds(value);
            // The minimum is 0.15 s, so any value given is above 0, and the checks after the loop
            // can tell that the option was given from holdImpactMilliseconds > 0.
            if (!seconds || *seconds < 0.15 || *seconds > 10)
                return refuse(Message::BadHoldImpact, value);
            options.holdImpactMilliseconds = static_cast<int>(std::llround(*seconds * 1000));
        } else if (name == "--worksheet") {
            // "--worksheet=" gives an empty name.
            if (value.empty())
                return refuse(Message::EmptyOutputName);
            options.worksheet = true;
            // The worksheet's file comes from this value, not from the positional outputs.
            options.output = value;
        } else if (name == "--lang") {
            const auto language = languageOfCode(value);
            // The error carries the list of accepted codes as its second value.
            if (!language)
                return refuse(Message::UnknownLanguage, value, languageCodes());
            options.language = *language;
        } else {
            // This last branch handles --scale, the only name left of those let through above.
            const auto scale = parseInteger(value);
            if (!scale || *scale < 1 || *scale > 4)
                return refuse(Message::BadScale, value);
            options.scale = *scale;
        }
    }

    if (options.worksheet) {
        // Flags and values are compared with their defaults to tell whether they were given. This
        // message has no id, so describe() leaves it in English.
        if (options.detail || voltageGiven || secondsGiven || options.labels || options.noControls ||
            options.exactLength || options.frame || options.holdImpactMilliseconds > 0 || options.scale != 1)
            return UsageError{"--worksheet writes the worksheet: it takes only --lang and --no-questions"};
        // Any positional output given alongside --worksheet counts as a second file.
        if (!outputs.empty())
            return refuse(Message::TwoOutputFiles, options.output, outputs[0]);
        // Only the .pdf ending is checked here, and --force-name lets any name through.
        if (!options.forceName && !endsIn(options.output, ".pdf"))
            return UsageError{"the worksheet's file must end in .pdf unless --force-name is given, not '" +
                              options.output + "'"};
        return options;
    }
    // Without --worksheet this flag is refused rather than ignored.
    if (options.noQuestions)
        return UsageError{"--no-questions leaves the questions out of the worksheet: it needs --worksheet"};
    // The detail window takes neither --voltage nor --seconds, so either one with --detail is
    // refused.
    if (options.detail && (voltageGiven || secondsGiven))
        return refuse(Message::DetailTakesNoVoltage);
    if (options.detail && options.exactLength)
        return refuse(Message::DetailTakesNoExactLength);
    if (options.detail && options.noControls)
        return refuse(Message::NoControlsTakeNoDetail);
    if (!options.detail && options.holdImpactMilliseconds > 0)
        return refuse(Message::HoldImpactNeedsDetail);
    // With neither --detail nor --voltage there is nothing to record.
    if (!options.detail && !voltageGiven)
        return refuse(Message::NothingToRecord);
    if (outputs.empty())
        return refuse(Message::NoOutputFile);
    if (outputs.size() > 1)
        return refuse(Message::TwoOutputFiles, outputs[0], outputs[1]);
    if (outputs[0].empty())
        return refuse(Message::EmptyOutputName);
    // .webm and .mp4 are recognised whatever --force-name says. Any other name is a GIF, the
    // default value of format, and needs --force-name unless it ends in .gif.
    if (endsIn(outputs[0], ".webm"))
        options.format = OutputFormat::WebM;
    else if (endsIn(outputs[0], ".mp4"))
        options.format = OutputFormat::Mp4;
    else if (!options.forceName && !endsIn(outputs[0], ".gif"))
        return refuse(Message::OutputNameNotGif, outputs[0]);
    options.output = outputs[0];
    return options;
}

// An error with an id is rendered anew in `language`; those without one, such as the worksheet
// checks, stay in English.
std::string describe(const UsageError& error, Language language)
{
    return error.id ? text(language, *error.id, {error.value, error.second}) : error.message;
}

// Scanned apart from parseOptions(), so even a line that it refuses has its error told in the
// language asked for.
Language messageLanguage(const std::vector<std::string>& arguments)
{
    std::optional<Language> asked;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::optional<Language> language;
        // An unknown code is skipped and a later valid code overrides an earlier one, so the last
        // valid --lang wins; a "--lang" with nothing after it is ignored.
        if (arguments[i] == "--lang" && i + 1 < arguments.size())
            language = languageOfCode(arguments[++i]);
        else if (arguments[i].starts_with("--lang="))
            language = languageOfCode(std::string_view(arguments[i]).substr(7));
        if (language)
            asked = language;
    }
    // With no valid --lang, environmentLanguage() decides.
    return asked.value_or(environmentLanguage());
}

}  // namespace velunor::record

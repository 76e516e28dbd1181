// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace velunor {
namespace {

using namespace std::string_view_literals;

// Qt's options that the program lets through to Qt, which takes them out of
// the arguments as it starts. Those that take a value take the next argument.
constexpr std::array QtOptionsWithValue{"platform"sv, "platformtheme"sv, "style"sv, "display"sv, "session"sv};
constexpr std::array QtOptionsAlone{"reverse"sv};

bool isCzech(const char* locale)
{
    return std::string_view(locale).starts_with("cs");
}

constexpr char CzechUsage[] = R"(Použití: velunor [VOLBA]
Výuková animace lavinového jevu v přechodu PN v závěrném směru.

Volby:
      --full-screen  otevře hlavní okno na celou obrazovku (pro projektor)
  -h, --help         vypíše tuto nápovědu a skončí
      --version      vypíše verzi programu a skončí
Volby knihovny Qt -platform JMÉNO, -platformtheme JMÉNO, -style JMÉNO,
-display DISPLEJ, -session ID a -reverse program předá Qt. Jiná volba nebo
argument je chyba (návratová hodnota 2).

Klávesy:
  šipky, Page Up, Page Down  změní napětí o 3 V
  Home, End                  nastaví 0 V, 9 V
  Tab, mezerník              při 9 V otevřou „Detail“
  F11                        celá obrazovka: zapne a vypne
  Escape                     ukončí celou obrazovku
  Alt+F4                     zavře okno
  P, Pause                   pozastaví animaci, nebo v ní pokračuje
  K, tečka                   při pozastavení jeden krok
  Z                          rychlost: normální, ½×, ¼×

Proměnné prostředí:
  QT_SCALE_FACTOR                  zvětší okno celočíselným násobkem,
                                   např. 2 pro projektor
  QT_SCREEN_SCALE_FACTORS          zvětšení pro každou obrazovku
  QT_FONT_DPI                      hustota obrazovky (192 dává násobek 2)
  QT_SCALE_FACTOR_ROUNDING_POLICY  je-li nastavena, zvětšení se
                                   nezaokrouhluje na celé násobky
  QT_QPA_PLATFORM                  xcb (X11) nebo wayland
  DISPLAY, WAYLAND_DISPLAY         displej, na kterém se okno otevře
  LC_ALL, LC_MESSAGES, LANG        jazyk této nápovědy (cs: česky)
Zvětšení, při kterém se okno nevejde na obrazovku, se sníží na největší celý
násobek, při kterém se vejde; je-li to 1, řekne to 10 sekund titulek okna.

Návratová hodnota: 0 po zavření okna, 1 když se okno nedá otevřít
(chybí displej), 2 při chybné volbě.
Podrobnosti: man velunor
)";

constexpr char EnglishUsage[] = R"(Usage: velunor [OPTION]
Teaching animation of the avalanche effect in a reverse-biased PN junction.

Options:
      --full-screen  open the main window in full screen (for a projector)
  -h, --help         print this help and exit
      --version      print the version and exit
Qt's options -platform NAME, -platformtheme NAME, -style NAME,
-display DISPLAY, -session ID and -reverse are passed on to Qt. Any other
option or argument is an error (exit status 2).

Keys:
  arrows, Page Up, Page Down  change the voltage by 3 V
  Home, End                   set 0 V, 9 V
  Tab, Space                  at 9 V, open "Detail"
  F11                         full screen on and off
  Escape                      leave full screen
  Alt+F4                      close the window
  P, Pause                    pause the animation, or resume it
  K, full stop                one step while paused
  Z                           speed: normal, ½×, ¼×

Environment:
  QT_SCALE_FACTOR                  enlarge the window by a whole factor,
                                   e.g. 2 for a projector
  QT_SCREEN_SCALE_FACTORS          a factor for each screen
  QT_FONT_DPI                      the screen's density (192 gives factor 2)
  QT_SCALE_FACTOR_ROUNDING_POLICY  when set, factors are not rounded to
                                   whole ones
  QT_QPA_PLATFORM                  xcb (X11) or wayland
  DISPLAY, WAYLAND_DISPLAY         the display to open the window on
  LC_ALL, LC_MESSAGES, LANG        the language of this help (cs: Czech)
A factor at which the window does not fit the screen is lowered to the
largest whole factor that fits; when that is 1, the window's title says so
for 10 seconds.

Exit status: 0 when the window is closed, 1 when it cannot be opened
(no display), 2 for a bad option.
More: man velunor
)";

// Writes `text` to `stream`; false when it could not be written whole.
bool write(std::FILE* stream, std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

}  // namespace

Language messageLanguage(const char* lcAll, const char* lcMessages, const char* lang)
{
    for (const char* locale : {lcAll, lcMessages, lang})
        if (locale && *locale)
            return isCzech(locale) ? Language::Czech : Language::English;
    return Language::English;
}

Language messageLanguage()
{
    return messageLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

CommandLine parseCommandLine(std::span<const char* const> arguments)
{
    CommandLine result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const auto error = [&](std::string text) { return CommandLine{CommandLine::Action::Error, std::move(text)}; };
        if (argument == "--help" || argument == "-h" || argument == "--version") {
            if (result.action == CommandLine::Action::Run)
                result.action = argument == "--version" ? CommandLine::Action::Version : CommandLine::Action::Help;
            continue;
        }
        if (argument == "--full-screen") {
            result.fullScreen = true;
            continue;
        }
        if (!argument.starts_with('-') || argument == "-" || argument == "--")
            return error("unexpected argument '" + std::string(argument) + "'");
        // Qt reads its options with one dash or two.
        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        if (name.starts_with("style=") && name.size() > 6)
            continue;
        if (std::ranges::find(QtOptionsAlone, name) != QtOptionsAlone.end())
            continue;
        if (std::ranges::find(QtOptionsWithValue, name) != QtOptionsWithValue.end()) {
            if (i + 1 == arguments.size())
                return error("option '" + std::string(argument) + "' needs a value");
            ++i;
            continue;
        }
        return error("unknown option '" + std::string(argument) + "'");
    }
    return result;
}

std::string usage(Language language)
{
    return language == Language::Czech ? CzechUsage : EnglishUsage;
}

const char* programVersion()
{
    return VELUNOR_VERSION;
}

std::optional<int> handleCommandLine(int argc, const char* const* argv, const char* program, CommandLine* run,
                                     std::FILE* out, std::FILE* errors)
{
    const CommandLine command = parseCommandLine(std::span(argv, static_cast<std::size_t>(argc)).subspan(1));
    std::string output;
    switch (command.action) {
    case CommandLine::Action::Run:
        if (run)
            *run = command;
        return std::nullopt;
    case CommandLine::Action::Error:
        std::fprintf(errors, "%s: %s (see '%s --help')\n", program, command.error.c_str(), program);
        return 2;
    case CommandLine::Action::Help:
        output = usage(messageLanguage());
        break;
    case CommandLine::Action::Version:
        output = std::string(program) + ' ' + programVersion() + '\n';
        break;
    }
    if (write(out, output))
        return 0;
    std::fprintf(errors, "%s: cannot write to standard output\n", program);
    return 1;
}

}  // namespace velunor

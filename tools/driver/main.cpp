// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// velunor-driver: plays a script against Velunor's two windows without a
// display and without real time, so that the same script always gives the
// same output. One command a line; blank lines and '#' lines are skipped.
//
//   key NAME [N]        N presses of Left, Right, Up, Down, PageUp, PageDown, Home or End on the voltage scroll bar
//   position N          the voltage scroll bar's thumb dragged to N (clamped to 0..3)
//   tick [N]            N ticks of every running main-window timer (the drift's, then the avalanche's)
//   detail open         what clicking "Detail" does, without waiting for the window to close
//   detail close        the detail window's close box
//   detail tick [N]     N ticks of the detail window's timer while it runs
//   back [N]            the last N ticks undone, main or close-up, whichever ran
//   jump                the close-up run on to the tick before the red arrow shows
//   labels on           the labels, the legend and the caption shown, as L does
//   labels off          and hidden again (as at the start)
//   lang CODE           every text in cs, en, sk or de from now on (Czech until then)
//   dump                the state of both windows, one line per control, then "end"
//   render main FILE    PNG of the main window's client area, 816 x 498 (816 x 612 with the labels on)
//   render detail FILE  PNG of the detail window's client area, 129 x 337, shown or not
//
// The labels are no part of the scene: `dump` reports the same with them on
// or off, and with them off every picture is as it would be without them. On,
// the main window's picture shows the band diagram's labels over it and the
// strip with the legend and the caption below it (the close-up's caption
// while the detail window is shown).
//
// While the detail window is shown the main window takes no input, as on the
// desktop: key, position and detail open change nothing; the timers go on.
//
// `back` goes to exactly the scene that stood before those ticks: `position
// 3`, `tick 7`, `back` gives the scene of `position 3`, `tick 6`. Each `tick`
// and `detail tick` counts, one per repetition, whether or not a timer ran;
// so does each step of `jump`. It goes back over the ticks since the last
// input that changed the scene (a new position, the detail window opened or
// closed), at most 1200 of them; asked for more, it is an error, and nothing
// goes back. `jump` runs the close-up in steps of 50 ms, as the program's
// step does while the detail window is shown: one tick of the detail
// window's timer, and the main window's timers on every third step, until
// the next detail tick would show the red arrow; from there, on to the next
// cycle's. With the detail window hidden it does nothing.
//
// The pictures are at scale factor 1: Qt's scaling variables in the
// environment (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI and the
// like) are ignored. The texts are Czech until `lang` chooses another
// language, whatever the locale (LANGUAGE, LC_ALL, LANG) or the language
// the program remembers: the same script gives the same bytes everywhere.
// `lang` changes the words alone (the read-out, "Detail", the titles, what
// screen readers tell), as the program's menu does: the scene and its time
// go on as they were.
//
//   velunor-driver < script
//
// Exits 0 at the end of the script; on a line that cannot be run (a picture
// or the scene report that cannot be written, a NUL byte in the line, a
// `back` beyond the history) it
// writes "error: LINE: MESSAGE" to standard error and exits 2 without running
// the rest; when the standard output cannot be flushed at the end it exits 2
// too. A closed standard input is an empty script. When Qt cannot start its
// platform (QT_QPA_PLATFORM names no plugin, say) it writes one line and
// exits 1.
#include "app/startup.h"
#include "common/display_scale.h"
#include "driver/desktop_host.h"
#include "core/script/script.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv)
{
    velunor::openStandardStreams();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pictures are at scale factor 1, whatever the desktop's settings.
    velunor::tools::clearDisplayScaling();
    const auto application = velunor::startApplication(argc, argv, "velunor-driver");
    if (QApplication::arguments().size() > 1) {
        std::cerr << "usage: velunor-driver < SCRIPT\n";
        return 2;
    }

    velunor::driver::DesktopHost host;
    const auto error = velunor::driver::runScript(std::cin, std::cout, host);
    std::cout.flush();
    if (error) {
        std::cerr << "error: " << error->line << ": " << error->message << '\n';
        return 2;
    }
    if (!std::cout) {
        std::cerr << "error: cannot write the standard output\n";
        return 2;
    }
    return 0;
}

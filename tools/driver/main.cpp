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
//   dump                the state of both windows, one line per control, then "end"
//   render main FILE    PNG of the main window's client area, 816 x 498
//   render detail FILE  PNG of the detail window's client area, 129 x 337, shown or not
//
// While the detail window is shown the main window takes no input, as on the
// desktop: key, position and detail open change nothing; the timers go on.
// The pictures are at scale factor 1: Qt's scaling variables in the
// environment (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI and the
// like) are ignored.
//
//   velunor-driver < script
//
// Exits 0 at the end of the script; on a line that cannot be run (a picture
// or the scene report that cannot be written, a NUL byte in the line) it
// writes "error: LINE: MESSAGE" to standard error and exits 2 without running
// the rest; when the standard output cannot be flushed at the end it exits 2
// too. A closed standard input is an empty script. When Qt cannot start its
// platform (QT_QPA_PLATFORM names no plugin, say) it writes one line and
// exits 1.
#include "app/startup.h"
#include "common/display_scale.h"
#include "driver/desktop_host.h"
#include "driver/script.h"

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

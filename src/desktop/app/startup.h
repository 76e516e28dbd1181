// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "app/display_scaling.h"

#include <QApplication>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Start-up shared by the program and the scene driver.
namespace velunor {

// Where the program is to open its windows, as Qt chooses it from the
// command line and the environment.
struct DisplayChoice {
    std::string platform;        // -platform's value, else QT_QPA_PLATFORM; empty: Qt's default
    std::string xDisplay;        // -display's value, else DISPLAY; empty: none named
    std::string waylandDisplay;  // WAYLAND_DISPLAY; empty: unset
};
// From the arguments (Qt's options -platform and -display, with one dash or
// two, the last of each counting as Qt reads them) and the variables
// QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY (nullptr: unset).
DisplayChoice displayChoice(std::span<const char* const> arguments, const char* platformVariable,
                            const char* displayVariable, const char* waylandVariable);

// The one line (without the program's name) saying that nothing names a
// display at all; nothing when something does (a display, or a platform
// chosen outright, which may need none).
std::optional<std::string> noDisplayAtAll(const DisplayChoice& choice);

// The one line saying why the platform plugin `plugin`, found, could not
// start: for X and Wayland, the display it tried.
std::string cannotStart(std::string_view plugin, const DisplayChoice& choice);

// Opens /dev/null, for reading only, on each of descriptors 0, 1 and 2 that
// is closed, so that nothing opened later (Qt's event descriptors, a file)
// takes its number and is read or written as a standard stream by mistake.
// Reading such a stream gives end of file at once; writing to it fails, as on
// the closed descriptor. Call it first in main(), before Qt opens anything.
void openStandardStreams();

// Creates the application object. When Qt cannot start its platform (no
// display, a display that cannot be opened, a platform plugin that is missing
// or misnamed), writes one line "PROGRAM: WHAT HAPPENED" to standard error and
// ends the process with status 1. Qt's own messages while it starts are held
// back and passed on once it has started.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv, const char* program);

// The program's start-up: the display scaling chosen before the application
// object exists (configureDisplayScaling), the application started, and, when
// the scale factor Qt applied leaves the main window no room on the screen
// (or is below 1), started once more at the largest whole factor that fits;
// what it fell back to then goes to `fallback`, where one is given.
std::unique_ptr<QApplication> startScaledApplication(int& argc, char** argv, const char* program,
                                                     std::optional<ScaleFallback>* fallback = nullptr);

}  // namespace velunor

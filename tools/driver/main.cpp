// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// velunor-driver: plays a script against Velunor's two windows without a
// display and without real time, so that the same script always gives the
// same output. Its commands, with their help, are the table in
// core/script/script_table.cpp; `velunor-driver --help` prints them and how a
// script runs.
//
//   velunor-driver < script
#include "app/startup.h"
#include "common/display_scale.h"
#include "core/script/script.h"
#include "core/script/script_table.h"
#include "driver/desktop_host.h"

#include <QApplication>

#include <iostream>
#include <string_view>

int main(int argc, char** argv)
{
    velunor::openStandardStreams();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pictures are at scale factor 1, whatever the desktop's settings.
    velunor::tools::clearDisplayScaling();
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::cout << velunor::driver::help() << std::flush;
        return std::cout ? 0 : 2;
    }
    const auto application = velunor::startApplication(argc, argv, "velunor-driver");
    if (QApplication::arguments().size() > 1) {
        std::cerr << "usage: velunor-driver < SCRIPT (velunor-driver --help lists the commands)\n";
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

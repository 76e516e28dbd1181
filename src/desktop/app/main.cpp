// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// Velunor: the avalanche effect in a reverse-biased PN junction.
#include "app/command_line.h"
#include "app/display_scaling.h"
#include "app/language_setting.h"
#include "app/program_icon.h"
#include "app/scale_notice.h"
#include "app/session.h"
#include "app/startup.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>

int main(int argc, char** argv)
{
    velunor::openStandardStreams();
    velunor::ignoreRelativeUserFolders();
    // --help and --version need no display; a bad option gets no window.
    velunor::CommandLine command;
    if (const std::optional<int> status = velunor::handleCommandLine(argc, argv, "velunor", &command))
        return *status;
    std::optional<velunor::ScaleFallback> fallback;
    const auto application = velunor::startScaledApplication(argc, argv, "velunor", &fallback);
    QApplication::setWindowIcon(velunor::desktop::programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("velunor"));

    // --lang, else the language last chosen in the menu, else the locale's.
    velunor::desktop::Session session(nullptr, velunor::startingLanguage(command.language));
    velunor::rememberLanguageChoices(session);
    velunor::showScaleNotice(session.mainWindow(), fallback, session.language());
    if (command.fullScreen)
        session.mainWindow().setFullScreen(true);
    session.mainWindow().show();
    velunor::keepFrameOnScreen(session.mainWindow());
    const int status = application->exec();
    // Qt 6.4's Wayland client can hang while it takes down its connection to
    // the compositor (its event thread waits for a read that never comes),
    // leaving the process behind after its window has closed. Nothing is left
    // to save or release that the system does not reclaim: leave at once.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// Velunor: the avalanche effect in a reverse-biased PN junction.
#include "app/session.h"
#include "app/startup.h"
#include "app/program_icon.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    velunor::openStandardStreams();
    const auto application = velunor::startScaledApplication(argc, argv, "velunor");
    QApplication::setWindowIcon(velunor::desktop::programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("velunor"));

    velunor::desktop::Session session;
    session.mainWindow().show();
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

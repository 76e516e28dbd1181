// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// Velunor: the avalanche effect in a reverse-biased PN junction.
#include "app/application.h"
#include "app/startup.h"
#include "artwork/program_icon.h"
#include "main_window/main_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    velunor::openStandardStreams();
    const auto application = velunor::startScaledApplication(argc, argv, "velunor");
    QApplication::setWindowIcon(velunor::programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("velunor"));

    velunor::Windows windows = velunor::createWindows();
    windows.form1->show();
    return application->exec();
}

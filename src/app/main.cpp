// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// Velunor: the avalanche effect in a reverse-biased PN junction.
#include "app/application.h"
#include "app/display_scaling.h"
#include "artwork/program_icon.h"
#include "main_window/main_window.h"

#include <QApplication>
#include <QList>
#include <utility>
#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt would abort; say what to do instead and leave quietly.
void reportMissingDisplay()
{
    std::fputs("velunor: no display to open a window on; run it in a desktop session, "
               "or as 'xvfb-run scripts/run'\n",
               stderr);
}

bool displayAvailable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Qt's messages while the application object connects to the display are
// held back: when it cannot connect, one line of ours says it all; when it
// can, they are passed on.
QList<std::pair<QtMsgType, QString>> startupMessages;

void holdStartupMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        reportMissingDisplay();
        std::_Exit(1);
    }
    startupMessages.append({type, message});
}

void passOnStartupMessages(QtMessageHandler handler)
{
    if (handler)
        for (const auto& [type, message] : std::as_const(startupMessages))
            handler(type, QMessageLogContext(), message);
    startupMessages.clear();
}

}  // namespace

int main(int argc, char** argv)
{
    if (!displayAvailable()) {
        reportMissingDisplay();
        return 1;
    }
    velunor::configureDisplayScaling();
    const QtMessageHandler previous = qInstallMessageHandler(holdStartupMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    passOnStartupMessages(previous);
    QApplication::setWindowIcon(velunor::programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("velunor"));

    velunor::Windows windows = velunor::createWindows();
    windows.form1->show();
    return application.exec();
}

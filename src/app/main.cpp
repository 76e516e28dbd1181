// Velunor: the avalanche effect in a reverse-biased PN junction.
#include "app/application.h"
#include "app/display_scaling.h"
#include "main_window/tform1.h"

#include <QApplication>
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

void exitOnFatalStartupMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        // A display that is named but cannot be reached ends up here.
        reportMissingDisplay();
        std::_Exit(1);
    }
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv)
{
    if (!displayAvailable()) {
        reportMissingDisplay();
        return 1;
    }
    velunor::configureDisplayScaling();
    const QtMessageHandler previous = qInstallMessageHandler(exitOnFatalStartupMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);

    velunor::Windows windows = velunor::createWindows();
    windows.form1->show();
    return application.exec();
}

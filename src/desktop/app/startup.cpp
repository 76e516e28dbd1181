// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "app/startup.h"

#include "app/display_scaling.h"
#include "core/main_window.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

namespace velunor {
namespace {

bool closed(int descriptor)
{
    return fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
}

// Qt's messages while the application object starts, held back.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> heldMessages;
const char* programName = "velunor";

// The quoted name in Qt's message `text` after `prefix`:
// 'Could not find the Qt platform plugin "nonsense" in ""' gives nonsense.
std::optional<QString> quotedNameAfter(const QString& text, const QString& prefix)
{
    if (!text.startsWith(prefix))
        return std::nullopt;
    const qsizetype start = prefix.size();
    const qsizetype end = text.indexOf(u'"', start);
    return end < 0 ? std::nullopt : std::optional(text.mid(start, end - start));
}

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// What a platform plugin that was found but could not start needed.
QString cannotStart(const QString& plugin)
{
    if (plugin == u"xcb") {
        const QString display = qEnvironmentVariable("DISPLAY");
        return display.isEmpty() ? QStringLiteral("no display: DISPLAY is unset")
                                 : QStringLiteral("cannot open the X display ") + quoted(display);
    }
    if (plugin.startsWith(u"wayland")) {
        const QString display = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
        return QStringLiteral("cannot open the Wayland display ") + quoted(display);
    }
    return QStringLiteral("the Qt platform plugin ") + quoted(plugin) + QStringLiteral(" cannot start");
}

// One line for why Qt could not start, from the messages it gave on the way.
QString whyQtCouldNotStart(const QString& fatal)
{
    QStringList reasons;
    QStringList missing;
    for (const HeldMessage& message : std::as_const(heldMessages)) {
        if (auto plugin = quotedNameAfter(message.text, QStringLiteral("Could not load the Qt platform plugin \"")))
            reasons.append(cannotStart(*plugin));
        else if (auto name = quotedNameAfter(message.text, QStringLiteral("Could not find the Qt platform plugin \"")))
            missing.append(quoted(*name));
    }
    if (!missing.isEmpty()) {
        QString line = QStringLiteral("no Qt platform plugin named ") + missing.join(QStringLiteral(", "))
                     + QStringLiteral(" (QT_QPA_PLATFORM)");
        const QString listed = QStringLiteral("Available platform plugins are: ");
        if (const qsizetype at = fatal.indexOf(listed); at >= 0) {
            QString available = fatal.mid(at + listed.size()).trimmed();
            if (available.endsWith(u'.'))
                available.chop(1);
            line += QStringLiteral("; available: ") + available;
        }
        reasons.append(line);
    }
    // Qt tries X after Wayland: an unset DISPLAY is then no news.
    if (reasons.size() > 1)
        reasons.removeAll(QStringLiteral("no display: DISPLAY is unset"));
    if (reasons.isEmpty())
        reasons.append(QStringLiteral("Qt cannot start: ") + fatal.section(u'\n', 0, 0));
    return reasons.join(QStringLiteral("; "));
}

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: %s\n", programName, qPrintable(whyQtCouldNotStart(text)));
        std::_Exit(1);
    }
    heldMessages.append({type, QByteArray(context.category), text});
}

void passOnHeldMessages(QtMessageHandler handler)
{
    if (handler)
        for (const HeldMessage& message : std::as_const(heldMessages))
            handler(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()),
                    message.text);
    heldMessages.clear();
}

// Without any display Qt would try one all the same and abort.
bool noDisplayAtAll()
{
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

void openStandardStreams()
{
    for (const int descriptor : {0, 1, 2}) {
        if (!closed(descriptor))
            continue;
        const int opened = open("/dev/null", O_RDONLY);
        if (opened >= 0 && opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
}

namespace {

// Qt refers to the arguments it was given while the application object
// lives: an application started a second time keeps its own copy of them.
struct Arguments {
    explicit Arguments(std::vector<char*> copy)
        : argv(std::move(copy))
        , argc(static_cast<int>(argv.size()) - 1)
    {
    }
    std::vector<char*> argv;  // ends with a null pointer
    int argc;
};

class ApplicationWithArguments : private Arguments, public QApplication {
public:
    explicit ApplicationWithArguments(std::vector<char*> arguments)
        : Arguments(std::move(arguments))
        , QApplication(Arguments::argc, Arguments::argv.data())
    {
    }
};

template <class Make>
std::unique_ptr<QApplication> start(const char* program, Make make)
{
    programName = program;
    if (noDisplayAtAll()) {
        std::fprintf(stderr, "%s: no display: DISPLAY and WAYLAND_DISPLAY are unset\n", program);
        std::exit(1);
    }
    const QtMessageHandler previous = qInstallMessageHandler(holdStartupMessage);
    std::unique_ptr<QApplication> application = make();
    qInstallMessageHandler(previous);
    passOnHeldMessages(previous);
    return application;
}

}  // namespace

std::unique_ptr<QApplication> startApplication(int& argc, char** argv, const char* program)
{
    return start(program, [&] { return std::make_unique<QApplication>(argc, argv); });
}

std::unique_ptr<QApplication> startScaledApplication(int& argc, char** argv, const char* program,
                                                     std::optional<ScaleFallback>* fallback)
{
    // Qt takes its own options out of the arguments; a second start gets
    // them as they were.
    std::vector<char*> asGiven(argv, argv + argc + 1);

    configureDisplayScaling();
    std::unique_ptr<QApplication> application = startApplication(argc, argv, program);
    const std::optional<ScaleFallback> limited = limitDisplayScaling(QSize(layoutSize(MainWindow::description()).width, layoutSize(MainWindow::description()).height));
    if (fallback)
        *fallback = limited;
    if (!limited)
        return application;
    application.reset();
    return start(program, [&] { return std::make_unique<ApplicationWithArguments>(std::move(asGiven)); });
}

}  // namespace velunor

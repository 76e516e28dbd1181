// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "app/startup.h"

#include "app/display_scaling.h"
#include "core/scene/main_window_scene.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <span>
#include <string>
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
// What the application being started was to open, for the line that says
// why it could not.
DisplayChoice startingOn;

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

// One line for why Qt could not start, from the messages it gave on the way.
QString whyQtCouldNotStart(const QString& fatal)
{
    QStringList reasons;
    QStringList missing;
    for (const HeldMessage& message : std::as_const(heldMessages)) {
        if (auto plugin = quotedNameAfter(message.text, QStringLiteral("Could not load the Qt platform plugin \"")))
            reasons.append(QString::fromStdString(cannotStart(plugin->toStdString(), startingOn)));
        else if (auto name = quotedNameAfter(message.text, QStringLiteral("Could not find the Qt platform plugin \"")))
            missing.append(quoted(*name));
    }
    if (!missing.isEmpty()) {
        QString line = QStringLiteral("no Qt platform plugin named ") + missing.join(QStringLiteral(", ")) +
                       QStringLiteral(" (QT_QPA_PLATFORM)");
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
        reasons.removeAll(QString::fromStdString(cannotStart("xcb", {})));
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
            handler(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()), message.text);
    heldMessages.clear();
}

std::string quoted(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

// A variable's value; empty when unset.
std::string valueOf(const char* variable)
{
    return variable ? variable : "";
}

}  // namespace

DisplayChoice displayChoice(std::span<const char* const> arguments, const char* platformVariable,
                            const char* displayVariable, const char* waylandVariable)
{
    DisplayChoice choice{valueOf(platformVariable), valueOf(displayVariable), valueOf(waylandVariable)};
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        std::string_view option = arguments[i];
        if (option.starts_with("--"))
            option.remove_prefix(1);
        if (option == "-platform")
            choice.platform = arguments[++i];
        else if (option == "-display")
            choice.xDisplay = arguments[++i];
    }
    return choice;
}

std::optional<std::string> noDisplayAtAll(const DisplayChoice& choice)
{
    if (!choice.platform.empty() || !choice.xDisplay.empty() || !choice.waylandDisplay.empty())
        return std::nullopt;
    return "no display: DISPLAY and WAYLAND_DISPLAY are unset";
}

std::string cannotStart(std::string_view plugin, const DisplayChoice& choice)
{
    if (plugin == "xcb")
        return choice.xDisplay.empty() ? "no display: DISPLAY is unset"
                                       : "cannot open the X display " + quoted(choice.xDisplay);
    if (plugin.starts_with("wayland"))
        return "cannot open the Wayland display " +
               quoted(choice.waylandDisplay.empty() ? "wayland-0" : choice.waylandDisplay);
    return "the Qt platform plugin " + quoted(plugin) + " cannot start";
}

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
    explicit Arguments(std::vector<char*> copy) : argv(std::move(copy)), argc(static_cast<int>(argv.size()) - 1) {}
    std::vector<char*> argv;  // ends with a null pointer
    int argc;
};

class ApplicationWithArguments : private Arguments, public QApplication {
public:
    explicit ApplicationWithArguments(std::vector<char*> arguments)
        : Arguments(std::move(arguments)), QApplication(Arguments::argc, Arguments::argv.data())
    {
    }
};

template <class Make>
std::unique_ptr<QApplication> start(const char* program, int argc, const char* const* argv, Make make)
{
    programName = program;
    startingOn = displayChoice(std::span(argv, static_cast<std::size_t>(argc)), std::getenv("QT_QPA_PLATFORM"),
                               std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    // Without any display Qt would try one all the same and abort.
    if (const std::optional<std::string> line = noDisplayAtAll(startingOn)) {
        std::fprintf(stderr, "%s: %s\n", program, line->c_str());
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
    return start(program, argc, argv, [&] { return std::make_unique<QApplication>(argc, argv); });
}

std::unique_ptr<QApplication> startScaledApplication(int& argc, char** argv, const char* program,
                                                     std::optional<ScaleFallback>* fallback)
{
    // Qt takes its own options out of the arguments; a second start gets
    // them as they were.
    std::vector<char*> asGiven(argv, argv + argc + 1);

    configureDisplayScaling();
    std::unique_ptr<QApplication> application = startApplication(argc, argv, program);
    const std::optional<ScaleFallback> limited = limitDisplayScaling(
        QSize(layoutSize(MainWindow::description()).width, layoutSize(MainWindow::description()).height));
    if (fallback)
        *fallback = limited;
    if (!limited)
        return application;
    application.reset();
    const int givenCount = static_cast<int>(asGiven.size()) - 1;
    const std::vector<char*> arguments = asGiven;
    return start(program, givenCount, arguments.data(),
                 [&] { return std::make_unique<ApplicationWithArguments>(std::move(asGiven)); });
}

}  // namespace velunor

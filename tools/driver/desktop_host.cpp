// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "driver/desktop_host.h"

#include "controls/keys.h"
#include "controls/queued_events.h"
#include "core/script/script.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <unistd.h>

namespace velunor::driver {
namespace {

using velunor::ScrollKey;

Qt::Key qtKey(ScrollKey key)
{
    return static_cast<Qt::Key>(controls::qtKey(keyOf(key)));
}

void sendKey(QWidget* receiver, QEvent::Type type, Qt::Key key)
{
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(receiver, &event);
}

// Writes `bytes` to the file named `file`, byte for byte as the name is given.
void writeFile(const std::string& file, const QByteArray& bytes)
{
    const auto failed = [&file](int error) {
        return ScriptError("cannot write '" + file + "': " + std::strerror(error));
    };
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
        throw failed(errno);
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t count = write(descriptor, bytes.constData() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            const int error = errno;
            close(descriptor);
            throw failed(error);
        }
        written += count;
    }
    if (close(descriptor) != 0 && errno != EINTR)
        throw failed(errno);
}

void renderClient(const velunor::controls::Form& window, const std::string& file)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!window.renderClient().save(&buffer, "PNG"))
        throw ScriptError("cannot write '" + file + "': the picture cannot be encoded");
    writeFile(file, png);
}

}  // namespace

DesktopHost::DesktopHost() : session_(std::make_unique<velunor::controls::HandTurnedTime>())
{
    // Start-up as the program does it, except that the event loop never
    // runs: the script drives the handlers, and the clock stands still.
    session_.mainWindow().show();
}

void DesktopHost::apply(const Command& command)
{
    velunor::desktop::MainWindowView& main = session_.mainWindow();
    // While the detail window is shown the main window takes no input: its
    // scroll bar cannot be moved and "Detail" cannot be clicked.
    const bool mainTakesInput = session_.scene().mainWindowTakesInput();
    switch (command.action) {
    case Action::PressKey:
        if (mainTakesInput) {
            sendKey(main.voltageSelector, QEvent::KeyPress, qtKey(command.key()));
            sendKey(main.voltageSelector, QEvent::KeyRelease, qtKey(command.key()));
        }
        return;
    case Action::SetPosition:
        // With tracking on (the default), moving the thumb sets the position
        // as it goes, clamped to the scroll bar's range.
        if (mainTakesInput)
            main.voltageSelector->setSliderPosition(command.argument);
        return;
    case Action::CloseDetail:
        // The close box: the close handler runs, then the window hides.
        if (session_.detailWindow().isVisible())
            session_.detailWindow().close();
        return;
    default: session_.apply(command); return;
    }
}

void DesktopHost::render(Output which, const std::string& file)
{
    if (which == Output::RenderMain)
        renderClient(session_.mainWindow(), file);
    else
        renderClient(session_.detailWindow(), file);
}

void DesktopHost::settle()
{
    // What the command left queued (a shown window's exposure, repaints,
    // layout, deferred deletions) is delivered, as the program's event loop
    // would before it waits again, so that nothing piles up over a long
    // script. No timer runs and no input is taken.
    velunor::controls::deliverQueuedEvents();
}

}  // namespace velunor::driver

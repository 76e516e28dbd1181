// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "driver/commands.h"

#include "controls/queued_events.h"
#include "detail_window/detail_window.h"
#include "driver/scene_report.h"
#include "driver/script.h"
#include "main_window/main_window.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <unistd.h>

namespace driver {
namespace {


// While a modal window is shown the main window takes no input: its scroll
// bar cannot be moved and "Detail" cannot be clicked. Timers go on.
bool mainWindowTakesInput()
{
    return QApplication::activeModalWidget() == nullptr;
}

void sendKey(QWidget* receiver, QEvent::Type type, Qt::Key key)
{
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(receiver, &event);
}

void pressKey(const Arguments& arguments, std::ostream&)
{
    for (int i = 0; i < arguments.count && mainWindowTakesInput(); ++i) {
        sendKey(Form1->ScrollBar1, QEvent::KeyPress, arguments.key);
        sendKey(Form1->ScrollBar1, QEvent::KeyRelease, arguments.key);
    }
}

void dragThumb(const Arguments& arguments, std::ostream&)
{
    // With tracking on (the default), moving the thumb sets the position
    // as it goes, clamped to the scroll bar's range.
    if (mainWindowTakesInput())
        Form1->ScrollBar1->setSliderPosition(arguments.integer);
}

void tickMain(const Arguments& arguments, std::ostream&)
{
    for (int i = 0; i < arguments.count; ++i)
        for (controls::Timer* timer : {Form1->Timer1, Form1->Timer3})
            if (timer->Enabled())
                timer->fire();
}

void openDetail(const Arguments&, std::ostream&)
{
    // Button1Click shows the window with ShowModal, which would wait here
    // until the window closes; the driver goes on with the script instead.
    if (mainWindowTakesInput() && Form1->Button1->Enabled())
        Form2->beginModal();
}

void closeDetail(const Arguments&, std::ostream&)
{
    // The close box: OnClose runs, then the window hides.
    if (Form2->isVisible())
        Form2->close();
}

void tickDetail(const Arguments& arguments, std::ostream&)
{
    for (int i = 0; i < arguments.count; ++i)
        if (Form2->Timer1->Enabled())
            Form2->Timer1->fire();
}

void dump(const Arguments&, std::ostream& output)
{
    writeSceneReport(output);
    output.flush();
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

// Paints the top-left `size` of a window's client area into a PNG, with the
// widgets' own painting code, whether the window is shown or not.
void renderClient(QWidget* client, QSize size, const std::string& file)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    client->render(&image, QPoint(), QRegion(QRect(QPoint(), size)));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw ScriptError("cannot write '" + file + "': the picture cannot be encoded");
    writeFile(file, png);
}

void renderMain(const Arguments& arguments, std::ostream&)
{
    renderClient(Form1->client(), controls::layoutSize(TForm1::description()), arguments.file);
}

void renderDetail(const Arguments& arguments, std::ostream&)
{
    renderClient(Form2->client(), controls::layoutSize(TForm2::description()), arguments.file);
}

}  // namespace

std::span<const Command> commands()
{
    using enum Parameter;
    static const Command table[] = {
        {"key", {Key, Count}, pressKey},
        {"position", {Integer}, dragThumb},
        {"tick", {Count}, tickMain},
        {"detail open", {}, openDetail},
        {"detail close", {}, closeDetail},
        {"detail tick", {Count}, tickDetail},
        {"dump", {}, dump},
        {"render main", {File}, renderMain},
        {"render detail", {File}, renderDetail},
    };
    return table;
}

std::span<const KeyName> keyNames()
{
    static constexpr KeyName names[] = {
        {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},   {"Up", Qt::Key_Up},     {"Down", Qt::Key_Down},
        {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown}, {"Home", Qt::Key_Home}, {"End", Qt::Key_End},
    };
    return names;
}

void finishCommand()
{
    controls::deliverQueuedEvents();
}

}  // namespace driver

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/image.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QScrollArea>
#include <functional>

class QAction;
class QEventLoop;

namespace velunor::controls {

class ComposedArea;

// A top-level window built from a description of its controls. The controls
// live in the form's client area, a white (or coloured) surface exactly as
// large as the controls reach; when the window is smaller, scroll bars bring
// the rest into reach. The window opens at its designed place.
class Form : public QScrollArea {
    Q_OBJECT
public:
    // `composed`: the client area's pixels, as the window's compositor keeps them.
    explicit Form(const Image& composed, QWidget* parent = nullptr);
    ~Form() override;

    // The client area, on which the form's direct children are placed.
    ComposedArea* client() const { return client_; }

    void setCaption(const QString& caption);
    // A state the title tells after the caption ("Velunor — pozastaveno"),
    // and screen readers with it; empty for none.
    void setState(const QString& state);
    // What a right click anywhere in the window offers.
    void setContextMenu(QList<QAction*> actions) { contextMenu_ = std::move(actions); }
    void setColour(const QColor& colour);
    // Outer top-left corner of the frame on the screen.
    void setDesignedPlace(int left, int top) { move(left, top); }
    // Sizes the client area; a form that cannot be resized is fixed to that
    // size.
    void setClientSize(QSize size);

    // The client area as the widgets paint it, whether the window is shown or
    // not: what the scene driver, the recorder and the tests take as the
    // window's picture.
    QImage renderClient() const;
    void setResizable(bool resizable);
    // Minimise box only, no maximise box.
    void setNoMaximise();

    // Shows the window modally: the other windows take no input until it
    // is hidden again. Timers go on firing.
    void beginModal();
    // Runs the event loop until the window is hidden.
    void waitUntilHidden();

    std::function<void()> OnClose;  // when the window is asked to close; it then hides

protected:
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ComposedArea* client_;
    bool resizable_ = true;
    QEventLoop* modalLoop_ = nullptr;
    QString caption_;
    QString state_;
    QList<QAction*> contextMenu_;
};

}  // namespace velunor::controls

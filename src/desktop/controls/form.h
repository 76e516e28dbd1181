// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QScrollArea>
#include <functional>

class QEventLoop;

namespace controls {

class Surface;

// A top-level window built from a description of its controls. The controls
// live in the form's client area, a white (or coloured) surface exactly as
// large as the controls reach; when the window is smaller, scroll bars bring
// the rest into reach. The window opens at its designed place.
class Form : public QScrollArea {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // The surface the form's direct children are placed on.
    Surface* client() const { return client_; }

    void setCaption(const QString& caption) { setWindowTitle(caption); }
    void setColour(const QColor& colour);
    // Outer top-left corner of the frame on the screen.
    void setDesignedPlace(int left, int top) { move(left, top); }
    // Sizes the client area to the right and bottom edges of the shown
    // controls; a form that cannot be resized is fixed to that size.
    void fitClientToControls();
    void setResizable(bool resizable);
    // Minimise box only, no maximise box.
    void setNoMaximise();

    // Shows the window modally and returns when it is hidden again. Timers go
    // on firing meanwhile; the other windows take no input.
    void ShowModal();
    // The first half of ShowModal: shows the window modally without waiting.
    void beginModal();

    std::function<void()> OnShow;   // each time the window is shown, before it is painted
    std::function<void()> OnClose;  // when the window is asked to close; it then hides

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Surface* client_;
    bool resizable_ = true;
    QEventLoop* modalLoop_ = nullptr;
};

}  // namespace controls

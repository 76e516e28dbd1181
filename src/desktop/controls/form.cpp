// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/form.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QEventLoop>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

#include "controls/composed_area.h"

namespace velunor::controls {

Form::Form(const Image& composed, QWidget* parent)
    : QScrollArea(parent)
    , client_(new ComposedArea(composed))
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setWidget(client_);
    setColour(Qt::white);
}

Form::~Form() = default;

void Form::setColour(const QColor& colour)
{
    colour_ = colour;
    for (QWidget* surface : {static_cast<QWidget*>(client_), viewport()}) {
        QPalette palette = surface->palette();
        palette.setColor(QPalette::Window, colour);
        surface->setPalette(palette);
    }
    // The client paints its own background; the viewport shows beside it.
    viewport()->setAutoFillBackground(true);
}

void Form::setCaption(const QString& caption)
{
    caption_ = caption;
    setState(state_);
}

void Form::setState(const QString& state)
{
    state_ = state;
    const QString title = state.isEmpty() ? caption_ : caption_ + QStringLiteral(" — ") + state;
    setWindowTitle(title);
    if (!accessibleName().isEmpty())
        setAccessibleName(title);
}

void Form::contextMenuEvent(QContextMenuEvent* event)
{
    if (contextMenu_.isEmpty()) {
        event->ignore();
        return;
    }
    QMenu::exec(contextMenu_, event->globalPos(), nullptr, this);
}

void Form::setClientSize(QSize size)
{
    clientSize_ = size;
    if (fullScreen_) {
        // The screen stays filled: the client area at the factor that now fits.
        const QScreen* shownOn = screen();
        const double factor = fullScreenFactor(size, shownOn ? shownOn->geometry().size() : this->size());
        if (factor != factor_) {
            factor_ = factor;
            scaleControls(factor);
        }
    }
    client_->setScale(factor_, size);
    const QSize shown = scaledRect(QRect(QPoint(), size), factor_).size();
    client_->setFixedSize(shown);
    if (fullScreen_)
        return;
    if (resizable_)
        resize(shown);
    else
        setFixedSize(shown);
}

void Form::setScale(double factor)
{
    if (factor == factor_)
        return;
    factor_ = factor;
    const QSize shown = scaledRect(QRect(QPoint(), clientSize_), factor).size();
    client_->setScale(factor, clientSize_);
    client_->setFixedSize(shown);
    scaleControls(factor);
    if (!resizable_)
        setFixedSize(shown);
}

double Form::fullScreenFactor(QSize client, QSize screen)
{
    if (client.isEmpty() || screen.isEmpty())
        return 1;
    return std::min(static_cast<double>(screen.width()) / client.width(),
                    static_cast<double>(screen.height()) / client.height());
}

void Form::setFullScreen(bool fullScreen)
{
    if (fullScreen == fullScreen_)
        return;
    fullScreen_ = fullScreen;
    if (fullScreen) {
        stateBefore_ = windowState() & ~(Qt::WindowFullScreen | Qt::WindowMinimized);
        clientSizeBefore_ = clientSize_;
        setAlignment(Qt::AlignCenter);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QPalette palette = viewport()->palette();
        palette.setColor(QPalette::Window, Qt::black);
        viewport()->setPalette(palette);
        if (const QScreen* shownOn = screen())
            setScale(fullScreenFactor(clientSize_, shownOn->geometry().size()));
        setWindowState(stateBefore_ | Qt::WindowFullScreen);
    } else {
        setScale(1);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setColour(colour_);
        setWindowState(stateBefore_);
        // A client area that changed its size in full screen (the labels'
        // strip) has the window follow it.
        if (clientSize_ != clientSizeBefore_ && resizable_ && !(stateBefore_ & Qt::WindowMaximized))
            resize(client_->size());
    }
}

void Form::resizeEvent(QResizeEvent* event)
{
    // The window manager makes the window as large as the screen some time
    // after it was asked to.
    if (fullScreen_)
        setScale(fullScreenFactor(clientSize_, event->size()));
    QScrollArea::resizeEvent(event);
}

QImage Form::renderClient() const
{
    QImage image(client_->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    client_->render(&image, QPoint(), QRegion(client_->rect()));
    return image;
}

void Form::setResizable(bool resizable)
{
    resizable_ = resizable;
    setClientSize(clientSize_);
}

void Form::setNoMaximise()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void Form::waitUntilHidden()
{
    if (isHidden())
        return;
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
}

void Form::beginModal()
{
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
}

void Form::hideEvent(QHideEvent* event)
{
    QScrollArea::hideEvent(event);
    if (isHidden() && modalLoop_)
        modalLoop_->quit();
}

void Form::closeEvent(QCloseEvent* event)
{
    if (OnClose)
        OnClose();
    event->accept();
}

}  // namespace velunor::controls

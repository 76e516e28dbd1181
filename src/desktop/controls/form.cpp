// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/form.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QEventLoop>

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
    client_->setFixedSize(size);
    if (resizable_)
        resize(size);
    else
        setFixedSize(size);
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
    setClientSize(client_->size());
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

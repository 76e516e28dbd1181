// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QShowEvent>

#include "controls/picture.h"
#include "controls/surface.h"

#include <algorithm>

namespace controls {

Form::Form(QWidget* parent)
    : QScrollArea(parent)
    , client_(new Surface)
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

void Form::fitClientToControls()
{
    int right = 0;
    int bottom = 0;
    auto reach = [&](const QRect& geometry) {
        right = std::max(right, geometry.right() + 1);
        bottom = std::max(bottom, geometry.bottom() + 1);
    };
    for (QWidget* child : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            reach(child->geometry());
    for (const Picture* picture : client_->pictures())
        if (picture->Visible())
            reach(picture->geometry());
    client_->setFixedSize(right, bottom);
    if (resizable_)
        resize(right, bottom);
    else
        setFixedSize(right, bottom);
}

void Form::setResizable(bool resizable)
{
    resizable_ = resizable;
    fitClientToControls();
}

void Form::setNoMaximise()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void Form::ShowModal()
{
    beginModal();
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

void Form::showEvent(QShowEvent* event)
{
    // Restoring a minimised window is no new showing.
    if (!event->spontaneous() && OnShow)
        OnShow();
    QScrollArea::showEvent(event);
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

}  // namespace controls

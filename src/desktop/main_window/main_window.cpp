// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "main_window/main_window.h"

#include <QAction>

namespace velunor::desktop {
namespace {

QWidget* standIn(QWidget* parent, const ControlProperties& shownAt)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QStringLiteral("Characteristic"));
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setGeometry(shownAt.left, shownAt.top, shownAt.width, shownAt.height);
    return widget;
}

}  // namespace

MainWindowView::MainWindowView(QWidget* parent)
    : WindowView(&MainWindowFont, parent)
    , bandPanel(widget(&MainWindow::bandPanel))
    , controlPanel(widget(&MainWindow::controlPanel))
    , circuitPanel(widget(&MainWindow::circuitPanel))
    , voltageReadout(widget(&MainWindow::voltageReadout))
    , letterP(widget(&MainWindow::letterP))
    , letterN(widget(&MainWindow::letterN))
    , voltageSelector(widget(&MainWindow::voltageSelector))
    , detailButton(widget(&MainWindow::detailButton))
    , characteristic(
          standIn(client(), propertiesOf(MainWindow::description(), element<&MainWindow::characteristicGraphs>(0))))
{
    setCaption(QStringLiteral("Velunor"));
    setDesignedPlace(74, 35);
    voltageSelector->setFocus();
    characteristicPlace_ = characteristic->geometry();

    fullScreen_ = new QAction(QStringLiteral("Celá obrazovka"), this);
    fullScreen_->setShortcut(Qt::Key_F11);
    fullScreen_->setCheckable(true);
    connect(fullScreen_, &QAction::triggered, this, [this] {
        toggleFullScreen();
        fullScreen_->setChecked(fullScreen());
    });
    addAction(fullScreen_);
    auto* leave = new QAction(this);
    leave->setShortcut(Qt::Key_Escape);
    connect(leave, &QAction::triggered, this, [this] {
        setFullScreen(false);
        fullScreen_->setChecked(false);
    });
    addAction(leave);
}

void MainWindowView::scaleControls(double factor)
{
    WindowView::scaleControls(factor);
    characteristic->setGeometry(controls::scaledRect(characteristicPlace_, factor));
}

}  // namespace velunor::desktop

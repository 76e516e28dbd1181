// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "main_window/main_window.h"

#include "controls/keys.h"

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
    : WindowView(&MainWindowFont, parent),
      bandPanel(widget(&MainWindow::bandPanel)),
      controlPanel(widget(&MainWindow::controlPanel)),
      circuitPanel(widget(&MainWindow::circuitPanel)),
      voltageReadout(widget(&MainWindow::voltageReadout)),
      letterP(widget(&MainWindow::letterP)),
      letterN(widget(&MainWindow::letterN)),
      voltageSelector(widget(&MainWindow::voltageSelector)),
      detailButton(widget(&MainWindow::detailButton)),
      characteristic(
          standIn(client(), propertiesOf(MainWindow::description(), element<&MainWindow::characteristicGraphs>(0)))),
      bandLabels(new BandLabelsView(client())),
      lessonStrip(new LessonStrip(client()))
{
    bandLabels->hide();
    lessonStrip->hide();
    setDesignedPlace(74, 35);
    voltageSelector->setFocus();
    characteristicPlace_ = characteristic->geometry();
    // In full screen with no margin for it, the state sign stands between
    // the letters P and N, above the bands, where no carrier ever goes.
    const QRect p(letterP->mapTo(client(), QPoint()), letterP->size());
    const QRect n(letterN->mapTo(client(), QPoint()), letterN->size());
    const int gap = p.height() / 4;
    setStateSignArea(QRect(QPoint(p.right() + 1 + gap, p.top()), QPoint(n.left() - 1 - gap, p.bottom())));

    fullScreen_ = new QAction(this);
    fullScreen_->setShortcuts(controls::shortcutsOf({Action::FullScreen}));
    fullScreen_->setCheckable(true);
    connect(fullScreen_, &QAction::triggered, this, [this] {
        toggleFullScreen();
        fullScreen_->setChecked(fullScreen());
    });
    addAction(fullScreen_);
    auto* leave = new QAction(this);
    leave->setShortcuts(controls::shortcutsOf({Action::LeaveFullScreen}));
    connect(leave, &QAction::triggered, this, [this] {
        setFullScreen(false);
        fullScreen_->setChecked(false);
    });
    addAction(leave);
    setLanguage(DefaultLanguage);
}

void MainWindowView::setLanguage(Language language)
{
    setCaption(QString::fromUtf8(text(language, Message::MainWindowTitle).data()));
    fullScreen_->setText(QString::fromUtf8(text(language, Message::FullScreen).data()));
}

void MainWindowView::setLabelsShown(bool shown)
{
    if (shown == labelsShown_)
        return;
    labelsShown_ = shown;
    bandLabels->setVisible(shown);
    lessonStrip->setVisible(shown);
    const Size client = mainWindowSize(shown);
    setClientSize({client.width, client.height});
}

void MainWindowView::scaleControls(double factor)
{
    WindowView::scaleControls(factor);
    characteristic->setGeometry(controls::scaledRect(characteristicPlace_, factor));
    bandLabels->setScale(factor);
    lessonStrip->setScaleFactor(factor);
}

}  // namespace velunor::desktop

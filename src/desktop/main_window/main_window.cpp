// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "main_window/main_window.h"

#include "controls/keys.h"
#include "core/guide/glossary.h"
#include "core/texts/lesson_texts.h"

#include <QAction>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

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

// A window manager's usual title bar and borders, for a window without one yet.
constexpr int UsualFrameHeight = 48;

QRect toQt(const Rect& rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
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
      lessonStrip(new LessonStrip(client())),
      guidePanel(new GuidePanel(client()))
{
    bandLabels->hide();
    lessonStrip->hide();
    guidePanel->hide();
    bandPanel->installEventFilter(this);
    lessonStrip->installEventFilter(this);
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
        if (!fullScreen() && OnEscape) {
            OnEscape();
            return;
        }
        setFullScreen(false);
        fullScreen_->setChecked(false);
    });
    addAction(leave);
    setLanguage(DefaultLanguage);
}

void MainWindowView::setLanguage(Language language)
{
    language_ = language;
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
    fitClient();
}

void MainWindowView::showGuide(bool shown)
{
    // Measured in the font and at the width it shows in, then at factor 1.
    guidePanel->setTextFont(lessonFont(factor_));
    const bool wasShown = !guidePanel->isHidden();
    guidePanel->setVisible(shown);
    // A keyboard goes on through the guide from Next; once it is gone, the
    // scroll bar takes the focus back.
    if (shown && !wasShown)
        guidePanel->next->setFocus();
    else if (!shown && wasShown)
        voltageSelector->setFocus();
    fitGuide();
}

void MainWindowView::fitGuide()
{
    watchScreen();
    const bool shown = !guidePanel->isHidden();
    const int width = static_cast<int>(std::lround(mainWindowSize(true).width * factor_));
    int height = 0;
    if (shown) {
        // All of its texts, where the screen has room for them; else the
        // window fills the screen's height and the texts scroll.
        const int whole = guidePanel->heightAt(width);
        const int room = roomForGuide();
        height = whole <= room ? static_cast<int>(std::ceil(whole / factor_))
                               : static_cast<int>(std::floor(std::max(room, guidePanel->leastHeight()) / factor_));
    }
    if (height == guideHeight_)
        return;
    guideHeight_ = height;
    fitting_ = true;
    fitClient();
    scaleControls(factor_);
    fitting_ = false;
    keepOnScreen();
}

void MainWindowView::keepOnScreen()
{
    // A window that grew past the bottom of the screen's free area moves up.
    const QScreen* shownOn = screen();
    if (!shownOn || !isVisible() || fullScreen() || isMaximized())
        return;
    const QRect available = shownOn->availableGeometry();
    const QRect frame = frameGeometry();
    if (frame.bottom() > available.bottom())
        move(frame.x(), std::max(available.top(), frame.y() - (frame.bottom() - available.bottom())));
}

int MainWindowView::roomForGuide() const
{
    const QScreen* shownOn = screen();
    if (!shownOn)
        return std::numeric_limits<int>::max();
    // In full screen the whole screen is the window's; else the area the
    // task bars leave, less the window's frame (its title bar).
    const bool whole = fullScreen();
    const int screenHeight = whole ? shownOn->geometry().height() : shownOn->availableGeometry().height();
    // (The frame a window manager reports, or a usual one before it has.)
    int frame = frameGeometry().height() - geometry().height();
    if (frame <= 0)
        frame = UsualFrameHeight;
    if (whole)
        frame = 0;
    const int above = static_cast<int>(std::ceil(mainWindowSize(labelsShown_).height * factor_));
    return screenHeight - frame - above;
}

void MainWindowView::watchScreen()
{
    QWindow* handle = windowHandle();
    if (!handle || watchedWindow_ == handle)
        return;
    watchedWindow_ = handle;
    const auto followScreen = [this](QScreen* shownOn) {
        disconnect(screenArea_);
        if (shownOn)
            screenArea_ = connect(shownOn, &QScreen::availableGeometryChanged, this, [this] { fitGuide(); });
        fitGuide();
    };
    connect(handle, &QWindow::screenChanged, this, followScreen);
    if (QScreen* shownOn = handle->screen())
        screenArea_ = connect(shownOn, &QScreen::availableGeometryChanged, this, [this] { fitGuide(); });
}

void MainWindowView::fitClient()
{
    const Size client = mainWindowSize(labelsShown_);
    setClientSize({client.width, client.height + guideHeight_});
}

bool MainWindowView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !labelsShown_)
        return WindowView::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QPoint at = static_cast<QWidget*>(watched)->mapTo(client(), help->pos());
    const auto over = [&](const Rect& box) { return controls::scaledRect(toQt(box), factor_).contains(at); };
    std::optional<glossary::Term> term;
    for (const BandLabel& label : velunor::bandLabels(bandLabels->step()))
        if (over(label.box))
            term = glossary::termOf(label.edge);
    if (over(depletionRegionMark(bandLabels->step()).name))
        term = glossary::termOf(Message::DepletionRegion);
    for (const LegendEntry& entry : stripLayout().legend)
        if (over(entry.nameBox) || over(entry.symbolBox))
            term = glossary::termOf(entry.symbol);
    if (!term) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    const glossary::Entry& entry = glossary::entry(*term);
    QToolTip::showText(help->globalPos(), glossaryTip(language_, entry.name, entry.definition),
                       static_cast<QWidget*>(watched));
    return true;
}

void MainWindowView::scaleControls(double factor)
{
    WindowView::scaleControls(factor);
    characteristic->setGeometry(controls::scaledRect(characteristicPlace_, factor));
    bandLabels->setScale(factor);
    lessonStrip->setScaleFactor(factor);
    factor_ = factor;
    const Size strip = mainWindowSize(true);
    guidePanel->setGeometry(controls::scaledRect(QRect(0, strip.height, strip.width, guideHeight_), factor));
    guidePanel->setTextFont(lessonFont(factor));
    // Its texts are measured anew at another scale.
    if (!fitting_ && !guidePanel->isHidden())
        fitGuide();
}

}  // namespace velunor::desktop

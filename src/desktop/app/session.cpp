// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "app/session.h"
#include "app/worksheet_saving.h"

#include "controls/accessible_controls.h"
#include "controls/keys.h"
#include "core/texts/lesson_texts.h"
#include "core/texts/scene_texts.h"
#include "detail_window/detail_window_accessibility.h"
#include "main_window/main_window_accessibility.h"

#include <QMenu>

namespace velunor::desktop {

Session::Session(std::unique_ptr<controls::TimeSource> time, Language language)
    : time_(time ? std::move(time) : std::make_unique<controls::EventLoopTime>()),
      clockRead_(time_->now()),
      main_(std::make_unique<MainWindowView>()),
      detail_(new DetailWindowView(main_.get()))
{
    lesson_.setLanguage(language);
    main_->setLanguage(language);
    detail_->setLanguage(language);
    controls::installAccessibleControls();
    const auto inUse = [this] { return this->language(); };
    describeForAccessibility(*main_, inUse);
    describeForAccessibility(*detail_, inUse);

    main_->voltageSelector->OnChange = [this] {
        // Showing the scene's position on the scroll bar asks for nothing.
        if (main_->voltageSelector->Position() != scene().main.voltageSelector.Position())
            apply(Command::setPosition(main_->voltageSelector->Position()));
    };
    main_->detailButton->OnClick = [this] { clickDetail(); };
    detail_->OnClose = [this] { apply({Action::CloseDetail}); };
    GuidePanel& panel = *main_->guidePanel;
    panel.OnBack = [this] { apply({Action::PreviousStop}); };
    panel.OnNext = [this] { apply({Action::NextStop}); };
    panel.OnLeave = [this] { apply({Action::LeaveGuide}); };
    panel.OnAnswer = [this](int number) { apply(Command::answer(number)); };
    main_->OnEscape = [this] {
        if (guideRuns())
            apply({Action::LeaveGuide});
    };
    time_->wake = [this] { timePassed(); };
    makeTimeControls();
    showScene();
}

unsigned Session::apply(const Command& command)
{
    if (!isTick(command.action))
        timePassed();
    const unsigned changes = lesson_.apply(command);
    if (changes & LanguageChanged)
        showNewLanguage();
    if (changes & (LabelsChanged | GuideChanged))
        showLabels();
    if (changes & (GuideChanged | LanguageChanged))
        showGuide();
    if (changes & TimeChanged)
        showTimeState();
    showScene();
    if (changes & GuideChanged)
        showDetailForGuide();
    else if (command.action == Action::OpenDetail && scene().detail.shown && !detail_->isVisible()) {
        placeDetail();
        if (guideRuns())
            detail_->show();
        else
            detail_->beginModal();
    }
    return changes;
}

void Session::showGuide()
{
    guide_->setEnabled(!guideRuns());
    if (const auto& walk = lesson_.guide())
        main_->guidePanel->showWalk(*walk, language());
    main_->showGuide(guideRuns());
}

void Session::showDetailForGuide()
{
    // While the guide runs, the close-up is one of its stops: the main
    // window, with the guide's panel, stays open to input. Without it the
    // detail window is modal, as ever. Its modality changes while hidden.
    const Qt::WindowModality modality = guideRuns() ? Qt::NonModal : Qt::ApplicationModal;
    if (!scene().detail.shown)
        return;
    if (detail_->isVisible() && detail_->windowModality() == modality)
        return;
    detail_->hide();
    placeDetail();
    if (guideRuns()) {
        detail_->setWindowModality(Qt::NonModal);
        detail_->show();
    } else {
        detail_->beginModal();
    }
}

void Session::showNewLanguage()
{
    const Language language = lesson_.language();
    main_->setLanguage(language);
    detail_->setLanguage(language);
    showLanguage();
    showTimeState();
    nameForAccessibility(*main_, language);
    nameForAccessibility(*detail_, language);
    // The windows' names and descriptions are the new language's now; while
    // the labels show, the captions describe the windows again.
    if (stripShown()) {
        captionsDescribe_ = false;
        showLessonTexts();
    }
}

Session::~Session() = default;

void Session::timePassed()
{
    // The lesson tells an ordinary late wake-up from a stall (see Lesson::pass).
    const controls::TimeSource::Milliseconds now = time_->now();
    lesson_.pass(now - clockRead_);
    clockRead_ = now;
    showScene();
}

void Session::showScene()
{
    // Nothing is due while paused or at 0 V: then no timer runs at all.
    time_->wakeIn(lesson_.untilNextTick());
    // What can be stepped back over changes with every tick.
    stepBack_->setEnabled(lesson_.canStepBack());
    main_->present(scene().main);
    detail_->present(scene().detail);
    showLessonTexts();
    if (!scene().detail.shown && detail_->isVisible())
        detail_->hide();
}

void Session::showLabels()
{
    labels_->setChecked(lesson_.labelsShown());
    main_->setLabelsShown(stripShown());
    showLessonTexts();
}

void Session::showLessonTexts()
{
    const auto describe = [](QWidget& window, const QString& description) {
        if (window.accessibleDescription() == description)
            return;
        window.setAccessibleDescription(description);
        controls::announceAccessibly(&window, QAccessible::DescriptionChanged);
    };
    if (!stripShown()) {
        if (captionsDescribe_) {
            describe(*main_, translated(Message::MainWindowDescription));
            describe(*detail_, translated(Message::DetailWindowDescription));
            captionsDescribe_ = false;
        }
        return;
    }
    captionsDescribe_ = true;
    const QString caption = QString::fromStdString(velunor::caption(language(), scene()));
    main_->bandLabels->showStep(scene().main.voltageSelector.Position(), language());
    main_->lessonStrip->showTexts(caption, language());
    describe(*main_, caption);
    describe(*detail_, translated(Message::CaptionCloseUp));
}

void Session::placeDetail()
{
    // Over a main window in full screen, the detail window is enlarged by the
    // same factor and centred over it; otherwise it opens as designed.
    if (main_->fullScreen()) {
        detail_->setScale(main_->scale());
        QRect client(QPoint(), detail_->size());
        client.moveCenter(main_->geometry().center());
        detail_->setGeometry(client);
        detailMoved_ = true;
    } else {
        detail_->setScale(1);
        if (detailMoved_)
            detail_->moveToDesignedPlace();
        detailMoved_ = false;
    }
}

void Session::clickDetail()
{
    apply({Action::OpenDetail});
    // While the guide runs, the detail window is not modal (see apply).
    if (detail_->isVisible() && !guideRuns())
        detail_->waitUntilHidden();
}

QString Session::stateText() const
{
    return QString::fromStdString(timeState(language(), playback().paused(), playback().speed()));
}

QString Session::translated(Message message) const
{
    return QString::fromUtf8(text(language(), message).data());
}

void Session::makeTimeControls()
{
    // The keys work in both windows, whichever control has the focus; the
    // context menu on either window lists the actions with their keys.
    // Each asks its command; its keys are the command's in the core's table.
    auto make = [this](const QString& text, Command command) {
        auto* action = new QAction(text, main_.get());
        action->setShortcuts(controls::shortcutsOf(command));
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, main_.get(), [this, command] { apply(command); });
        return action;
    };
    pause_ = make(translated(pauseControl(false)), {Action::TogglePause});
    step_ = make(translated(Message::Step), {Action::Step});
    stepBack_ = make(translated(Message::StepBack), {Action::StepBack});
    jump_ = make(translated(Message::JumpToImpact), {Action::JumpToImpact});
    cycleSpeed_ = make(translated(Message::CycleSpeed), {Action::CycleSpeed});
    labels_ = make(translated(Message::Labels), {Action::ToggleLabels});
    labels_->setCheckable(true);
    worksheet_ = makeWorksheetAction(main_.get(), [this] { return language(); });
    guide_ = make(translated(Message::Guide), {Action::StartGuide});
    // Esc in the detail window leaves the guide too, while it runs.
    auto* leaveGuide = new QAction(main_.get());
    leaveGuide->setShortcuts(controls::shortcutsOf({Action::LeaveFullScreen}));
    QObject::connect(leaveGuide, &QAction::triggered, main_.get(), [this] {
        if (guideRuns())
            apply({Action::LeaveGuide});
    });
    detail_->addAction(leaveGuide);

    auto* speeds = new QActionGroup(main_.get());
    for (const Speed speed : {Speed::Normal, Speed::Half, Speed::Quarter}) {
        QAction* action = make(translated(speedChoice(speed)), Command::setSpeed(speed));
        action->setCheckable(true);
        speeds->addAction(action);
        speeds_.at(static_cast<std::size_t>(speed)) = action;
    }

    // Its name tells the speed ("Rychlost: ½×"), to the eye and to screen readers.
    speedMenu_ = new QMenu(main_.get());
    speedMenu_->addActions(speeds->actions());
    speedMenu_->addSeparator();
    speedMenu_->addAction(cycleSpeed_);
    for (controls::Form* window : {static_cast<controls::Form*>(main_.get()), static_cast<controls::Form*>(detail_)})
        window->addActions({pause_, step_, stepBack_, cycleSpeed_, labels_, guide_});
    // The jump is the close-up's: its key works in the detail window alone.
    detail_->addAction(jump_);
    makeLanguageMenu();
    const auto separator = [this] {
        auto* action = new QAction(main_.get());
        action->setSeparator(true);
        return action;
    };
    main_->setContextMenu({pause_, step_, stepBack_, speedMenu_->menuAction(), separator(), labels_, guide_, worksheet_,
                           main_->fullScreenAction(), separator(), languageMenu_->menuAction()});
    detail_->setContextMenu({pause_, step_, stepBack_, jump_, speedMenu_->menuAction(), separator(), labels_, guide_,
                             separator(), languageMenu_->menuAction()});
    showTimeState();
}

void Session::makeLanguageMenu()
{
    // Each language under its own name, whatever the language in use, under
    // a title that is the same in every language.
    languageMenu_ = new QMenu(translated(Message::LanguageMenu), main_.get());
    auto* group = new QActionGroup(main_.get());
    for (const Language language : Languages) {
        auto* action = new QAction(QString::fromUtf8(text(language, Message::LanguageName).data()), main_.get());
        action->setCheckable(true);
        QObject::connect(action, &QAction::triggered, main_.get(), [this, language] {
            apply(Command::setLanguage(language));
            if (languageChosen)
                languageChosen(language);
        });
        group->addAction(action);
        languages_.at(static_cast<std::size_t>(language)) = action;
    }
    languageMenu_->addActions(group->actions());
    showLanguage();
}

void Session::showLanguage()
{
    step_->setText(translated(Message::Step));
    stepBack_->setText(translated(Message::StepBack));
    jump_->setText(translated(Message::JumpToImpact));
    cycleSpeed_->setText(translated(Message::CycleSpeed));
    labels_->setText(translated(Message::Labels));
    worksheet_->setText(translated(Message::SaveWorksheet));
    guide_->setText(translated(Message::Guide));
    for (const Speed speed : {Speed::Normal, Speed::Half, Speed::Quarter})
        speedAction(speed).setText(translated(speedChoice(speed)));
    languageMenu_->setTitle(translated(Message::LanguageMenu));
    languageAction(language()).setChecked(true);
}

void Session::showTimeState()
{
    pause_->setText(translated(pauseControl(playback().paused())));
    speedAction(playback().speed()).setChecked(true);
    const QString speed = translated(speedNamed(playback().speed()));
    speedMenu_->setTitle(speed);
    speedMenu_->setAccessibleName(speed);
    const QString state = stateText();
    main_->setState(state);
    // The detail window's title has room for signs only: "Detail ‖ ½×".
    detail_->setState(state,
                      QString::fromStdString(shortTimeState(language(), playback().paused(), playback().speed())));
}

}  // namespace velunor::desktop

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "controls/time_source.h"
#include "core/texts/texts.h"
#include "core/time/lesson.h"
#include "detail_window/detail_window.h"
#include "main_window/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <array>
#include <functional>
#include <memory>

namespace velunor::desktop {

// The program on the desktop: the lesson (the scene and its playback), the
// time source that hands it real time, and the two windows that show it. The main window is created first, then the
// detail window, hidden, as a dialog of the main window (Qt makes it the main
// window's transient: WM_TRANSIENT_FOR on X11, the xdg parent on Wayland, so
// that the desktop keeps it above the main window, also when one of them is
// minimised and brought back). Input from the windows' controls reaches the
// scene through the calls below; after each, the windows show what changed.
class Session {
public:
    // On the event loop's clock unless given another, in `language`.
    explicit Session(std::unique_ptr<controls::TimeSource> time = nullptr, Language language = DefaultLanguage);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const Lesson& lesson() const { return lesson_; }
    const Scene& scene() const { return lesson_.scene(); }
    MainWindowView& mainWindow() { return *main_; }
    DetailWindowView& detailWindow() { return *detail_; }
    controls::TimeSource& time() { return *time_; }
    // The language of every text the windows show and speak (the lesson's).
    Language language() const { return lesson_.language(); }
    // Called when the user chooses a language in the windows' menu "Jazyk /
    // Language" (after the change), to remember it; not for other changes.
    std::function<void(Language)> languageChosen;

    // What the user or a tool asks (see core/input/commands.h): the real
    // time gone by is handed over first (not before the driver's ticks),
    // then the lesson applies it, and the windows show what changed. Says
    // what may have changed (Change flags).
    //
    // The windows' controls and keys end here: the scroll bar's position,
    // "Detail" (which shows the detail window modally, over a main window in
    // full screen enlarged by the main window's factor and centred over it;
    // this returns at once), the detail window's close box, and the
    // teacher's hold on time (see Playback): pause and resume, one step
    // forward or back (pausing first), the speed, and with the detail window
    // shown the jump to the tick before the red arrow (see
    // Lesson::jumpToImpact). Both windows offer them on their keys (see
    // core/input/key_bindings.h) and in their context menu, and their titles
    // tell the state; in full screen the main window shows it in large
    // letters. The step back is disabled while there is no tick to go back
    // to; the jump is the detail window's alone.
    //
    // The labels, the legend and the caption (see core/lesson_texts.h): off
    // at first; L in either window, or the entry in either context menu,
    // turns them on and off. While they are on, the main window shows them
    // and grows by the strip below its picture, and the caption is its
    // description for screen readers (the close-up's the detail window's).
    // The close-up's caption shows in the main window's strip, beside the
    // detail window.
    //
    // The guide: G in either window, or "Guide" in either context menu,
    // starts it; it shows in a panel under the strip (which shows while the
    // guide runs, whatever the labels), and Esc or its Leave button leaves
    // it. A stop at the close-up shows the detail window, and while the
    // guide runs the detail window leaves the main window open to input, so
    // that the guide's panel stays in reach.
    //
    // A new language: every text in it from now on, the titles, the
    // read-out and "Detail", the menus, what screen readers tell. The scene
    // and its time go on as they were.
    unsigned apply(const Command& command);
    // "Detail" clicked: the detail window shows modally, and this returns
    // once it is closed.
    void clickDetail();

    const Playback& playback() const { return lesson_.playback(); }
    bool labelsShown() const { return lesson_.labelsShown(); }
    bool guideRuns() const { return lesson_.guide().has_value(); }

    // The actions the windows offer for it, for their context menu.
    QAction& pauseAction() { return *pause_; }
    QAction& stepAction() { return *step_; }
    QAction& stepBackAction() { return *stepBack_; }
    QAction& speedAction(Speed speed) { return *speeds_.at(static_cast<std::size_t>(speed)); }
    QAction& cycleSpeedAction() { return *cycleSpeed_; }
    QAction& labelsAction() { return *labels_; }
    QAction& worksheetAction() { return *worksheet_; }
    // "Guide" (G): starts the guide (see core/guide/guide_tour.h).
    QAction& guideAction() { return *guide_; }
    // The language menu's entry for `language`, checked for the one in use.
    QAction& languageAction(Language language) { return *languages_.at(static_cast<std::size_t>(language)); }
    QMenu& languageMenu() { return *languageMenu_; }

    // What the windows' titles add to their names: "pozastaveno", "rychlost ½×".
    QString stateText() const;

private:
    void timePassed();
    void showScene();
    void makeTimeControls();
    void makeLanguageMenu();
    void showTimeState();
    void showLessonTexts();
    void showLanguage();
    void showNewLanguage();
    void showLabels();
    void showGuide();
    void showDetailForGuide();
    bool stripShown() const { return lesson_.labelsShown() || guideRuns(); }
    void placeDetail();
    QString translated(Message message) const;

    Lesson lesson_;
    std::unique_ptr<controls::TimeSource> time_;
    controls::TimeSource::Milliseconds clockRead_ = 0;
    std::unique_ptr<MainWindowView> main_;
    DetailWindowView* detail_;  // a child of the main window
    QAction* pause_ = nullptr;
    QAction* step_ = nullptr;
    QAction* stepBack_ = nullptr;
    QAction* jump_ = nullptr;
    QAction* cycleSpeed_ = nullptr;
    QMenu* speedMenu_ = nullptr;  // its title tells the speed
    std::array<QAction*, 3> speeds_{};
    QAction* labels_ = nullptr;
    QAction* worksheet_ = nullptr;   // "Save worksheet…"
    QAction* guide_ = nullptr;
    bool captionsDescribe_ = false;  // the windows' descriptions are the captions
    std::array<QAction*, Languages.size()> languages_{};
    QMenu* languageMenu_ = nullptr;
    bool detailMoved_ = false;  // from its designed place, over the main window in full screen
};

}  // namespace velunor::desktop

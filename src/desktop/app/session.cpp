// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "app/session.h"

#include "controls/accessible_controls.h"
#include "detail_window/detail_window_accessibility.h"
#include "main_window/main_window_accessibility.h"

namespace velunor::desktop {

Session::Session(std::unique_ptr<controls::TimeSource> time)
    : time_(time ? std::move(time) : std::make_unique<controls::EventLoopTime>())
    , clock_(scene_)
    , clockRead_(time_->now())
    , main_(std::make_unique<MainWindowView>())
    , detail_(new DetailWindowView(main_.get()))
{
    detail_->setWindowFlags((detail_->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    controls::installAccessibleControls();
    describeForAccessibility(*main_);
    describeForAccessibility(*detail_);

    main_->ScrollBar1->OnChange = [this] {
        // Showing the scene's position on the scroll bar asks for nothing.
        if (main_->ScrollBar1->Position() != scene_.main.ScrollBar1.Position())
            setPosition(main_->ScrollBar1->Position());
    };
    main_->Button1->OnClick = [this] { clickDetail(); };
    detail_->OnClose = [this] { closeDetail(); };
    time_->wake = [this] { timePassed(); };
    showScene();
}

Session::~Session() = default;

void Session::timePassed()
{
    const controls::TimeSource::Milliseconds now = time_->now();
    const controls::TimeSource::Milliseconds elapsed = now - clockRead_;
    clockRead_ = now;
    const auto until = clock_.untilNextTick();
    const auto shortest = clock_.shortestInterval();
    if (until && shortest && elapsed > *until + *shortest) {
        // Time in which no tick could run (a busy or suspended machine): the
        // ticks due first run, the missed ones after them do not.
        clock_.advance(scene_, *until);
        clock_.skip(elapsed - *until);
    } else {
        clock_.advance(scene_, elapsed);
    }
    showScene();
}

void Session::showScene()
{
    clock_.follow(scene_);
    time_->wakeIn(clock_.untilNextTick());
    main_->present(scene_.main);
    detail_->present(scene_.detail);
    if (!scene_.detail.shown && detail_->isVisible())
        detail_->hide();
}

void Session::setPosition(int position)
{
    timePassed();
    scene_.setPosition(position);
    showScene();
}

void Session::openDetail()
{
    timePassed();
    scene_.Button1Click();
    showScene();
    if (scene_.detail.shown && !detail_->isVisible()) {
        placeDetail();
        detail_->beginModal();
    }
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
    openDetail();
    if (detail_->isVisible())
        detail_->waitUntilHidden();
}

void Session::closeDetail()
{
    timePassed();
    scene_.closeDetail();
    showScene();
}

void Session::fireMainTimers()
{
    scene_.fireMainTimers();
    showScene();
}

void Session::fireDetailTimer()
{
    scene_.fireDetailTimer();
    showScene();
}

}  // namespace velunor::desktop

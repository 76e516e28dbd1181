// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/time/lesson.h"

namespace velunor {
namespace {

// The close-up's cycle is 110 ticks: a jump finds its impact within two
// cycles' steps even when the main window's ticks fall between the close-up's.
constexpr int MostStepsToImpact = 4 * 110;

// The next close-up tick shows the first sign of the impact, which none
// shows now.
bool impactNext(const DetailWindow& detail)
{
    if (detail.impactShown())
        return false;
    DetailWindow next = detail;
    next.advanceCloseUp();
    return next.impactShown();
}

// How many close-up ticks past the jump's stop a guide's stop stands: the
// second shows the red arrow over the new pair; the fourteenth the new
// electron on the conduction-band edge and the hole climbing, well apart.
int ticksPastJump(guide::CloseUpPoint point)
{
    switch (point) {
    case guide::CloseUpPoint::AtImpact: return 2;
    case guide::CloseUpPoint::AfterImpact: return 14;
    default: return 0;
    }
}

constexpr unsigned Everything = SceneChanged | TimeChanged | LabelsChanged | GuideChanged;

}  // namespace

template <class Input>
void Lesson::input(Input run)
{
    const Scene before = scene_;
    run();
    playback_.follow(scene_);
    if (scene_ == before)
        return;
    // No step back crosses it: the ticks before it are forgotten, and the
    // next ones start from the scene and clock as it leaves them.
    history_.clear();
    inputClock_ = playback_.clock();
}

void Lesson::beforeTick()
{
    history_.start(scene_, inputClock_);
}

void Lesson::afterTick()
{
    history_.record(scene_, playback_.clock());
}

void Lesson::restore(const TickHistory::State& state)
{
    const Language language = scene_.language();
    scene_ = state.scene;
    scene_.setLanguage(language);
    playback_.restore(state.clock);
}

unsigned Lesson::apply(const Command& command)
{
    if (!valid(command))
        return Nothing;
    switch (command.action) {
    case Action::SetPosition: setPosition(command.argument); return SceneChanged;
    case Action::PressKey: pressKey(command.key()); return SceneChanged;
    case Action::OpenDetail: openDetail(); return SceneChanged;
    case Action::CloseDetail: closeDetail(); return SceneChanged;
    case Action::TogglePause: togglePause(); return TimeChanged;
    case Action::Step: step(); return TimeChanged | SceneChanged;
    // With nothing to go back to, or no close-up to jump in, nothing at all.
    case Action::StepBack: return stepBack() ? TimeChanged | SceneChanged : Nothing;
    case Action::JumpToImpact:
        if (!scene_.detail.shown)
            return Nothing;
        jumpToImpact();
        return TimeChanged | SceneChanged;
    case Action::SetSpeed: setSpeed(command.speed()); return TimeChanged;
    case Action::CycleSpeed: cycleSpeed(); return TimeChanged;
    case Action::ShowLabels: labelsShown_ = command.argument != 0; return LabelsChanged;
    case Action::ToggleLabels: labelsShown_ = !labelsShown_; return LabelsChanged;
    case Action::SetLanguage: setLanguage(command.language()); return LanguageChanged;
    case Action::FullScreen:
    case Action::LeaveFullScreen: return FrontEndsOwn;
    case Action::FireMainTimers: fireMainTimers(); return SceneChanged;
    case Action::FireDetailTimer: fireDetailTimer(); return SceneChanged;
    case Action::GoBack: return goBack(command.argument) ? SceneChanged : Nothing;
    case Action::StartGuide: return startGuide() ? Everything : Nothing;
    case Action::LeaveGuide: return leaveGuide() ? Everything : Nothing;
    case Action::NextStop: return nextStop() ? GuideChanged | SceneChanged | TimeChanged : Nothing;
    case Action::PreviousStop: return previousStop() ? GuideChanged | SceneChanged | TimeChanged : Nothing;
    case Action::AnswerGuide: return answerGuide(command.argument) ? GuideChanged : Nothing;
    }
    return Nothing;
}

void Lesson::setPosition(int position)
{
    input([&] { scene_.setPosition(position); });
}

void Lesson::pressKey(ScrollKey key)
{
    input([&] { scene_.pressKey(key); });
}

void Lesson::openDetail()
{
    input([this] { scene_.openDetail(); });
}

void Lesson::closeDetail()
{
    input([this] { scene_.closeDetail(); });
}

void Lesson::fireMainTimers()
{
    beforeTick();
    scene_.fireMainTimers();
    playback_.follow(scene_);
    afterTick();
}

void Lesson::fireDetailTimer()
{
    beforeTick();
    scene_.fireDetailTimer();
    playback_.follow(scene_);
    afterTick();
}

void Lesson::togglePause()
{
    playback_.togglePause();
}

bool Lesson::step()
{
    playback_.setPaused(true);
    if (history_.ticksForward() > 0) {
        restore(history_.move(1));
        return true;
    }
    if (!playback_.shortestInterval())
        return false;
    beforeTick();
    playback_.step(scene_);
    afterTick();
    return true;
}

void Lesson::setSpeed(Speed speed)
{
    playback_.setSpeed(speed);
}

void Lesson::cycleSpeed()
{
    playback_.cycleSpeed();
}

bool Lesson::stepBack()
{
    if (!canStepBack())
        return false;
    playback_.setPaused(true);
    return goBack(1);
}

bool Lesson::goBack(int ticks)
{
    if (ticks < 1 || ticks > history_.ticksBack())
        return false;
    restore(history_.move(-ticks));
    return true;
}

bool Lesson::jumpToImpact()
{
    if (!scene_.detail.shown)
        return false;
    playback_.setPaused(true);
    bool moved = false;
    for (int i = 0; i < MostStepsToImpact && step(); ++i) {
        moved = true;
        if (impactNext(scene_.detail))
            break;
    }
    return moved;
}

bool Lesson::startGuide()
{
    if (guide_)
        return false;
    beforeGuide_ = Kept{scene_, playback_, history_, inputClock_, labelsShown_};
    guide_.emplace();
    setStopScene();
    return true;
}

bool Lesson::leaveGuide()
{
    if (!guide_)
        return false;
    const Language language = scene_.language();
    scene_ = beforeGuide_->scene;
    scene_.setLanguage(language);
    playback_ = beforeGuide_->playback;
    history_ = beforeGuide_->history;
    inputClock_ = beforeGuide_->inputClock;
    labelsShown_ = beforeGuide_->labelsShown;
    guide_.reset();
    beforeGuide_.reset();
    return true;
}

bool Lesson::nextStop()
{
    if (!guide_ || !guide_->next())
        return false;
    setStopScene();
    return true;
}

bool Lesson::previousStop()
{
    if (!guide_ || !guide_->back())
        return false;
    setStopScene();
    return true;
}

bool Lesson::answerGuide(int number)
{
    return guide_ && guide_->answer(number);
}

// The stop's scene, set by the inputs a user would give: the close-up
// closed, the voltage, the close-up opened afresh and run to its point.
// Each close-up stop so shows the same moment however it is reached.
void Lesson::setStopScene()
{
    const guide::Setting& setting = guide_->current().setting;
    closeDetail();
    setPosition(setting.position);
    if (setting.closeUp) {
        openDetail();
        if (setting.point != guide::CloseUpPoint::None) {
            jumpToImpact();
            for (int i = 0; i < ticksPastJump(setting.point); ++i)
                step();
        }
    }
    playback_.setPaused(setting.paused);
}

void Lesson::pass(Milliseconds real)
{
    const auto until = playback_.untilNextTick();
    const auto shortest = playback_.shortestInterval();
    if (until && shortest && real > *until + *shortest) {
        // One round of ticks, then the time skipped: one tick to go back.
        beforeTick();
        playback_.passStalled(scene_, real);
        afterTick();
        return;
    }
    // Moment by moment, each kept for going back; as one span of time it
    // would run the same ticks in the same order.
    for (auto next = until; next && *next <= real; next = playback_.untilNextTick()) {
        beforeTick();
        playback_.pass(scene_, *next);
        afterTick();
        real -= *next;
    }
    playback_.pass(scene_, real);
}

}  // namespace velunor

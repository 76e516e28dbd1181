// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/lesson.h"

namespace velunor {

// Every input below runs the scene first and only then lets the playback follow it, because follow
// reads the timers from the scene as the input left them.
void Lesson::setPosition(int position)
{
    scene_.setPosition(position);
    playback_.follow(scene_);
}

void Lesson::pressKey(ScrollKey key)
{
    scene_.pressKey(key);
    playback_.follow(scene_);
}

void Lesson::openDetail()
{
    scene_.openDetail();
    playback_.follow(scene_);
}

void Lesson::closeDetail()
{
    scene_.closeDetail();
    playback_.follow(scene_);
}

void Lesson::fireMainTimers()
{
    scene_.fireMainTimers();
    playback_.follow(scene_);
}

void Lesson::fireDetailTimer()
{
    scene_.fireDetailTimer();
    playback_.follow(scene_);
}

// Pause and speed change the playback alone; the scene's timers are untouched, so no follow is
// needed.
void Lesson::togglePause()
{
    playback_.togglePause();
}

bool Lesson::step()
{
    return playback_.step(scene_);
}

void Lesson::setSpeed(Speed speed)
{
    playback_.setSpeed(speed);
}

void Lesson::cycleSpeed()
{
    playback_.cycleSpeed();
}

// With the next tick due in 100 ms and a shortest interval of 150 ms, a 300 ms report exceeds 250
// and goes to passStalled, while 240 ms runs every due tick. Paused, or with no timer running,
// either value is empty and pass runs.
void Lesson::pass(Milliseconds real)
{
    const auto until = playback_.untilNextTick();
    const auto shortest = playback_.shortestInterval();
    if (until && shortest && real > *until + *shortest)
        playback_.passStalled(scene_, real);
    else
        playback_.pass(scene_, real);
}

}  // namespace velunor

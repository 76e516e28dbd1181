// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/texts/texts.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

// The guide: a tour of the lesson in stops that a student walks with Next
// and Back. Each stop sets the scene (the voltage, the close-up and where in
// its cycle, paused or running), says in a few sentences what to watch, and
// may ask one question whose answers each explain why they are right or
// wrong. The tour is one table for every front-end; its words are messages
// like every other text. The walk through it (where the student is, what
// they answered) is GuideWalk; the lesson holds it (Lesson::guide()).
namespace velunor::guide {

// Where in the close-up's cycle a stop stands: the tick before the first
// sign of the impact (as the jump stops), the impact itself (the red arrow
// and the new pair at their creation point), or a moment after it (the new
// electron on the conduction-band edge, the hole climbing the valence-band
// edge).
enum class CloseUpPoint { None, BeforeImpact, AtImpact, AfterImpact };

// The scene a stop sets.
struct Setting {
    int position = 0;  // the voltage scroll bar: 0 to 3, 3 V a step
    bool closeUp = false;
    CloseUpPoint point = CloseUpPoint::None;  // with the close-up only
    bool paused = false;
};

inline constexpr std::size_t MostAnswers = 4;
inline constexpr std::size_t MostStops = 16;

struct Answer {
    Message text;
    Message feedback;  // why it is right or wrong
    bool right = false;
};

struct Question {
    Message text;
    std::array<Answer, MostAnswers> answers;
    int count = 0;  // the answers in use: 3 or 4

    constexpr std::span<const Answer> used() const { return {answers.data(), static_cast<std::size_t>(count)}; }
};

struct Stop {
    std::string_view id;  // stays the same in every language: "at-6v", "close-up-impact"
    Message title;
    Message watch;  // what to watch, two or three sentences
    Setting setting;
    bool asks = false;  // whether it asks `question`
    Question question{};
};

// Every stop, in the order of the tour; the last is the summary.
std::span<const Stop> stops();
// How many stops ask a question.
int questionCount();
// The stop's index with this id, or -1.
int stopIndex(std::string_view id);

// The summary's result, "Right at the first try: %1$d of %2$d."
inline constexpr Message ResultMessage = Message::GuideResult;

}  // namespace velunor::guide

namespace velunor {

// A student's walk through the guide: a plain value.
class GuideWalk {
public:
    // What became of one stop's question.
    struct Answers {
        unsigned tried = 0;  // the answers tried, bit n for answer n (0-based)
        int chosen = -1;     // the answer last chosen (0-based), whose feedback shows; -1 for none yet
        bool firstTryRight = false;
    };

    int stop() const { return stop_; }
    const guide::Stop& current() const { return guide::stops()[static_cast<std::size_t>(stop_)]; }
    bool atFirst() const { return stop_ == 0; }
    bool atLast() const { return stop_ + 1 == static_cast<int>(guide::stops().size()); }
    // Whether the student has reached the summary.
    bool finished() const { return finished_; }
    const Answers& answers(int stop) const { return answers_.at(static_cast<std::size_t>(stop)); }
    const Answers& answers() const { return answers(stop_); }
    // Whether the answer last chosen at this stop is right (false with none).
    bool chosenRight() const;

    // Moves one stop on or back; says whether it moved.
    bool next();
    bool back();
    // Answer `number` (1-based) to the current stop's question. Any answer
    // may be tried again, or another; only the first counts for the result.
    // Says whether it was taken (a stop with a question, an answer it has).
    bool answer(int number);

    // Right at the first try, of the questions the tour asks.
    int rightAtFirstTry() const;
    int questionsAnswered() const;

    friend bool operator==(const GuideWalk&, const GuideWalk&) = default;

private:
    int stop_ = 0;
    bool finished_ = false;
    std::array<Answers, guide::MostStops> answers_{};
};

}  // namespace velunor

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/guide/guide_tour.h"

#include <algorithm>

namespace velunor::guide {
namespace {

using M = Message;

// A right answer row with its feedback.
constexpr Answer right(Message text, Message feedback)
{
    return {text, feedback, true};
}
// A wrong answer row with its feedback.
constexpr Answer wrong(Message text, Message feedback)
{
    return {text, feedback, false};
}
// Fills three answers, leaves the fourth slot default and sets count to 3, so used() and
// GuideWalk::answer see only three.
constexpr Question ask(Message text, Answer a, Answer b, Answer c)
{
    return {text, {a, b, c, {}}, 3};
}

// A main-window scene at this scroll-bar position, with no close-up.
constexpr Setting at(int position, bool paused = false)
{
    return {position, false, CloseUpPoint::None, paused};
}
// A close-up scene, always at position 3 and always paused, so the picture holds still at the
// given point of the cycle.
constexpr Setting closeUp(CloseUpPoint point)
{
    return {3, true, point, true};
}

// clang-format off
constexpr Stop Tour[] = {
    {"equilibrium", M::GuideEquilibriumTitle, M::GuideEquilibriumWatch, at(0)},
    {"reverse-3v", M::GuideReverse3VTitle, M::GuideReverse3VWatch, at(1), true,
     ask(M::GuideReverse3VQuestion,
         right(M::GuideReverse3VAnswer1, M::GuideReverse3VFeedback1),
         wrong(M::GuideReverse3VAnswer2, M::GuideReverse3VFeedback2),
         wrong(M::GuideReverse3VAnswer3, M::GuideReverse3VFeedback3))},
    {"reverse-6v", M::GuideReverse6VTitle, M::GuideReverse6VWatch, at(2), true,
     ask(M::GuideReverse6VQuestion,
         wrong(M::GuideReverse6VAnswer1, M::GuideReverse6VFeedback1),
         right(M::GuideReverse6VAnswer2, M::GuideReverse6VFeedback2),
         wrong(M::GuideReverse6VAnswer3, M::GuideReverse6VFeedback3))},
    {"knee", M::GuideKneeTitle, M::GuideKneeWatch, at(3), true,
     ask(M::GuideKneeQuestion,
         wrong(M::GuideKneeAnswer1, M::GuideKneeFeedback1),
         right(M::GuideKneeAnswer2, M::GuideKneeFeedback2),
         wrong(M::GuideKneeAnswer3, M::GuideKneeFeedback3))},
    {"avalanche", M::GuideAvalancheTitle, M::GuideAvalancheWatch, at(3), true,
     ask(M::GuideAvalancheQuestion,
         wrong(M::GuideAvalancheAnswer1, M::GuideAvalancheFeedback1),
         wrong(M::GuideAvalancheAnswer2, M::GuideAvalancheFeedback2),
         right(M::GuideAvalancheAnswer3, M::GuideAvalancheFeedback3))},
    {"close-up-before", M::GuideBeforeImpactTitle, M::GuideBeforeImpactWatch, closeUp(CloseUpPoint::BeforeImpact)},
    {"close-up-impact", M::GuideImpactTitle, M::GuideImpactWatch, closeUp(CloseUpPoint::AtImpact), true,
     ask(M::GuideImpactQuestion,
         wrong(M::GuideImpactAnswer1, M::GuideImpactFeedback1),
         wrong(M::GuideImpactAnswer2, M::GuideImpactFeedback2),
         right(M::GuideImpactAnswer3, M::GuideImpactFeedback3))},
    {"close-up-after", M::GuideAfterImpactTitle, M::GuideAfterImpactWatch, closeUp(CloseUpPoint::AfterImpact), true,
     ask(M::GuideAfterImpactQuestion,
         right(M::GuideAfterImpactAnswer1, M::GuideAfterImpactFeedback1),
         wrong(M::GuideAfterImpactAnswer2, M::GuideAfterImpactFeedback2),
         wrong(M::GuideAfterImpactAnswer3, M::GuideAfterImpactFeedback3))},
    {"summary", M::GuideSummaryTitle, M::GuideSummaryWatch, at(3)},
};
// clang-format on
static_assert(std::size(Tour) <= MostStops);

}  // namespace

// The span views the namespace-scope table, so it stays valid for the whole run.
std::span<const Stop> stops()
{
    return Tour;
}

// Counts the stops whose asks flag is set; with the table above that is 6 of the 9 stops.
int questionCount()
{
    return static_cast<int>(std::count_if(std::begin(Tour), std::end(Tour), [](const Stop& s) { return s.asks; }));
}

// A linear search on the exact id; "knee" gives 3, and an unknown id gives -1.
int stopIndex(std::string_view id)
{
    for (std::size_t i = 0; i < std::size(Tour); ++i)
        if (Tour[i].id == id)
            return static_cast<int>(i);
    return -1;
}

}  // namespace velunor::guide

namespace velunor {

// False at a stop without a question and before any answer (chosen is -1); otherwise it reads the
// right flag of the chosen row.
bool GuideWalk::chosenRight() const
{
    const Answers& a = answers();
    return current().asks && a.chosen >= 0 && current().question.answers.at(static_cast<std::size_t>(a.chosen)).right;
}

// Refuses at the summary. Arriving there sets finished_, and back() never clears it, so finished()
// stays true after stepping back.
bool GuideWalk::next()
{
    if (atLast())
        return false;
    ++stop_;
    if (atLast())
        finished_ = true;
    return true;
}

// Refuses at the first stop; otherwise moves one stop back without touching any answers.
bool GuideWalk::back()
{
    if (atFirst())
        return false;
    --stop_;
    return true;
}

// Rejects a stop without a question and a number beyond that stop's count, so 4 is refused where
// only three answers are used.
bool GuideWalk::answer(int number)
{
    const guide::Stop& stop = current();
    if (!stop.asks || number < 1 || number > stop.question.count)
        return false;
    const int chosen = number - 1;
    // Records are kept per stop index, so leaving a stop and coming back keeps what was tried
    // there.
    Answers& a = answers_.at(static_cast<std::size_t>(stop_));
    // Only the first answer at a stop sets firstTryRight. Later answers only add bits and move
    // chosen: wrong answer 1, then right answer 2, gives tried 0b11, chosen 1 and firstTryRight
    // false.
    if (a.tried == 0)
        a.firstTryRight = stop.question.answers.at(static_cast<std::size_t>(chosen)).right;
    a.tried |= 1u << chosen;
    a.chosen = chosen;
    return true;
}

// Counts over all MostStops slots. Slots of stops without a question, or past the tour's end, keep
// firstTryRight false, so they add nothing.
int GuideWalk::rightAtFirstTry() const
{
    return static_cast<int>(
        std::count_if(answers_.begin(), answers_.end(), [](const Answers& a) { return a.firstTryRight; }));
}

// Counts the stops where at least one answer was tried, whether it was right or wrong.
int GuideWalk::questionsAnswered() const
{
    return static_cast<int>(
        std::count_if(answers_.begin(), answers_.end(), [](const Answers& a) { return a.tried != 0; }));
}

}  // namespace velunor

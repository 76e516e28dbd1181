// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The guide and the glossary on the core: the tour's table holds together
// and speaks every language; walking it sets each stop's scene, answers are
// scored at their first try, time works inside a stop, and leaving gives the
// lesson back. The jump stops before the close-up shows anything of the
// impact, as its composed pixels show.
#include <gtest/gtest.h>

#include "core/guide/glossary.h"
#include "core/guide/guide_tour.h"
#include "core/layout/layout.h"
#include "core/pictures/artwork/palette.h"
#include "core/pictures/compositor.h"
#include "core/texts/lesson_texts.h"
#include "core/time/lesson.h"

#include <set>
#include <string>
#include <vector>

namespace {

using namespace velunor;
using guide::CloseUpPoint;

std::vector<Message> textsOf(const guide::Stop& stop)
{
    std::vector<Message> texts{stop.title, stop.watch};
    if (stop.asks) {
        texts.push_back(stop.question.text);
        for (const guide::Answer& answer : stop.question.used()) {
            texts.push_back(answer.text);
            texts.push_back(answer.feedback);
        }
    }
    return texts;
}

TEST(GuideTable, HoldsTogether)
{
    const auto stops = guide::stops();
    ASSERT_GE(stops.size(), 2u);
    std::set<std::string_view> ids;
    std::set<int> positions;
    std::set<CloseUpPoint> points;
    int questions = 0;
    for (const guide::Stop& stop : stops) {
        SCOPED_TRACE(std::string(stop.id));
        EXPECT_TRUE(ids.insert(stop.id).second) << "ids are unique";
        EXPECT_EQ(guide::stopIndex(stop.id), static_cast<int>(&stop - stops.data()));
        const guide::Setting& s = stop.setting;
        EXPECT_GE(s.position, 0);
        EXPECT_LE(s.position, 3);
        EXPECT_TRUE(!s.closeUp || s.position == 3) << "the close-up opens at 9 V only";
        EXPECT_TRUE(s.closeUp || s.point == CloseUpPoint::None);
        positions.insert(s.position);
        points.insert(s.point);
        if (!stop.asks)
            continue;
        ++questions;
        EXPECT_GE(stop.question.count, 3);
        EXPECT_LE(stop.question.count, static_cast<int>(guide::MostAnswers));
        int right = 0;
        for (const guide::Answer& answer : stop.question.used())
            right += answer.right ? 1 : 0;
        EXPECT_EQ(right, 1) << "exactly one right answer";
    }
    EXPECT_EQ(positions, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(points, (std::set<CloseUpPoint>{CloseUpPoint::None, CloseUpPoint::BeforeImpact, CloseUpPoint::AtImpact,
                                              CloseUpPoint::AfterImpact}));
    EXPECT_EQ(questions, guide::questionCount());
    EXPECT_GE(questions, 4);
    EXPECT_EQ(stops.back().id, "summary");
    EXPECT_FALSE(stops.back().asks);
    EXPECT_EQ(guide::stopIndex("nowhere"), -1);
}

// Every word of the guide and the glossary is translated, and no two texts of
// the guide are the same message.
TEST(GuideTable, EveryTextInEveryLanguage)
{
    std::vector<Message> texts{Message::Guide,      Message::GuideLeave,     Message::GuideNext,
                               Message::GuideBack,  Message::GuideStopCount, Message::GuideRight,
                               Message::GuideWrong, guide::ResultMessage,    Message::Glossary};
    std::set<Message> seen;
    for (const guide::Stop& stop : guide::stops())
        for (Message m : textsOf(stop)) {
            EXPECT_TRUE(seen.insert(m).second) << messageName(m) << " twice";
            texts.push_back(m);
        }
    for (const glossary::Entry& entry : glossary::entries()) {
        texts.push_back(entry.name);
        texts.push_back(entry.definition);
    }
    for (Language language : Languages)
        for (Message m : texts)
            EXPECT_TRUE(translated(language, m)) << languageCode(language) << " " << messageName(m);
    EXPECT_EQ(text(Language::Czech, guide::ResultMessage, {"4", "6"}), "Správně napoprvé: 4 z 6.");
}

// The scene a stop sets, told by what the scene shows.
void expectScene(const Lesson& lesson)
{
    const guide::Stop& stop = lesson.guide()->current();
    SCOPED_TRACE(std::string(stop.id));
    const Scene& scene = lesson.scene();
    const DetailWindow& detail = scene.detail;
    EXPECT_EQ(scene.main.voltageSelector.Position(), stop.setting.position);
    EXPECT_EQ(detail.shown, stop.setting.closeUp);
    EXPECT_EQ(lesson.playback().paused(), stop.setting.paused);
    switch (stop.setting.point) {
    case CloseUpPoint::None: break;
    case CloseUpPoint::BeforeImpact: {
        EXPECT_FALSE(detail.impactShown());
        DetailWindow next = detail;
        next.advanceCloseUp();
        EXPECT_TRUE(next.impactShown()) << "the next tick shows the impact";
        break;
    }
    case CloseUpPoint::AtImpact:
        EXPECT_TRUE(detail.closeUpWithArrow.Visible());
        EXPECT_EQ(detail.hole.pos(), (Point{114, 232})) << "the new pair at its creation point";
        break;
    case CloseUpPoint::AfterImpact:
        EXPECT_FALSE(detail.impactShown());
        EXPECT_LT(detail.hole.Left(), 114) << "the hole climbs";
        EXPECT_GT(detail.newElectron.Left(), 124) << "the new electron runs down the conduction-band edge";
        EXPECT_GE(detail.primaryElectron.Left() - detail.newElectron.Left(), 12);
        break;
    }
}

TEST(GuideWalk, NextAndBackSetEachStopsScene)
{
    Lesson lesson;
    EXPECT_FALSE(lesson.guide());
    EXPECT_EQ(lesson.apply({Action::StartGuide}), SceneChanged | TimeChanged | LabelsChanged | GuideChanged);
    ASSERT_TRUE(lesson.guide());
    EXPECT_EQ(lesson.apply({Action::StartGuide}), Nothing) << "it runs already";
    EXPECT_EQ(lesson.apply({Action::PreviousStop}), Nothing) << "nothing before the first stop";
    const int stops = static_cast<int>(guide::stops().size());
    std::vector<Scene> scenes;
    for (int stop = 0; stop < stops; ++stop) {
        ASSERT_EQ(lesson.guide()->stop(), stop);
        expectScene(lesson);
        EXPECT_EQ(lesson.guide()->finished(), stop == stops - 1);
        scenes.push_back(lesson.scene());
        if (stop + 1 < stops) {
            EXPECT_EQ(lesson.apply({Action::NextStop}), GuideChanged | SceneChanged | TimeChanged);
        }
    }
    EXPECT_EQ(lesson.apply({Action::NextStop}), Nothing) << "nothing after the last";
    // Back again: the close-up stops show the very moment they showed.
    for (int stop = stops - 2; stop >= 0; --stop) {
        ASSERT_TRUE(lesson.previousStop());
        expectScene(lesson);
        if (guide::stops()[static_cast<std::size_t>(stop)].setting.closeUp) {
            EXPECT_TRUE(lesson.scene().detail == scenes[static_cast<std::size_t>(stop)].detail);
        }
    }
    EXPECT_TRUE(lesson.guide()->finished()) << "the summary, once reached, stays reached";
}

// Answers: feedback for the one chosen last, any may be tried again, and the
// result counts the first tries alone.
TEST(GuideWalk, AnswersAreScoredAtTheirFirstTry)
{
    Lesson lesson;
    lesson.startGuide();
    EXPECT_EQ(lesson.apply(Command::answer(1)), Nothing) << "the first stop asks nothing";
    int right = 0;
    int asked = 0;
    for (int stop = 0; stop < static_cast<int>(guide::stops().size()); ++stop, lesson.nextStop()) {
        const guide::Stop& current = lesson.guide()->current();
        if (!current.asks)
            continue;
        SCOPED_TRACE(std::string(current.id));
        int rightNumber = 0;
        for (int n = 1; n <= current.question.count; ++n)
            if (current.question.answers.at(static_cast<std::size_t>(n - 1)).right)
                rightNumber = n;
        const int wrongNumber = rightNumber == 1 ? 2 : 1;
        EXPECT_EQ(lesson.apply(Command::answer(current.question.count + 1)), Nothing);
        EXPECT_EQ(lesson.guide()->answers().chosen, -1);
        // Every other question wrong at first, then right; the others right at once.
        const bool wrongFirst = asked % 2 == 1;
        ++asked;
        if (wrongFirst) {
            EXPECT_EQ(lesson.apply(Command::answer(wrongNumber)), GuideChanged);
            EXPECT_FALSE(lesson.guide()->chosenRight());
        } else {
            ++right;
        }
        EXPECT_EQ(lesson.apply(Command::answer(rightNumber)), GuideChanged);
        EXPECT_TRUE(lesson.guide()->chosenRight());
        EXPECT_EQ(lesson.guide()->answers().firstTryRight, !wrongFirst);
        // Tried again after the right one: the feedback follows, the score does not.
        lesson.answerGuide(wrongNumber);
        EXPECT_FALSE(lesson.guide()->chosenRight());
        EXPECT_EQ(lesson.guide()->answers().chosen, wrongNumber - 1);
        EXPECT_EQ(lesson.guide()->answers().tried, (1u << (rightNumber - 1)) | (1u << (wrongNumber - 1)));
        EXPECT_EQ(lesson.guide()->rightAtFirstTry(), right);
    }
    EXPECT_EQ(asked, guide::questionCount());
    EXPECT_EQ(lesson.guide()->questionsAnswered(), asked);
    // Going back keeps what was answered.
    lesson.previousStop();
    lesson.previousStop();
    EXPECT_EQ(lesson.guide()->rightAtFirstTry(), right);
}

// Leaving gives back the lesson as the guide found it: the scene, its time
// and history, paused or not, the speed, the labels; the language of now.
TEST(GuideWalk, LeavingGivesTheLessonBack)
{
    Lesson lesson;
    lesson.setPosition(2);
    lesson.pass(1000);
    lesson.setSpeed(Speed::Half);
    lesson.togglePause();
    lesson.step();
    lesson.apply(Command::showLabels(true));
    const Lesson before = lesson;

    lesson.startGuide();
    for (int i = 0; i < 6; ++i)
        lesson.nextStop();
    lesson.apply({Action::ToggleLabels});
    lesson.apply(Command::setSpeed(Speed::Quarter));
    lesson.step();
    lesson.apply(Command::setLanguage(Language::German));
    ASSERT_FALSE(lesson.scene() == before.scene());

    EXPECT_EQ(lesson.apply({Action::LeaveGuide}), SceneChanged | TimeChanged | LabelsChanged | GuideChanged);
    EXPECT_FALSE(lesson.guide());
    EXPECT_EQ(lesson.language(), Language::German) << "the language stays";
    Scene expected = before.scene();
    expected.setLanguage(Language::German);
    EXPECT_TRUE(lesson.scene() == expected);
    EXPECT_TRUE(lesson.playback().paused());
    EXPECT_EQ(lesson.playback().speed(), Speed::Half);
    EXPECT_TRUE(lesson.labelsShown());
    EXPECT_EQ(lesson.ticksBack(), before.ticksBack());
    EXPECT_EQ(lesson.untilNextTick(), before.untilNextTick());
    EXPECT_EQ(lesson.apply({Action::LeaveGuide}), Nothing);
    // And the lesson goes on as it would have: its history too.
    Lesson untouched = before;
    untouched.setLanguage(Language::German);
    ASSERT_TRUE(lesson.stepBack());
    ASSERT_TRUE(untouched.stepBack());
    EXPECT_EQ(lesson.scene().main, untouched.scene().main);
}

// Inside a stop the time controls work as ever; Next sets the next stop's
// scene whatever was done inside this one.
TEST(GuideWalk, TimeWorksInsideAStop)
{
    Lesson lesson;
    lesson.startGuide();
    lesson.nextStop();  // 3 V, running
    ASSERT_FALSE(lesson.playback().paused());
    const Scene atStop = lesson.scene();
    for (int i = 0; i < 4; ++i)
        lesson.pass(150);
    EXPECT_FALSE(lesson.scene() == atStop) << "the drift runs";
    ASSERT_TRUE(lesson.goBack(4));
    EXPECT_TRUE(lesson.scene() == atStop);
    lesson.togglePause();
    EXPECT_TRUE(lesson.playback().paused());
    EXPECT_TRUE(lesson.step());
    EXPECT_TRUE(lesson.stepBack());
    EXPECT_TRUE(lesson.scene() == atStop);
    lesson.setPosition(0);  // a voltage of the student's own

    while (lesson.guide()->current().setting.point != CloseUpPoint::BeforeImpact)
        ASSERT_TRUE(lesson.nextStop());
    const Scene before = lesson.scene();
    ASSERT_TRUE(lesson.step());
    EXPECT_TRUE(lesson.scene().detail.impactShown()) << "one step on: the impact begins";
    ASSERT_TRUE(lesson.stepBack());
    EXPECT_TRUE(lesson.scene() == before);
    ASSERT_TRUE(lesson.jumpToImpact());
    EXPECT_FALSE(lesson.scene().detail.impactShown()) << "the jump works in a stop: the next cycle's";
}

// ---- The jump, in pixels ---------------------------------------------------------

struct Counts {
    int hole = 0;   // the hole sprite's blue
    int arrow = 0;  // the arrow's red
};

Counts closeUpPixels(const Scene& scene)
{
    constexpr Rgb White = artwork::colour::White;
    const SystemColours colours{White, White, White, White};
    const Size size = layoutSize(DetailWindow::description());
    std::vector<Layer> layers;
    layersOf(scene.detail, DetailWindow::description(), size, colours, layers);
    Compositor compositor(size, colours);
    compositor.compose(layers);
    const Image& picture = compositor.image();
    Counts counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Rgb pixel = picture.pixel(x, y);
            counts.hole += pixel == artwork::colour::Blue ? 1 : 0;
            counts.arrow += pixel == artwork::colour::Red ? 1 : 0;
        }
    return counts;
}

// The jump's stop shows neither the new pair's hole nor the red arrow; the
// next tick shows the pair, the one after it the arrow. From the first
// showing and from a later cycle alike.
TEST(Jump, StopsOnTheLastTickBeforeAnySignOfTheImpact)
{
    for (int ticksFirst : {0, 40, 70}) {
        SCOPED_TRACE("close-up ticks before the jump: " + std::to_string(ticksFirst));
        Lesson lesson;
        lesson.setPosition(3);
        lesson.openDetail();
        for (int i = 0; i < ticksFirst; ++i)
            lesson.fireDetailTimer();
        ASSERT_TRUE(lesson.jumpToImpact());
        const Counts stop = closeUpPixels(lesson.scene());
        EXPECT_EQ(stop.hole, 0) << "no new pair";
        EXPECT_EQ(stop.arrow, 0) << "no arrow";
        ASSERT_TRUE(lesson.step());
        const Counts next = closeUpPixels(lesson.scene());
        EXPECT_GT(next.hole, 0) << "the next tick shows the pair";
        EXPECT_EQ(next.arrow, 0);
        ASSERT_TRUE(lesson.step());
        EXPECT_GT(closeUpPixels(lesson.scene()).arrow, 0) << "and the one after it the arrow";
    }
}

// ---- The glossary ------------------------------------------------------------------

TEST(Glossary, EveryTermOnceAndWhereItStands)
{
    std::set<std::string_view> ids;
    for (const glossary::Entry& entry : glossary::entries()) {
        EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
        EXPECT_EQ(glossary::termOfId(entry.id), entry.term);
        EXPECT_EQ(&glossary::entry(entry.term), &entry);
    }
    EXPECT_EQ(ids.size(), 12u);
    EXPECT_EQ(glossary::termOfId("E_Q"), std::nullopt);
    for (const BandLabel& label : bandLabels(2))
        EXPECT_EQ(glossary::entry(glossary::termOf(label.edge)).id, "E_" + std::string(label.subscript));
    for (const LegendEntry& entry : stripLayout().legend)
        EXPECT_EQ(glossary::termOf(entry.symbol), glossary::termOf(entry.name)) << messageName(entry.name);
    EXPECT_EQ(glossary::termOf(Message::LegendHole), glossary::Term::Hole);
    EXPECT_EQ(glossary::termOf(Message::DepletionRegion), glossary::Term::DepletionRegion);
    EXPECT_EQ(glossary::termOf(Message::LegendOperatingPoint), std::nullopt);
}

}  // namespace

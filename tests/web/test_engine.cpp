// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The page's engine, compiled natively: the rectangles and pixels it hands
// the page after each change, put on a canvas as the page puts them, leave
// the canvas as a full redraw would, at whole factors and between them;
// what it holds for a canvas stays small, and goes with the canvas.
#include <gtest/gtest.h>

#include "core/guide/guide_tour.h"
#include "core/script/script_table.h"
#include "core/time/lesson.h"
#include "core/worksheet/worksheet.h"
#include "web/engine.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using velunor::Action;
using velunor::Command;
using velunor::Rect;
using velunor::Size;
using velunor::web::Engine;
using velunor::web::Window;

int position(const Engine& engine)
{
    return engine.lesson().scene().main.voltageSelector.Position();
}

// A canvas as the page keeps it: device pixels, red, green, blue, alpha.
struct Canvas {
    Size size;
    std::vector<std::uint8_t> pixels;

    // Takes what the engine's last update handed over, as the page does: as
    // many rectangles at a time as the engine's buffer holds, each from its
    // place in it.
    void put(Engine& engine, Window window)
    {
        const std::vector<Rect> changed = engine.changed(window);
        for (std::size_t first = 0; first < changed.size();) {
            const int count = engine.place(window, static_cast<int>(first));
            ASSERT_GT(count, 0) << "no progress at rectangle " << first;
            const Size buffer = engine.pixelsSize(window);
            ASSERT_LE(static_cast<std::int64_t>(buffer.width) * buffer.height, Engine::BandPixels);
            const std::vector<int> placed = engine.placed(window);
            ASSERT_EQ(placed.size(), static_cast<std::size_t>(count) * 2);
            for (int i = 0; i < count; ++i, ++first) {
                const Rect& r = changed[first];
                const int x = placed[2 * i], y = placed[2 * i + 1];
                ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right() <= size.width && r.bottom() <= size.height);
                ASSERT_TRUE(x >= 0 && y >= 0 && x + r.width <= buffer.width && y + r.height <= buffer.height);
                for (int row = 0; row < r.height; ++row)
                    std::memcpy(&pixels[(static_cast<std::size_t>(r.top + row) * size.width + r.left) * 4],
                                engine.pixels(window) + (static_cast<std::size_t>(y + row) * buffer.width + x) * 4,
                                static_cast<std::size_t>(r.width) * 4);
            }
        }
    }

    // The first pixel that differs from `other`, as "x, y"; empty when none.
    std::string firstDifference(const Canvas& other) const
    {
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                if (std::memcmp(&pixels[(static_cast<std::size_t>(y) * size.width + x) * 4],
                                &other.pixels[(static_cast<std::size_t>(y) * size.width + x) * 4], 4) != 0)
                    return std::to_string(x) + ", " + std::to_string(y);
        return {};
    }
};

// The whole picture at `scale`, as a canvas just made.
Canvas redrawn(Engine& engine, Window window, double scale)
{
    engine.update(window, scale, true);
    Rect whole;
    for (const Rect& r : engine.changed(window))
        whole = {0, 0, std::max(whole.width, r.right()), std::max(whole.height, r.bottom())};
    Canvas canvas{whole.size(), std::vector<std::uint8_t>(static_cast<std::size_t>(whole.area()) * 4, 0)};
    canvas.put(engine, window);
    return canvas;
}

struct Change {
    const char* what;
    Window window;
    std::function<void(Engine&)> before;  // the scene the canvas starts from
    std::function<void(Engine&)> step;    // one change, repeated
};

// Ticks at 9 V move sprites by a pixel or two; between whole factors a
// device pixel takes its colour from picture pixels beside its own, so the
// rectangles handed over must reach round what changed.
TEST(EngineCanvas, ChangesKeepTheCanvasAsAFullRedrawHasIt)
{
    // clang-format off
    const Change changes[] = {
        {"main window, avalanche ticks", Window::Main, [](Engine& e) { e.apply(Command::setPosition(3)); },
         [](Engine& e) { e.apply({Action::FireMainTimers}); }},
        {"main window, voltage steps", Window::Main, [](Engine&) {},
         [](Engine& e) { e.apply(Command::setPosition((position(e) + 1) % 4)); }},
        {"detail window, close-up ticks", Window::Detail,
         [](Engine& e) {
             e.apply(Command::setPosition(3));
             e.apply({Action::OpenDetail});
         },
         [](Engine& e) { e.apply({Action::FireDetailTimer}); }},
    };
    // clang-format on
    for (const Change& change : changes)
        for (const double scale : {1.0, 1.25, 1.5, 2.0, 2.5, 0.75, 0.1}) {
            SCOPED_TRACE(testing::Message() << change.what << " at " << scale);
            Engine engine;
            change.before(engine);
            Canvas canvas = redrawn(engine, change.window, scale);
            for (int step = 0; step < 24; ++step) {
                change.step(engine);
                engine.update(change.window, scale, false);
                canvas.put(engine, change.window);
            }
            EXPECT_EQ(canvas.firstDifference(redrawn(engine, change.window, scale)), "")
                << "a pixel the rectangles left out";
        }
}

// What the engine holds for a canvas is a band and the scaler's taps: the
// same for a canvas of 16,384 pixels a side as for a small one, and a
// smaller canvas after a large one holds what a small one holds.
TEST(EngineCanvas, HoldsABandNotACanvas)
{
    Engine engine;
    engine.apply(Command::setPosition(3));
    const auto heldAfterDrawing = [&](double scale) {
        redrawn(engine, Window::Main, scale);
        return engine.heldBytes(Window::Main);
    };
    const std::size_t small = heldAfterDrawing(1.5);
    EXPECT_LE(small, static_cast<std::size_t>(Engine::BandPixels) * 4 + 64 * 1024);
    const std::size_t huge = heldAfterDrawing(16384.0 / 816);
    EXPECT_LE(huge, static_cast<std::size_t>(Engine::BandPixels) * 4 + 512 * 1024);
    EXPECT_EQ(heldAfterDrawing(1.5), small) << "nothing kept of the large canvas";
}

// The page asks every input as a command and reads one state: what it reads
// follows each command, a new language brings the page's words with it, and
// the driver's lines reach the same lesson.
TEST(EngineState, FollowsEveryCommand)
{
    Engine engine(velunor::Language::German);
    const auto has = [&](const std::string& part) { return engine.state().find(part) != std::string::npos; };
    EXPECT_TRUE(has("\"language\":\"de\"") && has("\"position\":0,") && has("\"paused\":false"));
    EXPECT_NE(engine.pageDescription().find("\"language\":\"de\""), std::string::npos);

    EXPECT_EQ(engine.apply(Command::setPosition(3)), velunor::SceneChanged);
    EXPECT_EQ(engine.apply({Action::TogglePause}), velunor::TimeChanged);
    EXPECT_EQ(engine.apply({Action::CycleSpeed}), velunor::TimeChanged);
    EXPECT_TRUE(has("\"position\":3,") && has("\"paused\":true") && has("\"speed\":1,"));
    EXPECT_EQ(engine.apply({Action::FullScreen}), velunor::FrontEndsOwn) << "the browser's own";

    EXPECT_EQ(engine.runLine("labels on"), velunor::web::LineResult::Done);
    EXPECT_EQ(engine.runLine("lang sk"), velunor::web::LineResult::Done);
    EXPECT_TRUE(has("\"labels\":true") && has("\"language\":\"sk\""));
    EXPECT_NE(engine.pageDescription().find("\"language\":\"sk\""), std::string::npos);
    EXPECT_EQ(engine.runLine("render detail d.png"), velunor::web::LineResult::RenderDetail);
    EXPECT_EQ(engine.text(), "d.png");
    EXPECT_EQ(engine.runLine("back 9"), velunor::web::LineResult::Error);
    EXPECT_EQ(engine.text(), velunor::driver::cannotGoBack(9, 0));
}

// The page reads the state again only when its version changes: every step
// of the guide's walk, an answer tried among them, gives a new version and
// a state that says it.
TEST(EngineState, ANewVersionForEveryChangeOfTheGuide)
{
    Engine engine(velunor::Language::English);
    const auto answerTried = [&] { return engine.state().find("\"tried\":true") != std::string::npos; };
    unsigned version = engine.stateVersion();
    const auto changed = [&] {
        const unsigned now = engine.stateVersion();
        const bool isNew = now != version;
        version = now;
        return isNew;
    };
    engine.apply({Action::StartGuide});
    EXPECT_TRUE(changed());
    while (!engine.lesson().guide()->current().asks) {
        engine.apply({Action::NextStop});
        EXPECT_TRUE(changed());
    }
    EXPECT_FALSE(answerTried());
    EXPECT_FALSE(changed()) << "nothing new, no new version";
    EXPECT_NE(engine.apply(Command::answer(1)) & velunor::GuideChanged, 0u);
    EXPECT_TRUE(changed()) << "an answer alone";
    EXPECT_TRUE(answerTried());
    engine.apply({Action::LeaveGuide});
    EXPECT_TRUE(changed());
    EXPECT_NE(engine.state().find("\"guide\":null"), std::string::npos);
}

// The worksheet the page prints: the sheet in the lesson's language as it
// is now (a language chosen after the engine was made counts), its
// pictures' pixels byte for byte as red, green, blue, alpha, none past the
// last, and nothing kept once the page lets go of it.
TEST(EngineWorksheet, TheSheetInTheLessonsLanguageAndItsPixels)
{
    Engine engine;
    ASSERT_EQ(engine.runLine("lang en"), velunor::web::LineResult::Done);
    namespace sheet = velunor::worksheet;
    const sheet::Sheet expected = sheet::makeSheet({velunor::Language::English, false, VELUNOR_VERSION});
    EXPECT_EQ(engine.worksheet(false), sheet::sheetJson(expected));
    EXPECT_NE(engine.worksheet(true), sheet::sheetJson(expected)) << "the questions asked for";
    for (int index : {0, 6}) {
        const velunor::Image& image = sheet::picture(expected, index)->image;
        const std::uint8_t* bytes = engine.worksheetPicture(index);
        ASSERT_NE(bytes, nullptr);
        ASSERT_EQ(engine.worksheetPictureSize(), image.size());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const std::uint8_t* at = bytes + 4 * (static_cast<std::size_t>(y) * image.width() + x);
                const velunor::Rgb colour = image.pixel(x, y);
                ASSERT_EQ(
                    (std::vector<int>{at[0], at[1], at[2], at[3]}),
                    (std::vector<int>{velunor::redOf(colour), velunor::greenOf(colour), velunor::blueOf(colour), 255}))
                    << index << " at " << x << ", " << y;
            }
    }
    EXPECT_EQ(engine.worksheetPicture(7), nullptr);
    EXPECT_EQ(engine.worksheetPicture(-1), nullptr);
    EXPECT_EQ(engine.worksheetPictureSize(), (Size{0, 0}));
    engine.forgetWorksheet();
    EXPECT_EQ(engine.worksheetPicture(0), nullptr);
}

}  // namespace

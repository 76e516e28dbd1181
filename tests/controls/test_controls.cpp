// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include <gtest/gtest.h>

#include "controls/form_description.h"
#include "support/pixels.h"

#include <QApplication>
#include <QTest>

using testing_support::allPixels;
using testing_support::rgb;

namespace {

using namespace testing_support::colours;

// 4 x 3: a green field with its bottom-left pixel magenta; one more magenta
// pixel inside and one navy pixel.
QImage keyedBitmap()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(0, 160, 0));
    image.setPixel(0, 2, qRgb(255, 0, 255));
    image.setPixel(2, 1, qRgb(255, 0, 255));
    image.setPixel(3, 0, qRgb(0, 0, 128));
    return image;
}

QImage solid(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour | 0xff000000);
    return image;
}

// A small form: a navy background picture, then pictures over it.
class Scene : public controls::Form {
public:
    controls::Picture* Back = nullptr;
    controls::Picture* Keyed = nullptr;
    controls::Picture* Small = nullptr;
    controls::Picture* Over = nullptr;
    controls::Panel* Box = nullptr;
    controls::Picture* Inside = nullptr;
    controls::Label* Text = nullptr;
    controls::Timer* Clock = nullptr;
};

QImage navyField() { return solid(60, 40, Navy); }
QImage greenField() { return solid(10, 10, Green); }
QImage whiteField() { return solid(10, 10, White); }
QImage greenStrip() { return solid(30, 4, Green); }

constexpr controls::FontDescription TextFont{"Sans", controls::Typeface::Sans, 12, true};

constexpr controls::ControlDescription<Scene> SceneControls[] = {
    {&Scene::Back, nullptr, {.name = "Back", .left = 0, .top = 0, .width = 60, .height = 40, .bitmap = navyField}},
    {&Scene::Keyed, nullptr, {.name = "Keyed", .left = 5, .top = 5, .width = 8, .height = 8, .bitmap = keyedBitmap, .transparent = true}},
    // larger than its bitmap: the rest of the control shows what lies beneath
    {&Scene::Small, nullptr, {.name = "Small", .left = 20, .top = 5, .width = 15, .height = 15, .bitmap = greenField}},
    // created later, so drawn over Small
    {&Scene::Over, nullptr, {.name = "Over", .left = 25, .top = 10, .width = 10, .height = 10, .bitmap = whiteField}},
    {&Scene::Box, nullptr, {.name = "Box", .left = 40, .top = 20, .width = 12, .height = 12, .colour = qRgb(166, 202, 240), .bevelWidth = 3}},
    // sticks out of its panel: cut off at the panel's edge
    {&Scene::Inside, &Scene::Box, {.name = "Inside", .left = 5, .top = 5, .width = 30, .height = 4, .bitmap = greenStrip}},
    {&Scene::Text, nullptr, {.name = "Text", .left = 0, .top = 45, .colour = qRgb(255, 255, 0), .caption = "ab", .font = &TextFont}},
    {&Scene::Clock, nullptr, {.name = "Clock", .enabled = false, .interval = 20}},
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { controls::buildControls<Scene>(scene, SceneControls); }
    QImage painted() { return scene.client()->grab().toImage(); }
    Scene scene;
};

TEST_F(ControlsTest, BuildingFillsEveryFieldWithANamedControl)
{
    EXPECT_EQ(scene.Keyed->objectName(), "Keyed");
    EXPECT_EQ(scene.Inside->parent(), scene.Box);
    EXPECT_EQ(scene.Keyed->Left(), 5);
    EXPECT_EQ(scene.Keyed->Top(), 5);
    EXPECT_EQ(scene.Clock->Interval(), 20);
    EXPECT_FALSE(scene.Clock->Enabled());
}

TEST_F(ControlsTest, TransparencyIsKeyedOnTheBottomLeftPixelNotOnWhite)
{
    scene.fitClientToControls();
    const QImage image = painted();
    EXPECT_EQ(rgb(image, 5, 7), Navy) << "the key pixel itself is left out";
    EXPECT_EQ(rgb(image, 7, 6), Navy) << "so is every other pixel of the key colour";
    EXPECT_EQ(rgb(image, 5, 5), Green);
    EXPECT_EQ(rgb(image, 8, 5), Navy) << "navy bitmap pixel drawn";
    EXPECT_TRUE(allPixels(image, 9, 12, 5, 12, Navy)) << "the uncovered part of the control is not painted";
}

TEST_F(ControlsTest, PicturesAreDrawnUnscaledAndInCreationOrder)
{
    scene.fitClientToControls();
    const QImage image = painted();
    EXPECT_TRUE(allPixels(image, 20, 24, 5, 14, Green));
    EXPECT_TRUE(allPixels(image, 30, 34, 5, 9, Navy)) << "beyond the bitmap, the control shows what lies beneath";
    EXPECT_TRUE(allPixels(image, 25, 34, 10, 19, White)) << "an opaque later picture covers the earlier one, white included";
}

TEST_F(ControlsTest, PanelsDrawTheirBevelAndClipTheirChildren)
{
    scene.fitClientToControls();
    const QImage image = painted();
    const QRgb light = scene.Box->palette().color(QPalette::Light).rgb() & 0xffffff;
    const QRgb dark = scene.Box->palette().color(QPalette::Dark).rgb() & 0xffffff;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rgb(image, 40 + i, 25), light) << "frame " << i;
        EXPECT_EQ(rgb(image, 51 - i, 24), dark) << "frame " << i;
        EXPECT_EQ(rgb(image, 46, 20 + i), light) << "frame " << i;
        EXPECT_EQ(rgb(image, 46, 31 - i), dark) << "frame " << i;
    }
    EXPECT_EQ(rgb(image, 44, 23), SkyBlue);
    EXPECT_EQ(rgb(image, 45, 25), Green) << "the child is drawn inside the panel";
    EXPECT_EQ(rgb(image, 53, 25), Navy) << "and cut off at its edge";
}

TEST_F(ControlsTest, AMovedPictureIsRepaintedAroundTheControlsOverItNotOverThem)
{
    scene.fitClientToControls();
    scene.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene));
    testing_support::onScreen(scene);
    // Half of it slides under the panel.
    scene.Over->move(36, 16);

    const QImage shown = testing_support::onScreen(scene).copy(scene.client()->geometry());
    EXPECT_TRUE(allPixels(shown, 36, 39, 16, 25, White)) << "the part beside the panel";
    EXPECT_TRUE(allPixels(shown, 43, 48, 23, 24, SkyBlue)) << "the panel keeps its face";
    EXPECT_EQ(rgb(shown, 40, 25), rgb(painted(), 40, 25)) << "and its bevel";
    EXPECT_TRUE(allPixels(shown, 25, 29, 10, 14, Green)) << "the picture it uncovered";
    EXPECT_EQ(shown, painted().convertToFormat(QImage::Format_RGB32)) << "the window as a fresh painting shows it";
}

TEST_F(ControlsTest, LabelsGrowToTheRightWithTheirCaption)
{
    const QRect before = scene.Text->geometry();
    scene.Text->setCaption(QStringLiteral("abcdef"));
    EXPECT_EQ(scene.Text->geometry().topLeft(), before.topLeft());
    EXPECT_GT(scene.Text->width(), before.width());
    EXPECT_EQ(scene.Text->height(), before.height());
}

// A clock turned by hand: time moves on only in `advance`, and the timer
// ticks whenever a whole interval has passed since it was last started.
class HandTurnedClock : public controls::TickSource {
public:
    bool running() const override { return running_; }
    void start(int interval) override
    {
        running_ = true;
        interval_ = interval;
        sinceStart_ = 0;
    }
    void stop() override { running_ = false; }

    void advance(int milliseconds)
    {
        for (int i = 0; i < milliseconds; ++i)
            if (running_ && ++sinceStart_ % interval_ == 0)
                tick();
    }

private:
    bool running_ = false;
    int interval_ = 0;
    int sinceStart_ = 0;
};

TEST(Timer, EnablingARunningTimerKeepsItsRhythm)
{
    auto source = std::make_unique<HandTurnedClock>();
    HandTurnedClock& clock = *source;
    controls::Timer timer(nullptr, std::move(source));
    timer.setInterval(20);
    int fired = 0;
    timer.OnTimer = [&] { ++fired; };

    timer.setEnabled(true);
    clock.advance(15);
    for (int i = 0; i < 3; ++i)
        timer.setEnabled(true);  // already running: no new start
    clock.advance(5);
    EXPECT_EQ(fired, 1) << "the tick due 20 ms after the start";
    clock.advance(20);
    EXPECT_EQ(fired, 2);

    timer.setEnabled(false);
    timer.setEnabled(false);
    EXPECT_FALSE(timer.Enabled());
    clock.advance(100);
    EXPECT_EQ(fired, 2);
}

// One picture on a 4 x 4 navy panel.
class OnePicture : public ::testing::Test {
protected:
    OnePicture()
    {
        surface.setColour(QColor(Navy));
        surface.resize(4, 4);
    }
    controls::Panel surface{nullptr};
    controls::Picture* picture = new controls::Picture(&surface);
};

TEST_F(OnePicture, PartlyTransparentBitmapsBlendWithWhatLiesBeneath)
{
    picture->setGeometry(0, 0, 2, 2);
    QImage halfWhite(2, 2, QImage::Format_ARGB32);
    halfWhite.fill(qRgba(255, 255, 255, 128));
    picture->setBitmap(halfWhite);

    const QImage image = surface.grab().toImage();
    const QRgb blended = image.pixel(1, 1);
    EXPECT_NEAR(qRed(blended), 128, 1);
    EXPECT_NEAR(qGreen(blended), 128, 1);
    EXPECT_NEAR(qBlue(blended), 192, 1) << "half white over navy";
    EXPECT_EQ(rgb(image, 3, 3), Navy);
}

TEST_F(OnePicture, WithoutABitmapItHidesNothing)
{
    picture->setGeometry(0, 0, 4, 4);
    EXPECT_TRUE(allPixels(surface.grab().toImage(), 0, 3, 0, 3, Navy));
}

TEST(ScrollBar, OneChangeEventPerRealChange)
{
    controls::ScrollBar bar(nullptr);
    bar.setMax(3);
    std::vector<int> changes;
    bar.OnChange = [&] { changes.push_back(bar.Position()); };
    bar.setPosition(2);
    bar.setPosition(2);
    bar.setPosition(7);   // clamped to 3
    bar.setPosition(-1);  // clamped to 0
    EXPECT_EQ(changes, (std::vector<int>{2, 3, 0}));
}

TEST(Form, ModalWindowsKeepTimersRunningAndReturnWhenHidden)
{
    controls::Form dialog;
    controls::Timer clock(&dialog);
    clock.setInterval(5);
    int ticks = 0;
    clock.OnTimer = [&] {
        if (++ticks == 10)
            dialog.close();
    };
    int shown = 0;
    int closed = 0;
    dialog.OnShow = [&] { ++shown; };
    dialog.OnClose = [&] { ++closed; };
    clock.setEnabled(true);
    dialog.ShowModal();
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(dialog.isHidden());
}

}  // namespace

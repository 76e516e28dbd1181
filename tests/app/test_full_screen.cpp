// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The main window enlarged for full screen: the factor for a screen, the
// windowed controls placed and sized where the enlarged picture has them,
// exact blocks at a whole factor, lines of even width between whole factors,
// and factor 1 again as it was; on a screen of any size, only what is shown
// is enlarged, when it is painted, and nothing of it is kept.
#include <gtest/gtest.h>

#include "controls/composed_area.h"
#include "windows_fixture.h"

#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using velunor::controls::Form;
using velunor::controls::scaledRect;

int luminance(QRgb pixel)
{
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

// The main window's client area on screens of projectors and laptops: the
// largest factor that fits, and the client area's size at it, which fills
// the screen on its tighter side.
TEST(FullScreenFactor, FillsTheTighterSideOfTheScreen)
{
    struct Case {
        QSize screen;
        QSize shown;
    };
    const QSize client(816, 498);
    for (const Case& c :
         {Case{{1024, 768}, {1024, 625}}, Case{{1366, 768}, {1258, 768}}, Case{{1920, 1080}, {1770, 1080}},
          Case{{1632, 996}, {1632, 996}}, Case{{2448, 1600}, {2448, 1494}}, Case{{800, 600}, {800, 488}}}) {
        const double factor = Form::fullScreenFactor(client, c.screen);
        EXPECT_EQ(scaledRect(QRect(QPoint(), client), factor).size(), c.shown)
            << c.screen.width() << "x" << c.screen.height();
    }
    EXPECT_EQ(Form::fullScreenFactor(client, {1632, 996}), 2.0);
    EXPECT_EQ(Form::fullScreenFactor(client, {2448, 1494}), 3.0);
}

// Rectangles enlarged side by side meet without a gap or an overlap.
TEST(FullScreenFactor, NeighbouringRectanglesMeet)
{
    for (const double factor : {1.2549, 1.5422, 2.0, 2.1687})
        for (int left = -16; left < 60; ++left) {
            const QRect a = scaledRect(QRect(left, 0, 7, 1), factor);
            const QRect b = scaledRect(QRect(left + 7, 0, 5, 1), factor);
            EXPECT_EQ(a.right() + 1, b.left()) << factor << " at " << left;
        }
}

class FullScreenScale : public WindowsTest {
protected:
    // Where a widget lies on the client area.
    QRect onClient(const QWidget* widget) const
    {
        return QRect(widget->mapTo(main->client(), QPoint()), widget->size());
    }

    std::vector<QWidget*> windowedControls() const
    {
        return {main->voltageReadout, main->letterP, main->letterN, main->voltageSelector, main->detailButton};
    }
};

// The read-out, the scroll bar and "Detail" stand where the enlarged picture
// shows their places, at the enlarged size, with fonts of the enlarged pixel
// size; at factor 1 again everything is as it was, pixel for pixel.
TEST_F(FullScreenScale, ControlsStandAtTheirPlaceInTheEnlargedPicture)
{
    const QImage before = main->renderClient();
    std::vector<QRect> designed;
    for (const QWidget* widget : windowedControls())
        designed.push_back(onClient(widget));
    designed.push_back(onClient(main->controlPanel));
    const int readOutPixels = main->voltageReadout->font().pixelSize();
    const int buttonPixels = main->detailButton->font().pixelSize();

    for (const double factor : {1024.0 / 816, 768.0 / 498, 2.0, 1080.0 / 498, 3.0}) {
        SCOPED_TRACE(factor);
        main->setScale(factor);
        EXPECT_EQ(main->client()->size(), scaledRect(QRect(0, 0, 816, 498), factor).size());
        EXPECT_EQ(onClient(main->controlPanel), scaledRect(designed.back(), factor));
        EXPECT_EQ(onClient(main->voltageSelector), scaledRect(designed[3], factor));
        EXPECT_EQ(onClient(main->detailButton), scaledRect(designed[4], factor));
        EXPECT_EQ(onClient(main->voltageReadout).topLeft(), scaledRect(designed[0], factor).topLeft());
        EXPECT_EQ(main->voltageReadout->font().pixelSize(), std::lround(readOutPixels * factor));
        EXPECT_EQ(main->detailButton->font().pixelSize(), std::lround(buttonPixels * factor));
        // The read-out is text of that size, not an enlarged bitmap: its
        // height follows the font.
        EXPECT_NEAR(main->voltageReadout->height(), designed[0].height() * factor, factor + 2);
    }
    main->setScale(1);
    for (std::size_t i = 0; i < windowedControls().size(); ++i)
        EXPECT_EQ(onClient(windowedControls()[i]), designed[i]);
    EXPECT_EQ(main->renderClient(), before);
}

// The read-out keeps its place in the enlarged picture when the scene moves
// it as the voltage changes.
TEST_F(FullScreenScale, ReadOutFollowsTheSceneWhileEnlarged)
{
    const double factor = 768.0 / 498;
    main->setScale(factor);
    session->apply(velunor::Command::setPosition(3));
    EXPECT_EQ(main->voltageReadout->Caption(), QStringLiteral("Napětí: 9V"));
    const QPoint shown = onClient(main->voltageReadout).topLeft();
    main->setScale(1);
    EXPECT_EQ(shown, scaledRect(onClient(main->voltageReadout), factor).topLeft());
}

// At a whole factor every pixel of the picture is an exact block: outside the
// windowed controls, the enlarged client area's pixel (x, y) is the composed
// image's (x / k, y / k), after ticks of the avalanche as at the start.
TEST_F(FullScreenScale, WholeFactorShowsExactBlocks)
{
    for (const int factor : {2, 3}) {
        SCOPED_TRACE(factor);
        session->apply(velunor::Command::setPosition(factor == 2 ? 0 : 3));
        for (int tick = 0; tick < 4; ++tick)
            session->apply({velunor::Action::FireMainTimers});
        main->setScale(factor);
        const QImage shown = main->renderClient();
        const velunor::Image& image = main->composed().image();
        ASSERT_EQ(shown.size(), QSize(image.width() * factor, image.height() * factor));
        std::vector<QRect> controls;
        for (const QWidget* widget : windowedControls())
            if (!widget->isHidden())
                controls.push_back(onClient(widget));
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                if (std::ranges::any_of(controls, [&](const QRect& r) { return r.contains(x, y); }))
                    continue;
                if ((shown.pixel(x, y) & 0xffffffu) != (image.pixel(x / factor, y / factor) & 0xffffffu))
                    ++differing;
            }
        EXPECT_EQ(differing, 0);
        main->setScale(1);
    }
}

// A long line of the picture, `thickness` pixels thick, from (left, top) to
// the right, for the one-pixel and thicker lines of the band diagram and the
// graph: the longest run of equally thick dark columns with light above and
// below.
struct Line {
    int left = 0, top = 0, length = 0, thickness = 0;
};

Line longestHorizontalLine(const velunor::Image& image)
{
    const auto dark = [&](int x, int y) { return luminance(image.pixel(x, y)) < 64; };
    const auto light = [&](int x, int y) { return luminance(image.pixel(x, y)) > 224; };
    Line best;
    for (int y = 1; y < image.height() - 8; ++y)
        for (int thickness = 1; thickness <= 3; ++thickness) {
            Line run{0, y, 0, thickness};
            for (int x = 0; x < image.width(); ++x) {
                bool column = light(x, y - 1) && light(x, y + thickness);
                for (int t = 0; t < thickness && column; ++t)
                    column = dark(x, y + t);
                if (column) {
                    if (run.length == 0)
                        run.left = x;
                    ++run.length;
                    if (run.length > best.length)
                        best = run;
                } else {
                    run.length = 0;
                }
            }
        }
    return best;
}

// Between whole factors a line becomes a band of the same width (±1 pixel)
// all along it, as dark in sum in every column as the factor says: never
// bands of alternating widths, as nearest-neighbour enlargement gives.
TEST_F(FullScreenScale, LinesStayEvenBetweenWholeFactors)
{
    const Line line = longestHorizontalLine(main->composed().image());
    ASSERT_GE(line.length, 100);
    for (const double factor : {1024.0 / 816, 768.0 / 498, 1080.0 / 498, 2.0}) {
        SCOPED_TRACE(factor);
        main->setScale(factor);
        const QImage shown = main->renderClient();
        const int from = static_cast<int>(std::ceil(line.left * factor)) + 2;
        const int to = static_cast<int>(std::floor((line.left + line.length) * factor)) - 3;
        const int top = static_cast<int>(std::floor((line.top - 1) * factor));
        const int bottom = static_cast<int>(std::ceil((line.top + line.thickness + 1) * factor));
        int thinnest = shown.height(), thickest = 0;
        double least = 1e9, most = 0;
        for (int x = from; x <= to; ++x) {
            int thickness = 0;
            double darkness = 0;
            for (int y = top; y < bottom; ++y) {
                const int l = luminance(shown.pixel(x, y));
                thickness += l < 128;
                darkness += (255.0 - l) / 255.0;
            }
            thinnest = std::min(thinnest, thickness);
            thickest = std::max(thickest, thickness);
            least = std::min(least, darkness);
            most = std::max(most, darkness);
        }
        EXPECT_LE(thickest - thinnest, 1);
        EXPECT_NEAR(least, line.thickness * factor, 0.4);
        EXPECT_NEAR(most, line.thickness * factor, 0.4);
        if (factor == 2.0) {
            EXPECT_EQ(thinnest, 2 * line.thickness);
            EXPECT_EQ(thickest, 2 * line.thickness);
        }
    }
}

// Every pixel of the enlarged client area is painted, on a desktop that
// scales by 2 as well: the panels' edges leave no seam where the picture
// shows through from before.
TEST_F(FullScreenScale, PaintsEveryPixelAtAnyDevicePixelRatio)
{
    session->apply(velunor::Command::setPosition(3));
    for (const double factor : {1024.0 / 816, 768.0 / 498, 2.0, 1080.0 / 498})
        for (const int ratio : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "factor " << factor << ", device pixel ratio " << ratio);
            main->setScale(factor);
            QImage shown(main->client()->size() * ratio, QImage::Format_RGB32);
            shown.setDevicePixelRatio(ratio);
            shown.fill(Qt::magenta);
            main->client()->render(&shown, QPoint(), QRegion(main->client()->rect()));
            int unpainted = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    unpainted += shown.pixel(x, y) == QColor(Qt::magenta).rgb();
            EXPECT_EQ(unpainted, 0);
        }
}

// Leaving full screen brings back the window at factor 1 with its client
// area as before; the detail window then opens as designed.
TEST_F(FullScreenScale, LeavingFullScreenRestoresFactorOne)
{
    main->show();
    const QImage before = main->renderClient();
    main->setFullScreen(true);
    EXPECT_TRUE(main->fullScreen());
    EXPECT_NE(main->scale(), 1.0);
    main->toggleFullScreen();
    EXPECT_FALSE(main->fullScreen());
    EXPECT_EQ(main->scale(), 1.0);
    EXPECT_EQ(main->client()->size(), QSize(816, 498));
    EXPECT_EQ(main->renderClient(), before);
}

// Escape or F11, typed, leave full screen for the window as it was before
// F11: maximised when it was, else a normal window at its size.
class LeavingFullScreen : public ActiveWindowsTest {};

TEST_F(LeavingFullScreen, BringsBackAMaximisedWindowMaximised)
{
    for (const bool maximised : {true, false})
        for (const Qt::Key leave : {Qt::Key_Escape, Qt::Key_F11}) {
            SCOPED_TRACE(testing::Message()
                         << (maximised ? "maximised, " : "normal, ") << QKeySequence(leave).toString().toStdString());
            if (maximised)
                main->showMaximized();
            else
                main->showNormal();
            ASSERT_EQ(main->isMaximized(), maximised);
            QTest::keyClick(main, Qt::Key_F11);
            ASSERT_TRUE(main->fullScreen());
            EXPECT_TRUE(main->windowState() & Qt::WindowFullScreen);
            QTest::keyClick(main, leave);
            EXPECT_FALSE(main->fullScreen());
            EXPECT_FALSE(main->windowState() & Qt::WindowFullScreen);
            EXPECT_EQ(main->isMaximized(), maximised);
            EXPECT_EQ(main->scale(), 1.0);
            if (!maximised) {
                EXPECT_EQ(main->client()->size(), QSize(816, 498));
            }
        }
}

// Over a main window in full screen, "Detail" opens enlarged by the same
// factor, centred over it, modally; after full screen it opens as designed.
TEST_F(FullScreenScale, DetailOpensEnlargedAndCentred)
{
    main->show();
    session->apply(velunor::Command::setPosition(3));
    main->setFullScreen(true);
    const double factor = main->scale();
    session->apply({velunor::Action::OpenDetail});
    ASSERT_TRUE(detail->isVisible());
    EXPECT_EQ(detail->scale(), factor);
    EXPECT_EQ(detail->size(), scaledRect(QRect(0, 0, 129, 337), factor).size());
    EXPECT_LE((detail->geometry().center() - main->geometry().center()).manhattanLength(), 1);
    EXPECT_TRUE(detail->isModal());
    session->apply({velunor::Action::CloseDetail});

    main->setFullScreen(false);
    session->apply({velunor::Action::OpenDetail});
    ASSERT_TRUE(detail->isVisible());
    EXPECT_EQ(detail->scale(), 1.0);
    EXPECT_EQ(detail->size(), QSize(129, 337));
    EXPECT_EQ(detail->pos(), QPoint(189, 87));
    session->apply({velunor::Action::CloseDetail});
}

// In full screen, where no title shows, the state stands in large white
// letters on black beside the picture: in the margin above it (on a 4:3 or
// 5:4 screen), in the one right of it (a very wide screen), or where neither
// holds it, over the picture between P and N. The pixels are the real
// painting's: pausing changes none outside the sign, and the sign's letters
// are large. (With VELUNOR_SCREENSHOTS set to a folder, the screenshots are
// kept there.)
TEST_F(FullScreenScale, TheStateStandsInLargeLettersBesideThePicture)
{
    enum Where { Above, Right, Over };
    struct Case {
        QSize screen;
        Where where;
        bool slow = false;  // paused at ¼× as well: the longest state
    };
    main->show();
    session->apply(velunor::Command::setPosition(3));
    main->setFullScreen(true);
    const QString folder = qEnvironmentVariable("VELUNOR_SCREENSHOTS");
    for (const Case& c : {Case{{1024, 768}, Above, true}, Case{{1280, 1024}, Above}, Case{{2560, 1080}, Right},
                          Case{{1920, 1080}, Over}, Case{{1632, 996}, Over}, Case{{1280, 800}, Over, true}}) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
        main->resize(c.screen);
        ASSERT_EQ(main->size(), c.screen);
        const QImage running = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(main->stateSign()->isHidden()) << "running at normal speed, no sign";
        session->apply({velunor::Action::TogglePause});
        if (c.slow)
            session->apply(velunor::Command::setSpeed(velunor::Speed::Quarter));
        const QImage paused = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(main->stateSign()->isHidden());
        EXPECT_EQ(main->stateSign()->text(),
                  c.slow ? QStringLiteral("pozastaveno, rychlost ¼×") : QStringLiteral("pozastaveno"));
        const QRect picture(main->client()->mapTo(main, QPoint()), main->client()->size());
        const QRect sign(main->stateSign()->mapTo(main, QPoint()), main->stateSign()->size());
        session->apply({velunor::Action::TogglePause});
        session->apply(velunor::Command::setSpeed(velunor::Speed::Normal));
        if (!folder.isEmpty())
            paused.save(
                QStringLiteral("%1/state-sign-%2x%3.png").arg(folder).arg(c.screen.width()).arg(c.screen.height()));

        switch (c.where) {
        case Above: EXPECT_LE(sign.bottom(), picture.top()); break;
        case Right: EXPECT_GE(sign.left(), picture.right()); break;
        case Over: {
            // Between P and N, above the bands: no carrier goes there.
            const QRect area = scaledRect(main->stateSignArea(), main->scale()).translated(picture.topLeft());
            EXPECT_TRUE(area.contains(sign))
                << "sign " << sign.x() << "," << sign.y() << " " << sign.width() << "x" << sign.height();
            break;
        }
        }
        EXPECT_TRUE(QRect(QPoint(), c.screen).contains(sign));

        // Pausing changes the pixels of the sign alone; its letters are white
        // on black, at least a thirtieth of the screen high.
        int outside = 0;
        int firstRow = c.screen.height(), lastRow = -1;
        for (int y = 0; y < c.screen.height(); ++y)
            for (int x = 0; x < c.screen.width(); ++x) {
                if (!sign.contains(x, y)) {
                    outside += paused.pixel(x, y) != running.pixel(x, y);
                    continue;
                }
                if ((paused.pixel(x, y) & 0xffffffu) == 0xffffffu) {
                    firstRow = std::min(firstRow, y);
                    lastRow = std::max(lastRow, y);
                }
            }
        EXPECT_EQ(outside, 0);
        EXPECT_GE(lastRow - firstRow + 1, c.screen.height() / 30) << "the letters' height";
        EXPECT_EQ(paused.pixel(sign.left(), sign.top()) & 0xffffffu, 0u) << "on black";
    }
    main->setFullScreen(false);
    EXPECT_TRUE(main->stateSign()->isHidden());
}

// The sign's place over the picture shows nothing that moves, at any
// voltage: it covers no carrier.
TEST_F(FullScreenScale, TheSignsPlaceOverThePictureShowsNothingThatMoves)
{
    const QRect area = main->stateSignArea();
    ASSERT_FALSE(area.isEmpty());
    const velunor::Image& image = main->composed().image();
    for (int position = 0; position <= 3; ++position) {
        session->apply(velunor::Command::setPosition(position));
        for (int tick = 0; tick < 120; ++tick) {
            session->apply({velunor::Action::FireMainTimers});
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    ASSERT_EQ(image.pixel(x, y) & 0xffffffu, 0xffffffu)
                        << "at " << x << "," << y << ", " << 3 * position << " V, tick " << tick;
        }
    }
}

// On very large screens (4K, 8K) full screen must not make the teacher wait:
// going in or out does no enlarging at all, however often F11 is pressed;
// a paint works out the device pixels it shows, each once, and a tick only
// those around what moved; no enlarged copy of the picture is held, and at
// factor 1 nothing.
class LargeScreens : public FullScreenScale {
protected:
    QList<velunor::controls::ComposedArea*> areas() const
    {
        return main->findChildren<velunor::controls::ComposedArea*>();
    }
    std::int64_t enlarged() const
    {
        std::int64_t pixels = 0;
        for (const auto* area : areas())
            pixels += area->enlargedPixels();
        return pixels;
    }
    std::size_t held() const
    {
        std::size_t bytes = 0;
        for (const auto* area : areas())
            bytes += area->enlargingBytes();
        return bytes;
    }
};

TEST_F(LargeScreens, TogglingEnlargesNothingAndAPaintOnlyWhatItShows)
{
    session->apply(velunor::Command::setPosition(3));
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    ASSERT_GE(areas().size(), 4);
    for (const QSize screen : {QSize(3840, 2160), QSize(7680, 4320)}) {
        SCOPED_TRACE(screen.width());
        const double factor = Form::fullScreenFactor(QSize(816, 498), screen);
        std::int64_t before = enlarged();
        for (int toggle = 0; toggle < 11; ++toggle)
            main->setScale(toggle % 2 == 0 ? factor : 1);
        EXPECT_EQ(enlarged(), before) << "eleven toggles, no paint";
        EXPECT_EQ(main->scale(), factor);

        // The window as large as the screen shows the whole enlarged client area.
        main->resize(main->client()->size());
        QApplication::processEvents();
        const std::int64_t whole = std::int64_t{main->client()->width()} * main->client()->height();
        const std::int64_t painted = enlarged() - before;
        EXPECT_GE(painted, whole * 9 / 10);
        EXPECT_LE(painted, whole * 11 / 10) << "each device pixel about once, the panels over the client area left out";
        EXPECT_LE(held(),
                  static_cast<std::size_t>(main->client()->width()) * 64 * 4 * static_cast<std::size_t>(areas().size()))
            << "bands of rows, no enlarged copy of the picture";

        main->setScale(1);
        main->resize(816, 498);
        EXPECT_EQ(held(), 0u) << "factor 1 holds nothing for enlarging";
    }
}

// A window that shows a part of the enlarged picture has that part worked
// out, and a tick then only the rectangles that changed and their
// neighbours.
TEST_F(LargeScreens, APaintWorksOutWhatIsShownAndATickWhatChanged)
{
    session->apply(velunor::Command::setPosition(3));
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    for (const double factor : {2160.0 / 498, 1.25}) {
        SCOPED_TRACE(factor);
        main->setScale(factor);
        main->resize(std::min(main->client()->width(), 1600), std::min(main->client()->height(), 1000));
        QApplication::processEvents();
        std::int64_t before = enlarged();
        main->client()->update();
        for (auto* area : areas())
            area->update();
        QApplication::processEvents();
        const std::int64_t shown = std::int64_t{main->viewport()->width()} * main->viewport()->height();
        const std::int64_t whole = std::int64_t{main->client()->width()} * main->client()->height();
        EXPECT_GE(enlarged() - before, shown * 9 / 10);
        EXPECT_LE(enlarged() - before, shown * 11 / 10) << "the window shows " << shown << " of " << whole;

        before = enlarged();
        session->apply({velunor::Action::FireMainTimers});
        QApplication::processEvents();
        EXPECT_GT(enlarged() - before, 0);
        EXPECT_LE(enlarged() - before, shown / 4) << "a tick at 9 V moves a few sprites";
    }
    main->setScale(1);
    EXPECT_EQ(held(), 0u);
}

}  // namespace

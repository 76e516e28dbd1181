// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The scroll bar and the button as a class sees them on a projector: the
// thumb a square at the position's place, thumb and arrow buttons standing
// out from the track, the keyboard focus a visible ring only while there.
// Contrast is the relative-luminance ratio of the web's accessibility
// guidelines (WCAG 2.1), computed here on the painted pixels.
#include <gtest/gtest.h>

#include "controls/button.h"
#include "controls/composed_area.h"
#include "controls/projector_style.h"
#include "controls/scroll_bar.h"
#include "support/scroll_bar_part.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

namespace controls = velunor::controls;

double luminance(QRgb pixel)
{
    auto linear = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What the style promises for the thumb, the arrow buttons' edges and
// arrows, and the focus rings: 4.5 : 1, above the guidelines' 3 : 1 for
// controls, so that they stay readable on a washed-out projector image.
constexpr double Promised = 4.5;
const QColor SkyBlue(166, 202, 240);

// Where the thumb's place starts for each position: the 87-px track between
// two 17-px arrow buttons, the 17-px square place at 0, 23, 47 and 70 along it.
constexpr int PlaceLeft[] = {17, 40, 64, 87};

// A part of the bar as its style lays it out (what the mouse hits).
QRect part(const QScrollBar& bar, QStyle::SubControl which)
{
    return testing_support::scrollBarPart(bar, which);
}

QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(53, 53, 53));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Button, QColor(53, 53, 53));
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Base, QColor(35, 35, 35));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    return palette;
}

struct Look {
    const char* style;  // the application style the projector style wraps
    bool dark;          // a dark desktop palette rather than the style's own
};

void PrintTo(const Look& look, std::ostream* out)
{
    *out << look.style << (look.dark ? ", dark" : ", light");
}

// The program's control panel in small: a sky-blue panel with the scroll bar
// and the button where the main window has them.
class ProjectorLook : public ::testing::TestWithParam<Look> {
protected:
    void SetUp() override
    {
        style.emplace(QString::fromLatin1(GetParam().style));
        ASSERT_TRUE(style->paintsOwnPieces());
        window.resize(185, 121);
        panel = new controls::ComposedArea(panelPixels, &window);
        panel->setGeometry(0, 0, 185, 121);
        panel->setFace(SkyBlue);
        bar = new controls::ScrollBar(panel);
        bar->setGeometry(32, 40, 121, 17);
        bar->setMax(3);
        button = new controls::Button(panel);
        button->setGeometry(56, 82, 75, 25);
        button->setCaption("Detail");
        for (QWidget* control : {static_cast<QWidget*>(bar), static_cast<QWidget*>(button)}) {
            control->setStyle(&*style);
            if (GetParam().dark)
                control->setPalette(darkPalette());
        }
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void focusOn(QWidget* control)
    {
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(control->hasFocus());
    }

    // The bar and two pixels of the panel around it: the bar's pixel (x, y)
    // is the image's (x + 2, y + 2).
    QImage barWithSurroundings() { return panel->grab(bar->geometry().adjusted(-2, -2, 2, 2)).toImage(); }

    // The track's colour, in the middle of the track away from the thumb.
    static QRgb track(const QImage& image, int position) { return image.pixel(2 + (position < 2 ? 95 : 25), 2 + 8); }

    std::optional<controls::ProjectorStyle> style;
    QWidget window;
    const velunor::Image panelPixels{185, 121, velunor::rgb(166, 202, 240)};
    controls::ComposedArea* panel = nullptr;
    controls::ScrollBar* bar = nullptr;
    controls::Button* button = nullptr;
};

// At each position the thumb is a square, painted in the middle of the square
// place it takes on the track (what the mouse grabs), and it stands out from
// the track.
TEST_P(ProjectorLook, TheThumbIsASquareAtThePositionsPlaceThatStandsOut)
{
    focusOn(button);
    for (int position = 0; position <= 3; ++position) {
        SCOPED_TRACE(testing::Message() << "position " << position);
        bar->setPosition(position);
        EXPECT_EQ(part(*bar, QStyle::SC_ScrollBarSlider), QRect(PlaceLeft[position], 0, 17, 17));

        const QImage image = barWithSurroundings();
        const QRgb trackColour = track(image, position);
        // Everything on the track that stands out from it.
        QRect thumb;
        for (int x = 17; x <= 103; ++x)
            for (int y = 0; y <= 16; ++y)
                if (contrast(image.pixel(x + 2, y + 2), trackColour) >= Promised)
                    thumb |= QRect(x, y, 1, 1);
        ASSERT_FALSE(thumb.isEmpty());
        EXPECT_EQ(thumb.width(), thumb.height());
        EXPECT_GE(thumb.height(), 11);
        EXPECT_EQ(thumb.center(), QRect(PlaceLeft[position], 0, 17, 17).center());
        // a solid square, not an outline
        const QRgb fill = image.pixel(thumb.center().x() + 2, thumb.center().y() + 2);
        for (int x = thumb.left(); x <= thumb.right(); ++x)
            for (int y = thumb.top(); y <= thumb.bottom(); ++y)
                ASSERT_EQ(image.pixel(x + 2, y + 2), fill) << "at " << x << ", " << y;
    }
}

// Each arrow button shows its edge towards the track and an arrow pointing
// away from the track, both standing out from the track and from the
// button's face.
TEST_P(ProjectorLook, TheArrowButtonsStandOutFromTheTrack)
{
    focusOn(button);
    bar->setPosition(1);
    const QImage image = barWithSurroundings();
    const QRgb trackColour = track(image, 1);
    struct Button {
        int left;
        int edge;       // the column towards the track
        bool tipFirst;  // the arrow's tip is its leftmost column
    };
    for (const Button& arrow : {Button{0, 16, true}, Button{104, 104, false}}) {
        SCOPED_TRACE(testing::Message() << "arrow button at " << arrow.left);
        EXPECT_EQ(part(*bar, arrow.tipFirst ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine),
                  QRect(arrow.left, 0, 17, 17));
        // The button's face, above its arrow.
        const QRgb face = image.pixel(arrow.left + 8 + 2, 2 + 2);
        auto standsOut = [&](int x, int y) {
            const QRgb pixel = image.pixel(x + 2, y + 2);
            return contrast(pixel, trackColour) >= Promised && contrast(pixel, face) >= Promised;
        };
        for (int y = 3; y <= 13; ++y)
            EXPECT_TRUE(standsOut(arrow.edge, y)) << "edge, row " << y;
        // The arrow: columns of pixels that stand out, growing from the tip.
        std::vector<int> heights;
        for (int x = arrow.left + 1; x < arrow.left + 16; ++x) {
            if (x == arrow.edge)
                continue;
            int height = 0;
            for (int y = 1; y <= 15; ++y)
                height += standsOut(x, y);
            if (height > 0)
                heights.push_back(height);
        }
        ASSERT_GE(heights.size(), 3u);
        if (!arrow.tipFirst)
            std::reverse(heights.begin(), heights.end());
        EXPECT_EQ(heights.front(), 1);
        EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end()));
        EXPECT_GE(heights.back(), 5);
    }
}

// With the focus, the bar's outer two pixels are a ring that stands out from
// the panel outside (its outer pixel) and from the bar inside (its inner
// pixel); without it, no such ring anywhere round the bar. That is all the
// style promises: where no one colour stands out from both a dark bar and a
// light panel (the dark palette), the ring has two tones, and its outer pixel
// is measured against the panel only, its inner one against the bar only.
TEST_P(ProjectorLook, TheScrollBarShowsTheFocusAsARingOnlyWhileItHasIt)
{
    // Places round the bar where the ring stands out on both sides, of all.
    auto ringStandsOut = [](const QImage& image) {
        struct Across {
            QPoint outer;  // the bar's outermost pixel
            QPoint inward;
        };
        std::vector<Across> places;
        for (int x = 2; x <= 118; ++x)
            places.insert(places.end(), {Across{{x, 0}, {0, 1}}, Across{{x, 16}, {0, -1}}});
        for (int y = 2; y <= 14; ++y)
            places.insert(places.end(), {Across{{0, y}, {1, 0}}, Across{{120, y}, {-1, 0}}});
        int standing = 0;
        for (const Across& place : places) {
            auto at = [&](int step) { return image.pixel(place.outer + QPoint(2, 2) + place.inward * step); };
            standing += contrast(at(0), at(-1)) >= Promised && contrast(at(1), at(2)) >= Promised;
        }
        return std::pair{standing, int(places.size())};
    };
    for (int position : {0, 3}) {
        SCOPED_TRACE(testing::Message() << "position " << position);
        bar->setPosition(position);
        focusOn(bar);
        const auto [focused, all] = ringStandsOut(barWithSurroundings());
        EXPECT_EQ(focused, all);
        focusOn(button);
        EXPECT_EQ(ringStandsOut(barWithSurroundings()).first, 0);
    }
}

// The button's focus is a closed ring inside its face, standing out from the
// face on both sides and clear of the caption; without the focus the button
// looks as it always did.
//
// The style measures the ring against the button's colour and the lighter
// and darker shades a style gives a face (150 % and 115 %): against those it
// promises 4.5 : 1. The face a style paints may stray beyond them: Fusion
// tints the face of the button Enter presses with the selection colour, and
// on the dark palette the ring then stands out from the top of that face by
// only 4.2 : 1. Against the painted face the ring is held to the guidelines'
// 3 : 1 for controls.
TEST_P(ProjectorLook, TheButtonShowsTheFocusAsARingInsideItsFace)
{
    constexpr double GuidelinesForControls = 3.0;
    focusOn(bar);
    // A focused button is the one Enter presses, which the wrapped style
    // shows in its own way; the unfocused one is shown in the same state.
    button->setDefault(true);
    const QImage unfocused = button->grab().toImage();
    focusOn(button);
    const QImage focused = button->grab().toImage();
    QRect ring;
    for (int x = 0; x < focused.width(); ++x)
        for (int y = 0; y < focused.height(); ++y)
            if (focused.pixel(x, y) != unfocused.pixel(x, y))
                ring |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ring.isEmpty());
    EXPECT_TRUE(button->rect().adjusted(2, 2, -2, -2).contains(ring));
    const QRgb mark = focused.pixel(ring.left(), ring.center().y());
    for (int x = ring.left(); x <= ring.right(); ++x)
        for (int y = ring.top(); y <= ring.bottom(); ++y) {
            const bool onRing =
                x <= ring.left() + 1 || x >= ring.right() - 1 || y <= ring.top() + 1 || y >= ring.bottom() - 1;
            if (!onRing)
                continue;
            ASSERT_EQ(focused.pixel(x, y), mark) << "at " << x << ", " << y;
            EXPECT_GE(contrast(mark, unfocused.pixel(x, y)), GuidelinesForControls) << "at " << x << ", " << y;
        }
    // the face just outside and just inside the ring
    for (QPoint beside : {QPoint(ring.left() - 1, ring.center().y()), QPoint(ring.left() + 2, ring.center().y()),
                          QPoint(ring.center().x(), ring.top() - 1), QPoint(ring.center().x(), ring.bottom() + 1)})
        EXPECT_GE(contrast(mark, focused.pixel(beside)), GuidelinesForControls)
            << "beside at " << beside.x() << ", " << beside.y();
    // the face's colour and shades the style measures against
    const QColor face = button->palette().color(QPalette::Button);
    for (const QColor& shade : {face.lighter(150), face, face.darker(115)})
        EXPECT_GE(contrast(mark, shade.rgb()), Promised) << "against " << shade.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(QtsOwnStyles, ProjectorLook,
                         testing::Values(Look{"fusion", false}, Look{"fusion", true}, Look{"windows", false}),
                         [](const testing::TestParamInfo<Look>& info) {
                             return std::string(info.param.style) + (info.param.dark ? "Dark" : "Light");
                         });

// The mouse on the scroll bar with its projector geometry: each click on an
// arrow or on the track beside the thumb, each wheel notch, moves by one;
// dragging the thumb passes every position on the way; a request that
// changes nothing fires nothing.
TEST(ScrollBarMouse, ArrowsTrackWheelAndThumbMoveByOneChangeEachOnce)
{
    QWidget window;
    controls::ScrollBar bar(&window);
    bar.setGeometry(32, 40, 121, 17);
    bar.setMax(3);
    std::vector<int> changes;
    bar.OnChange = [&] { changes.push_back(bar.Position()); };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto click = [&](QStyle::SubControl which) {
        QTest::mouseClick(&bar, Qt::LeftButton, {}, part(bar, which).center());
    };
    auto wheel = [&](int notches) {
        const QPointF at = part(bar, QStyle::SC_ScrollBarGroove).center();
        QWheelEvent event(at, bar.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&bar, &event);
    };
    struct Case {
        const char* what;
        int from;
        std::function<void()> act;
        int to;
    };
    // clang-format off
    const Case cases[] = {
        {"left arrow at 0", 0, [&] { click(QStyle::SC_ScrollBarSubLine); }, 0},
        {"right arrow", 0, [&] { click(QStyle::SC_ScrollBarAddLine); }, 1},
        {"right arrow at 3", 3, [&] { click(QStyle::SC_ScrollBarAddLine); }, 3},
        {"left arrow", 3, [&] { click(QStyle::SC_ScrollBarSubLine); }, 2},
        {"track right of the thumb", 1, [&] { click(QStyle::SC_ScrollBarAddPage); }, 2},
        {"track left of the thumb", 2, [&] { click(QStyle::SC_ScrollBarSubPage); }, 1},
        {"wheel down", 1, [&] { wheel(-1); }, 2},
        {"wheel up", 2, [&] { wheel(1); }, 1},
        {"wheel up at 0", 0, [&] { wheel(1); }, 0},
        {"wheel down at 3", 3, [&] { wheel(-1); }, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar.setPosition(c.from);
        changes.clear();
        c.act();
        EXPECT_EQ(bar.Position(), c.to);
        EXPECT_EQ(changes, c.to == c.from ? std::vector<int>{} : std::vector<int>{c.to});
    }

    // Dragging the thumb from the right end to the left end, a pixel at a time.
    bar.setPosition(3);
    changes.clear();
    QPoint at = part(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(&bar, Qt::LeftButton, {}, at);
    while (at.x() > 0) {
        at.rx() -= 1;
        QMouseEvent move(QEvent::MouseMove, at, bar.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &move);
        if (at.x() == part(bar, QStyle::SC_ScrollBarGroove).center().x()) {
            EXPECT_TRUE(bar.Position() == 1 || bar.Position() == 2) << "changes while dragging";
        }
    }
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, at);
    EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
}

}  // namespace

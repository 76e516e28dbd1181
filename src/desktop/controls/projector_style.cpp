// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/projector_style.h"

#include "controls/composed_area.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace velunor::controls {

namespace {

// What the colours are measured against: readable on a washed-out projector
// image, comfortably above the 3 : 1 the guidelines ask of controls.
constexpr double Readable = 4.5;

QColor mix(const QColor& a, const QColor& b, double t)
{
    auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

// The luminance at which black and white stand out equally.
constexpr double MiddleLuminance = 0.179;

bool isLight(const QColor& colour)
{
    return relativeLuminance(colour) > MiddleLuminance;
}

// Colours of a scroll bar and of the focus ring, from the control's palette.
struct ScrollBarColours {
    QColor track;
    QColor arrowFace;
    QColor outline;
    QColor mark;        // thumb, arrows and the arrow buttons' edge
    QColor pressed;     // thumb held down
    QColor focusOuter;  // the focus ring's outer pixel, against what lies around the bar
    QColor focusInner;  // and its inner ones, against the bar
};

QColor focusColour(const QPalette& palette, std::initializer_list<QColor> beside)
{
    return standingOut(palette.color(QPalette::Highlight), beside, Readable);
}

// What shows around the control: its panel's face, or its parent's background.
QColor colourBehind(const QWidget* widget, const QPalette& palette)
{
    const QWidget* parent = widget ? widget->parentWidget() : nullptr;
    if (const auto* area = qobject_cast<const ComposedArea*>(parent))
        return area->face();
    if (parent)
        return parent->palette().color(parent->backgroundRole());
    return palette.color(QPalette::Window);
}

ScrollBarColours scrollBarColours(const QPalette& palette, const QColor& behind)
{
    ScrollBarColours c;
    c.track = palette.color(QPalette::Window).darker(104);
    c.arrowFace = palette.color(QPalette::Button).lighter(104);
    c.outline = palette.color(QPalette::Window).darker(140);
    c.mark = standingOut(mix(palette.color(QPalette::WindowText), palette.color(QPalette::Button), 0.5),
                         {c.track, c.arrowFace}, Readable);
    c.pressed = mix(c.mark, isLight(c.track) ? QColor(Qt::black) : QColor(Qt::white), 0.5);
    // One colour where one stands out on both sides (a dark ring between a
    // light bar and a light panel); else the outer pixel stands out from the
    // panel and the inner ones from the bar (a light bar on a dark panel).
    c.focusOuter = c.focusInner = focusColour(palette, {c.track, c.arrowFace, behind});
    if (contrastRatio(c.focusOuter, behind) < Readable || contrastRatio(c.focusOuter, c.track) < Readable) {
        c.focusOuter = focusColour(palette, {behind});
        c.focusInner = focusColour(palette, {c.track, c.arrowFace});
    }
    return c;
}

// Width of the focus ring for a control of that thickness: 2 px on the
// 17-px scroll bar.
int ringWidth(int thickness)
{
    return std::max(1, thickness / 8);
}

void fillRing(QPainter* painter, const QRect& rect, int width, const QColor& colour)
{
    painter->fillRect(rect.left(), rect.top(), rect.width(), width, colour);
    painter->fillRect(rect.left(), rect.bottom() - width + 1, rect.width(), width, colour);
    painter->fillRect(rect.left(), rect.top(), width, rect.height(), colour);
    painter->fillRect(rect.right() - width + 1, rect.top(), width, rect.height(), colour);
}

// A solid triangle of whole pixels, pointing along the bar's axis, in the
// middle of `slot`: columns (rows) of 1, 3, 5, ... pixels.
void drawArrow(QPainter* painter, const QRect& slot, bool horizontal, bool pointsBack, const QColor& colour)
{
    const int along = horizontal ? slot.width() : slot.height();
    const int across = horizontal ? slot.height() : slot.width();
    const int steps = std::max(2, std::min(along, across) / 4);
    const int first = (horizontal ? slot.left() : slot.top()) + (along - steps) / 2;
    const int middle = (horizontal ? slot.top() : slot.left()) + (across - 1) / 2;
    for (int i = 0; i < steps; ++i) {
        const int at = pointsBack ? first + i : first + steps - 1 - i;
        if (horizontal)
            painter->fillRect(at, middle - i, 1, 2 * i + 1, colour);
        else
            painter->fillRect(middle - i, at, 2 * i + 1, 1, colour);
    }
}

}  // namespace

double relativeLuminance(const QColor& colour)
{
    auto linear = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor standingOut(const QColor& start, std::initializer_list<QColor> against, double ratio)
{
    double luminance = 0;
    for (const QColor& colour : against)
        luminance += relativeLuminance(colour);
    luminance /= std::max<std::size_t>(1, against.size());
    const QColor extreme = luminance > MiddleLuminance ? QColor(Qt::black) : QColor(Qt::white);
    constexpr int Steps = 32;
    for (int i = 0; i < Steps; ++i) {
        const QColor colour = mix(start, extreme, double(i) / Steps);
        if (std::all_of(against.begin(), against.end(),
                        [&](const QColor& other) { return contrastRatio(colour, other) >= ratio; }))
            return colour;
    }
    return extreme;
}

ProjectorStyle::ProjectorStyle(const QString& key) : QProxyStyle(key)
{
    const QString base = baseStyle()->name();
    ownPieces_ = base.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 ||
                 base.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
}

QRect ProjectorStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                     const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, part, widget);

    const bool horizontal = bar->orientation == Qt::Horizontal;
    const QRect r = bar->rect;
    const int length = horizontal ? r.width() : r.height();
    const int thickness = horizontal ? r.height() : r.width();

    // The groove along the axis, measured from the bar's start.
    int grooveStart = 0;
    int grooveLength = 0;
    if (ownPieces_) {
        const int button = std::min(thickness, length / 2);
        grooveStart = button;
        grooveLength = length - 2 * button;
    } else {
        if (part == SC_ScrollBarSubLine || part == SC_ScrollBarAddLine || part == SC_ScrollBarFirst ||
            part == SC_ScrollBarLast || part == SC_ScrollBarGroove)
            return QProxyStyle::subControlRect(control, option, part, widget);
        QRect groove = QProxyStyle::subControlRect(control, option, SC_ScrollBarGroove, widget);
        if (horizontal)
            groove = visualRect(bar->direction, r, groove);
        grooveStart = horizontal ? groove.left() - r.left() : groove.top() - r.top();
        grooveLength = horizontal ? groove.width() : groove.height();
    }
    const int thumb = std::max(0, std::min(thickness, grooveLength));
    const int offset =
        sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, grooveLength - thumb, bar->upsideDown);

    int start = 0;
    int size = 0;
    switch (part) {
    case SC_ScrollBarSubLine: size = grooveStart; break;
    case SC_ScrollBarAddLine:
        start = grooveStart + grooveLength;
        size = length - start;
        break;
    case SC_ScrollBarGroove:
        start = grooveStart;
        size = grooveLength;
        break;
    case SC_ScrollBarSubPage:
        start = grooveStart;
        size = offset;
        break;
    case SC_ScrollBarSlider:
        start = grooveStart + offset;
        size = thumb;
        break;
    case SC_ScrollBarAddPage:
        start = grooveStart + offset + thumb;
        size = grooveLength - offset - thumb;
        break;
    default: return QRect();
    }
    if (!horizontal)
        return QRect(r.left(), r.top() + start, thickness, size);
    return visualRect(bar->direction, r, QRect(r.left() + start, r.top(), size, thickness));
}

QStyle::SubControl ProjectorStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                         const QPoint& pos, const QWidget* widget) const
{
    if (control != CC_ScrollBar || !qstyleoption_cast<const QStyleOptionSlider*>(option))
        return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
    for (SubControl part : {SC_ScrollBarSlider, SC_ScrollBarSubLine, SC_ScrollBarAddLine, SC_ScrollBarSubPage,
                            SC_ScrollBarAddPage, SC_ScrollBarFirst, SC_ScrollBarLast}) {
        const QRect rect = subControlRect(control, option, part, widget);
        if (rect.isValid() && rect.contains(pos))
            return part;
    }
    return SC_None;
}

void ProjectorStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar || !ownPieces_) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }

    const ScrollBarColours colours = scrollBarColours(bar->palette, colourBehind(widget, bar->palette));
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const QRect r = bar->rect;
    const int thickness = horizontal ? r.height() : r.width();
    const int ring = ringWidth(thickness);
    const bool sunken = bar->state & State_Sunken;
    auto held = [&](SubControl part) { return sunken && (bar->activeSubControls & part); };

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(r, colours.track);

    const QRect groove = subControlRect(control, option, SC_ScrollBarGroove, widget);
    for (SubControl part : {SC_ScrollBarSubLine, SC_ScrollBarAddLine}) {
        const QRect slot = subControlRect(control, option, part, widget);
        if (slot.isEmpty())
            continue;
        painter->fillRect(slot, held(part) ? colours.arrowFace.darker(115) : colours.arrowFace);
        // The button's edge towards the track, and its arrow pointing away from it.
        const bool beforeGroove =
            horizontal ? slot.center().x() < groove.center().x() : slot.center().y() < groove.center().y();
        // (clear of the focus ring, as the thumb is)
        const int clear = ring + 1;
        if (horizontal)
            painter->fillRect(beforeGroove ? slot.right() : slot.left(), slot.top() + clear, 1,
                              slot.height() - 2 * clear, colours.mark);
        else
            painter->fillRect(slot.left() + clear, beforeGroove ? slot.bottom() : slot.top(), slot.width() - 2 * clear,
                              1, colours.mark);
        drawArrow(painter, slot, horizontal, beforeGroove, colours.mark);
    }

    // The thumb: a dark square in the middle of its place, a pixel clear of
    // the focus ring.
    if (bar->maximum > bar->minimum) {
        const int inset = ring + 1;
        const QRect thumb =
            subControlRect(control, option, SC_ScrollBarSlider, widget).adjusted(inset, inset, -inset, -inset);
        if (!thumb.isEmpty())
            painter->fillRect(thumb, held(SC_ScrollBarSlider) ? colours.pressed : colours.mark);
    }

    if (bar->state & State_HasFocus) {
        fillRing(painter, r, ring, colours.focusInner);
        fillRing(painter, r, 1, colours.focusOuter);
    } else {
        fillRing(painter, r, 1, colours.outline);
    }
    painter->restore();
}

void ProjectorStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButton || !button || !ownPieces_ || !(button->state & State_HasFocus)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The wrapped style draws the button as if unfocused; the focus is a ring
    // inside the face, clear of the edge and of the caption.
    QStyleOptionButton unfocused(*button);
    unfocused.state &= ~State_HasFocus;
    QProxyStyle::drawControl(element, &unfocused, painter, widget);

    const QPalette& palette = button->palette;
    const int ring = std::max(1, std::min(button->rect.width(), button->rect.height()) / 12);
    // Inside the edge and the bevel a style may draw (up to 4 px deep with
    // the frame of the button Enter presses), against the face's shades.
    const QRect inside = button->rect.adjusted(4, 4, -4, -4);
    const QColor face = palette.color(QPalette::Button);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    fillRing(painter, inside, ring, focusColour(palette, {face.lighter(150), face, face.darker(115)}));
    painter->restore();
}

void useProjectorStyle(QWidget* widget)
{
    // One style for all, kept by the application object.
    const QString name = QStringLiteral("velunorProjectorStyle");
    auto* style = qApp->findChild<ProjectorStyle*>(name, Qt::FindDirectChildrenOnly);
    if (!style) {
        style = new ProjectorStyle(QApplication::style()->name());
        style->setObjectName(name);
        style->setParent(qApp);
    }
    widget->setStyle(style);
}

}  // namespace velunor::controls

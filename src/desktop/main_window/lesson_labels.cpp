// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "main_window/lesson_labels.h"

#include "controls/window_view.h"
#include "core/layout/layout.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace velunor::desktop {
namespace {

// Maps the core's left, top, width and height one to one onto QRect's x, y, width and height.
QRect toQt(const Rect& rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
}

QString fromUtf8(std::string_view text)
{
    // The explicit length lets the view be read without a terminating null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The part of the picture the labels are drawn over: the band panel's, as
// far as it shows in the window.
QRect labelledArea()
{
    return toQt(placeInWindow(MainWindow::description(), &MainWindow::bandPanel));
}

// Enlarged, the font's size is rounded down, so that no text grows past its
// box: the lines are broken as at factor 1 (and as the tests measure them).
QFont enlarged(const FontDescription& description, double factor)
{
    QFont font = controls::makeFont(description);
    // Rounding down keeps the scaled font no larger than the box it was laid out for: 13 px at
    // factor 1.5 gives 19.5, drawn at 19. The 1e-9 keeps a product that should be a whole number,
    // but comes out a hair below it, from losing a pixel. The max keeps the size at 1 px or more.
    font.setPixelSize(std::max(1, static_cast<int>(std::floor(description.pixelHeight * factor + 1e-9))));
    return font;
}

}  // namespace

QFont lessonFont(double factor)
{
    return enlarged(LessonFont, factor);
}

QFont subscriptFont(double factor)
{
    return enlarged(SubscriptFont, factor);
}

QStringList captionLines(const QString& caption, const QFont& font, double width)
{
    QStringList lines;
    QTextLayout layout(caption, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    // Each line gets its width before the next is created; createLine gives an invalid line once
    // the text is used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << caption.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

BandLabelsView::BandLabelsView(QWidget* clientArea) : QWidget(clientArea)
{
    setObjectName(QStringLiteral("BandLabels"));
    // Clicks and hovers pass through to the band panel beneath, whose tooltips the main window
    // filters.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(labelledArea());
}

void BandLabelsView::showStep(int step, Language language)
{
    const QString name = fromUtf8(text(language, Message::DepletionRegion));
    // A repaint is skipped when neither the step nor the resolved name changed; languages are
    // compared by the name they yield.
    if (step == step_ && name == regionName_)
        return;
    step_ = step;
    regionName_ = name;
    update();
}

void BandLabelsView::setScale(double factor)
{
    factor_ = factor;
    // The place is taken anew from the window's description each time, so rounding never builds up
    // over repeated scalings.
    setGeometry(controls::scaledRect(labelledArea(), factor));
    update();
}

void BandLabelsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    // Boxes are in the window; this widget lies at the area's place.
    const QPoint origin = controls::scaledRect(labelledArea(), factor_).topLeft();
    // Scales a window-space box, then shifts it by the scaled origin. With the area at (10,20) and
    // factor 2, the origin is (20,40); a box at (15,25) scales to (30,50) and lands at (10,10).
    const auto place = [&](const Rect& box) { return controls::scaledRect(toQt(box), factor_).translated(-origin); };

    const QFont letter = lessonFont(factor_);
    const QFont subscript = subscriptFont(factor_);
    const QFontMetricsF letterMetrics(letter);
    const QString e = fromUtf8(BandLabelLetter);
    for (const BandLabel& label : bandLabels(step_)) {
        const QRect box = place(label.box);
        // Adding the ascent puts the top of the letter at the top of its box.
        const QPointF baseline(box.left(), box.top() + letterMetrics.ascent());
        painter.setFont(letter);
        painter.drawText(baseline, e);
        painter.setFont(subscript);
        // The subscript starts where the letter's advance ends and sits SubscriptDrop scaled
        // pixels lower.
        painter.drawText(baseline + QPointF(letterMetrics.horizontalAdvance(e), SubscriptDrop * factor_),
                         fromUtf8(label.subscript));
    }

    const RegionMark mark = depletionRegionMark(step_);
    for (const Rect& part : mark.bracket)
        painter.fillRect(place(part), Qt::black);
    painter.setFont(letter);
    painter.drawText(place(mark.name), Qt::AlignHCenter | Qt::AlignTop, regionName_);
}

LessonStrip::LessonStrip(QWidget* clientArea) : ComposedArea(stripPicture, clientArea)
{
    setObjectName(QStringLiteral("LessonStrip"));
    // Gives the strip its factor-1 place and size before anything is drawn.
    setScaleFactor(1);
}

void LessonStrip::showTexts(const QString& caption, Language language)
{
    // The loop indexes the layout's legend by these four slots, so the legend must hold at least
    // four entries.
    std::array<QString, 4> names;
    const StripLayout layout = stripLayout();
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = fromUtf8(text(language, layout.legend[i].name));
    if (caption == caption_ && names == names_)
        return;
    caption_ = caption;
    names_ = names;
    setAccessibleName(caption);
    update();
}

void LessonStrip::setScaleFactor(double factor)
{
    const QRect strip = toQt(stripLayout().strip);
    setGeometry(controls::scaledRect(strip, factor));
    // The base area is given the unscaled strip size, from which it enlarges its pixels.
    setScale(factor, strip.size());
}

void LessonStrip::paintEvent(QPaintEvent* event)
{
    // The strip's pixels go down first, so the names and caption draw over them.
    ComposedArea::paintEvent(event);
    const double factor = scale();
    const StripLayout layout = stripLayout();
    const QPoint origin = controls::scaledRect(toQt(layout.strip), factor).topLeft();
    const auto place = [&](const Rect& box) { return controls::scaledRect(toQt(box), factor).translated(-origin); };

    QPainter painter(this);
    painter.setPen(Qt::black);
    const QFont font = lessonFont(factor);
    painter.setFont(font);
    for (std::size_t i = 0; i < names_.size(); ++i)
        painter.drawText(place(layout.legend[i].nameBox), Qt::AlignLeft | Qt::AlignVCenter, names_[i]);

    // The caption as broken at factor 1, a line every CaptionLineHeight
    // rows, each line's text centred in its row.
    const QRect box = place(layout.caption);
    const double pitch = CaptionLineHeight * factor;
    const QFontMetricsF metrics(font);
    // The baseline centres the font's height in its row. With a pitch of 20, a height of 14 and an
    // ascent of 11, it lies 3 + 11 = 14 below the row's top.
    const double inRow = (pitch - metrics.height()) / 2 + metrics.ascent();
    // The lines are broken in the factor-1 font at the unscaled width, so every factor wraps the
    // caption at the same words.
    const QStringList lines = captionLines(caption_, lessonFont(), layout.caption.width);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QPointF(box.left(), box.top() + i * pitch + inRow), lines[i]);
}

}  // namespace velunor::desktop

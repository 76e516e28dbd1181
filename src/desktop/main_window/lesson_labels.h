// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "controls/composed_area.h"
#include "core/pictures/image.h"
#include "core/texts/lesson_texts.h"
#include "core/texts/texts.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

// The labels, the legend and the caption on the desktop (see
// core/lesson_texts.h): the core says what shows where, these widgets draw
// it with Qt's fonts at the window's size, so that text stays sharp at any
// factor.
namespace velunor::desktop {

// The fonts the core names, enlarged by `factor`.
QFont lessonFont(double factor = 1);
QFont subscriptFont(double factor = 1);

// The caption broken into lines as the strip draws them: at the caption
// box's width, in `font`.
QStringList captionLines(const QString& caption, const QFont& font, double width);

// The band diagram's labels and the depletion region's mark, over the band
// diagram: transparent, and blind to the mouse.
class BandLabelsView : public QWidget {
public:
    explicit BandLabelsView(QWidget* clientArea);

    // What the labels name: the step's places and the region's name.
    void showStep(int step, Language language);
    int step() const { return step_; }
    void setScale(double factor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int step_ = 0;
    QString regionName_;
    double factor_ = 1;
};

namespace detail {
// Made before the area that shows it.
struct StripPictureHolder {
    Image stripPicture = velunor::stripPicture();
};
}  // namespace detail

// The strip below the picture: the strip's pixels from the core (the
// legend's symbols), enlarged as the picture is, and over them the legend's
// names and the caption.
class LessonStrip : private detail::StripPictureHolder, public controls::ComposedArea {
public:
    explicit LessonStrip(QWidget* clientArea);

    void showTexts(const QString& caption, Language language);
    const QString& caption() const { return caption_; }
    void setScaleFactor(double factor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    std::array<QString, 4> names_;
};

}  // namespace velunor::desktop

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QColor>
#include <QProxyStyle>

#include <initializer_list>

class QWidget;

namespace velunor::controls {

// Relative luminance and contrast ratio of two colours, as the web's
// accessibility guidelines (WCAG 2.1) define them.
double relativeLuminance(const QColor& colour);
double contrastRatio(const QColor& a, const QColor& b);

// The colour on the way from `start` towards black (on light backgrounds) or
// white (on dark ones) that is the first to stand out against every one of
// `against` by at least `ratio`; `start` itself where it already does.
QColor standingOut(const QColor& start, std::initializer_list<QColor> against, double ratio);

// The look of the scroll bar and the push button, readable on a projector.
//
// Wraps the application's style. With every style the scroll bar's thumb is
// a square as long as the bar is thick, at the position's place on the track
// (a scroll bar without a page size). Qt's own styles, Fusion (what Qt uses
// on a desktop without a theme) and Windows, paint a light thumb on a light
// track and no keyboard focus on a scroll bar; for them the scroll bar is
// painted here: square arrow buttons and a thumb that stand out from the
// track by at least 4.5 : 1, and, while the control has the keyboard focus, a
// ring of the selection colour that stands out from the colours beside it by
// as much. The push button keeps its look and gets the same ring inside its
// face. Desktop styles (a theme's own) keep their look: their colours are the
// desktop's choice, high-contrast themes included.
class ProjectorStyle : public QProxyStyle {
    Q_OBJECT
public:
    // `key` names the style to wrap (QStyleFactory).
    explicit ProjectorStyle(const QString& key);

    // Whether the scroll bar and the focus are painted here rather than by
    // the wrapped style.
    bool paintsOwnPieces() const { return ownPieces_; }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& pos,
                                     const QWidget* widget = nullptr) const override;

private:
    bool ownPieces_ = false;
};

// Gives the widget the program's projector style, one instance wrapping the
// application's style, which lives as long as the application.
void useProjectorStyle(QWidget* widget);

}  // namespace velunor::controls

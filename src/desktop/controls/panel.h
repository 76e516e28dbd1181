// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "controls/surface.h"

#include <QColor>
#include <optional>

namespace controls {

// A panel: a windowed container filled with its colour (the desktop's button
// face unless one is set), optionally with a raised bevel of 1-px frames
// inside its outer edge, light on the top and left, shadow on the bottom and
// right. The pictures on it are drawn over both.
class Panel : public Surface {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent);

    void setColour(std::optional<QColor> colour);
    QColor colour() const;

    void setBevelWidth(int width);  // 0: no bevel

protected:
    void paintBackground(QPainter& painter, const QRect& area) override;

private:
    std::optional<QColor> colour_;
    int bevelWidth_ = 0;
};

}  // namespace controls

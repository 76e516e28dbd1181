// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "app/display_scaling.h"
#include "core/texts/texts.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class QWidget;

namespace velunor {

// How long the window's title tells that a factor did not fit.
inline constexpr int ScaleNoticeMilliseconds = 10000;

// The title's notice: its ten seconds begin when the window is shown; then
// the title reads as before and the notice goes.
class ScaleNotice : public QObject {
public:
    ScaleNotice(QWidget& window, const QString& title);

    bool running() const { return timer_.isActive(); }
    int interval() const { return timer_.interval(); }
    // What the end of the ten seconds does (a test calls it rather than wait).
    void end();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QString title_;
    QTimer timer_;
};

// Started from the launcher's projector actions or the menu, nobody sees the
// warning on standard error. When the requested factor had to fall back to 1,
// the window's title says so ("Velunor — zvětšení ×2 se na obrazovku
// nevejde") for ScaleNoticeMilliseconds from when the window is shown, then
// reads as before. Returns the notice (a child of the window, gone once it
// has ended), or nullptr when there is nothing to tell.
ScaleNotice* showScaleNotice(QWidget& window, const std::optional<ScaleFallback>& fallback,
                             Language language = DefaultLanguage);

}  // namespace velunor

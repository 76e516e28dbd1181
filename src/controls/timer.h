// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace controls {

// An event-loop timer. While `Enabled` it runs `OnTimer` every `Interval`
// milliseconds on the user-interface thread, modal windows or not. Enabling a
// running timer or disabling a stopped one changes nothing: a running timer
// keeps its own rhythm.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent);

    bool Enabled() const { return timer_.isActive(); }
    void setEnabled(bool enabled);

    int Interval() const { return timer_.interval(); }
    void setInterval(int milliseconds) { timer_.setInterval(milliseconds); }

    std::function<void()> OnTimer;

    // Runs `OnTimer` as one elapsed interval would, without waiting for it.
    void fire();

private:
    QTimer timer_;
};

}  // namespace controls

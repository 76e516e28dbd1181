// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace controls {

// What gives a timer its rhythm: once started it calls `tick` every
// `interval` milliseconds, the first time one interval after the start, until
// it is stopped. Timers run on the event loop's clock unless they are given
// another source, such as a clock that a test turns by hand.
class TickSource {
public:
    virtual ~TickSource() = default;
    virtual bool running() const = 0;
    // Starts the rhythm afresh from now, also when it was already running.
    virtual void start(int interval) = 0;
    virtual void stop() = 0;

    std::function<void()> tick;
};

// An event-loop timer. While `Enabled` it runs `OnTimer` every `Interval`
// milliseconds on the user-interface thread, modal windows or not. Enabling a
// running timer or disabling a stopped one changes nothing: a running timer
// keeps its own rhythm. A new interval takes effect at once, from now.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent);
    Timer(QObject* parent, std::unique_ptr<TickSource> source);
    ~Timer() override;

    bool Enabled() const { return source_->running(); }
    void setEnabled(bool enabled);

    int Interval() const { return interval_; }
    void setInterval(int milliseconds);

    std::function<void()> OnTimer;

    // Runs `OnTimer` as one elapsed interval would, without waiting for it.
    void fire();

private:
    int interval_ = 0;
    std::unique_ptr<TickSource> source_;
};

}  // namespace controls

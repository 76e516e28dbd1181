// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The driver's script runner in-process: line numbers beyond 32 bits, and
// events that commands leave posted or queued are delivered before the next
// command.
#include <gtest/gtest.h>

#include "core/script/script.h"
#include "driver/desktop_host.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <QWindow>

#include <climits>
#include <cstdint>
#include <sstream>

namespace {

class ScriptRunner : public testing::Test {
protected:
    velunor::driver::DesktopHost host;
};

TEST_F(ScriptRunner, CountsLinesPastTwoToTheThirtyOne)
{
    for (const std::int64_t first : {std::int64_t(INT_MAX), std::int64_t(5'000'000'000)}) {
        std::istringstream script("tick\n# a comment\nleap\n");
        std::ostringstream output;
        const auto error = velunor::driver::runScript(script, output, host, first);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->line, first + 2);
    }
}

// Writes into the report when something posted reaches it, so the report
// shows where in the script that happened.
class Witness : public QObject {
public:
    explicit Witness(std::ostream& report) : report_(report) {}
    ~Witness() override { report_ << "deleted\n"; }
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            report_ << "delivered\n";
        return QObject::event(event);
    }

private:
    std::ostream& report_;
};

TEST_F(ScriptRunner, DeliversPostedEventsAfterEachCommand)
{
    std::ostringstream output;
    auto* witness = new Witness(output);
    QCoreApplication::postEvent(witness, new QEvent(QEvent::User));
    witness->deleteLater();

    std::istringstream script("tick\ndump\n");
    ASSERT_FALSE(velunor::driver::runScript(script, output, host).has_value());
    EXPECT_EQ(output.str().rfind("delivered\ndeleted\nForm1.", 0), 0u) << output.str().substr(0, 80);
}

// A window the script shows is exposed and painted at once, as the event
// loop would do it, rather than leaving the platform's events queued.
TEST_F(ScriptRunner, DeliversWhatThePlatformQueuedAfterEachCommand)
{
    std::istringstream script("key End\ndetail open\n");
    std::ostringstream output;
    ASSERT_FALSE(velunor::driver::runScript(script, output, host).has_value());
    ASSERT_TRUE(host.session().detailWindow().isVisible());
    EXPECT_TRUE(host.session().detailWindow().windowHandle()->isExposed());
}

// Delivering what the platform queued turns the event loop once; a running
// timer that has come due by then must not fire on its own. The pause is no
// measurement: it only makes sure the 9 V timer is overdue.
TEST_F(ScriptRunner, RunsNoTimerThatCameDueBetweenCommands)
{
    std::istringstream first("key End\n");
    std::ostringstream output;
    ASSERT_FALSE(velunor::driver::runScript(first, output, host).has_value());
    ASSERT_TRUE(host.session().scene().main.avalancheTimer.Enabled());
    QThread::msleep(3 * host.session().scene().main.avalancheTimer.Interval());

    std::istringstream second("dump\n");
    ASSERT_FALSE(velunor::driver::runScript(second, output, host).has_value());
    EXPECT_EQ(host.session().scene().main.dashPhase, 0);
}

}  // namespace

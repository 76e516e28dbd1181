// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <gtest/gtest.h>

#include "app/session.h"

#include <QTest>

#include <memory>
#include <optional>

// Both windows, created as the program creates them at start, on a clock
// that moves only when the test turns it: no timer ticks by itself, however
// long delivering the events takes.
class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.emplace(std::make_unique<velunor::controls::HandTurnedTime>());
        main = &session->mainWindow();
        detail = &session->detailWindow();
    }

    const velunor::Scene& scene() const { return session->scene(); }
    velunor::controls::HandTurnedTime& time()
    {
        return static_cast<velunor::controls::HandTurnedTime&>(session->time());
    }

    std::optional<velunor::desktop::Session> session;
    velunor::desktop::MainWindowView* main = nullptr;
    velunor::desktop::DetailWindowView* detail = nullptr;
};

// The same, with the main window shown and active, for tests that type.
class ActiveWindowsTest : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }
};

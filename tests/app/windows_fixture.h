// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <gtest/gtest.h>

#include "app/session.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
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

    // Right-clicks `where` and hands the menu that opens to `use`, which
    // may close it (by choosing an entry) or leave it to be closed here.
    void withContextMenu(QWidget* where, const std::function<void(QMenu&)>& use)
    {
        bool used = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            used = true;
            use(*menu);
            if (menu->isVisible())
                menu->close();
        });
        const QPoint local = where->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, where->mapToGlobal(local));
        QApplication::sendEvent(where, &event);
        EXPECT_TRUE(used) << "no menu opened";
    }
};

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <gtest/gtest.h>

#include "app/application.h"
#include "detail_window/detail_window.h"
#include "main_window/main_window.h"

#include <optional>

// Both windows, created as the program creates them at start (dash phase 0).
class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FlowPhase = 0;
        windows.emplace(velunor::createWindows());
        main = windows->form1.get();
        detail = windows->form2.get();
    }

    std::optional<velunor::Windows> windows;
    TForm1* main = nullptr;
    TForm2* detail = nullptr;
};

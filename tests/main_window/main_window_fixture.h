// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <gtest/gtest.h>

#include "main_window/main_window.h"

#include <QApplication>
#include <memory>

// A freshly created main window, as at program start (dash phase 0 included).
class Form1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        FlowPhase = 0;
        form = std::make_unique<TForm1>();
    }

    controls::Picture* slot(int n) { return form->Carriers[n]; }

    // Moves the scroll bar as the thumb would and lets the handler run.
    void setStep(int step) { form->ScrollBar1->setPosition(step); }

    void ticks(int count)
    {
        for (int i = 0; i < count; ++i) {
            if (form->Timer1->Enabled())
                form->Timer1->fire();
            if (form->Timer3->Enabled())
                form->Timer3->fire();
        }
    }

    std::unique_ptr<TForm1> form;
};

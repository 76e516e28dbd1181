// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "app/session.h"
#include "core/script/script_table.h"

namespace velunor::driver {

// Plays a script against the desktop program's two windows, headless and on
// a clock that only the script moves: input goes through the windows' own
// widgets, and pictures are what the widgets paint.
class DesktopHost : public ScriptHost {
public:
    // Starts the program's windows, the main window shown.
    DesktopHost();

    const velunor::Lesson& lesson() const override { return session_.lesson(); }
    // Through the windows' own widgets where the widget's event is the
    // point (the scroll bar's keys and thumb, the close box); the rest as
    // the windows' controls and keys ask it.
    void apply(const Command& command) override;
    void render(Output which, const std::string& file) override;
    // What the command left queued is delivered.
    void settle() override;

    velunor::desktop::Session& session() { return session_; }

private:
    velunor::desktop::Session session_;
};

}  // namespace velunor::driver

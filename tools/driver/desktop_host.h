// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "app/session.h"
#include "core/script/commands.h"

namespace velunor::driver {

// Plays a script against the desktop program's two windows, headless and on
// a clock that only the script moves: input goes through the windows' own
// widgets, and pictures are what the widgets paint.
class DesktopHost : public ScriptHost {
public:
    // Starts the program's windows, the main window shown.
    DesktopHost();

    void run(Action action, const Arguments& arguments, std::ostream& output) override;

    velunor::desktop::Session& session() { return session_; }

private:
    velunor::desktop::Session session_;
};

}  // namespace velunor::driver

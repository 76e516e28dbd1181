// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <memory>

class TForm1;
class TForm2;

namespace velunor {

// The program's two windows. The main window is created first (its carriers
// are lined up and placed before anything is shown), then the detail window,
// hidden, a window of its own that belongs to the main window (its Qt child,
// hence the order of destruction). Both live until the program ends.
struct Windows {
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;

    Windows();
    ~Windows();
    Windows(Windows&&) noexcept;
};

Windows createWindows();

}  // namespace velunor

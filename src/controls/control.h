// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QWidget>

namespace controls {

// The properties every on-screen control offers, in the names the program's
// handlers use: `Left`/`Top` relative to the parent's client area, `Visible`
// and `Enabled` as the control's own flags (not whether an ancestor happens to
// be hidden or disabled).
template <class Base>
class Control : public Base {
public:
    using Base::Base;

    int Left() const { return this->x(); }
    int Top() const { return this->y(); }
    void setLeft(int left) { this->move(left, this->y()); }
    void setTop(int top) { this->move(this->x(), top); }

    bool Visible() const { return !this->isHidden(); }
    bool Enabled() const { return !this->testAttribute(Qt::WA_Disabled); }
};

}  // namespace controls

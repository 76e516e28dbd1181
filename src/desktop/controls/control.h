// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QWidget>

namespace velunor::controls {

// Why the controls answer to two sets of names. The windows' handlers and
// control tables are written in the names the program's windows use for
// their controls: properties such as `Left`, `Visible`, `Caption` and
// `Position`, methods such as `ShowModal`, events such as `OnClick`, so that
// each handler reads as the rule it carries out. The controls are still Qt
// widgets, and Qt, the tests and the tools reach them through their Qt names
// (`x()`, `isVisible()`, `setVisible()`, `text()`). Where Qt has a name for
// the same thing, the property-style one is a thin alias over it; where one
// differs in meaning from its Qt counterpart, its comment says so.
//
// The properties every on-screen control offers: `Left`/`Top` relative to the
// parent's client area, `Visible` and `Enabled` as the control's own flags
// (unlike `isVisible()` and `isEnabled()`, not whether an ancestor happens to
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

}  // namespace velunor::controls

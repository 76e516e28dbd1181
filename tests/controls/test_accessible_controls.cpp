// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// How controls are presented to screen readers, apart from any window: the
// windows' own names and texts are tested with the windows.
#include <gtest/gtest.h>

#include "controls/accessible_controls.h"

#include <QAccessible>

namespace {

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Qt makes its own interface for a widget as soon as anything asks (changing
// the widget's state does); presenting it afterwards still takes effect, and
// so does presenting it once more.
TEST(AccessibleControls, PresentingReplacesTheInterfaceMadeBefore)
{
    velunor::controls::installAccessibleControls();
    QWidget widget;
    ASSERT_NE(accessible(&widget), nullptr);
    ASSERT_NE(accessible(&widget)->role(), QAccessible::Graphic);

    velunor::controls::presentAccessibly(&widget, [](QObject* object) {
        return new velunor::controls::AccessiblePicture(static_cast<QWidget*>(object));
    });
    ASSERT_NE(accessible(&widget), nullptr);
    EXPECT_EQ(accessible(&widget)->role(), QAccessible::Graphic);
    EXPECT_EQ(accessible(&widget)->childCount(), 0);

    velunor::controls::presentAccessibly(&widget, QAccessible::Window);
    EXPECT_EQ(accessible(&widget)->role(), QAccessible::Window);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// How controls are presented to screen readers, apart from any window: the
// windows' own names and texts are tested with the windows.
#include <gtest/gtest.h>

#include "controls/accessible_controls.h"
#include "controls/picture.h"
#include "controls/surface.h"

#include <QAccessible>

namespace {

QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// Qt makes its own interface for a widget as soon as anything asks (changing
// the widget's state does); presenting it afterwards still takes effect, and
// so does presenting it once more.
TEST(AccessibleControls, PresentingReplacesTheInterfaceMadeBefore)
{
    QWidget widget;
    ASSERT_NE(accessible(&widget), nullptr);
    ASSERT_NE(accessible(&widget)->role(), QAccessible::Graphic);

    controls::presentAccessibly(&widget, [](QObject* object) {
        return new controls::AccessiblePicture(static_cast<QWidget*>(object));
    });
    ASSERT_NE(accessible(&widget), nullptr);
    EXPECT_EQ(accessible(&widget)->role(), QAccessible::Graphic);
    EXPECT_EQ(accessible(&widget)->childCount(), 0);

    controls::presentAccessibly(&widget, QAccessible::Window);
    EXPECT_EQ(accessible(&widget)->role(), QAccessible::Window);
}

// Pictures are no widgets: a group of them is one graphic among the surface's
// children, after its widgets, and lies where its shown picture lies.
TEST(AccessibleControls, PicturesToldAsOneLieWhereTheShownOneLies)
{
    controls::Surface surface;
    surface.resize(100, 80);
    auto* widget = new QWidget(&surface);
    auto* first = new controls::Picture(&surface);
    first->setGeometry(10, 20, 30, 15);
    auto* second = new controls::Picture(&surface);
    second->setGeometry(50, 5, 20, 25);
    second->hide();
    surface.show();

    int setting = 0;
    QObject* group = controls::presentPicturesAsOne(&surface, {first, second}, QStringLiteral("Graf"),
                                                    [&setting] { return QStringLiteral("při %1").arg(setting); });
    QObject* other = controls::presentPicturesAsOne(&surface, {}, QStringLiteral("Jiný"), {});

    QAccessibleInterface* told = accessible(group);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->role(), QAccessible::Graphic);
    EXPECT_EQ(told->text(QAccessible::Name), QStringLiteral("Graf"));
    setting = 9;
    EXPECT_EQ(told->text(QAccessible::Description), QStringLiteral("při 9")) << "asked afresh each time";
    EXPECT_FALSE(told->state().invisible);

    EXPECT_EQ(told->rect(), QRect(surface.mapToGlobal(QPoint(10, 20)), QSize(30, 15)));
    first->hide();
    second->show();
    EXPECT_EQ(told->rect(), QRect(surface.mapToGlobal(QPoint(50, 5)), QSize(20, 25)));
    second->hide();
    EXPECT_TRUE(told->rect().isEmpty());

    QAccessibleInterface* area = accessible(&surface);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(told->parent(), area);
    ASSERT_EQ(area->childCount(), 3);
    EXPECT_EQ(area->child(0)->object(), widget);
    EXPECT_EQ(area->child(1), told);
    EXPECT_EQ(area->indexOfChild(told), 1);
    EXPECT_EQ(area->child(2)->object(), other);
    EXPECT_EQ(area->indexOfChild(accessible(other)), 2);

    surface.hide();
    EXPECT_TRUE(told->state().invisible);
}

}  // namespace

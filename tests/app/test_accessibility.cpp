// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// What a screen reader is told: Czech names and descriptions, the voltage as
// the scroll bar's value, and a read-out and scene descriptions that follow
// the voltage. (Qt hands change notices only to an active screen reader,
// which the offscreen platform never has.)
#include <gtest/gtest.h>

#include "windows_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <optional>

namespace {

QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(found, nullptr) << object->objectName().toStdString();
    return found;
}

QString text(QObject* object, QAccessible::Text which)
{
    QAccessibleInterface* found = accessible(object);
    return found ? found->text(which) : QString();
}

// The characteristic graphs are pictures that the client area paints: the
// screen reader finds one picture for them among its children.
QAccessibleInterface* characteristicOf(velunor::desktop::MainWindowView& form)
{
    QAccessibleInterface* area = accessible(form.client());
    for (int i = 0; area && i < area->childCount(); ++i) {
        QAccessibleInterface* child = area->child(i);
        if (child && child->role() == QAccessible::Graphic &&
            child->text(QAccessible::Name) == QString::fromUtf8("Voltampérová charakteristika diody"))
            return child;
    }
    return nullptr;
}

using Accessibility = WindowsTest;

TEST_F(Accessibility, TheControlsAndWindowsHaveCzechNamesAndDescriptions)
{
    struct Expected {
        QObject* object;
        QAccessible::Role role;
        const char* name;
    };
    for (const Expected& e :
         {Expected{main, QAccessible::Window, "Velunor"}, Expected{detail, QAccessible::Dialog, "Detail"},
          Expected{main->voltageSelector, QAccessible::Slider, "Napětí v závěrném směru"},
          Expected{main->voltageReadout, QAccessible::StaticText, "Napětí: 0V"},
          Expected{main->detailButton, QAccessible::Button, "Detail"},
          Expected{main->bandPanel, QAccessible::Graphic, "Pásový diagram přechodu PN"},
          Expected{main->circuitPanel, QAccessible::Graphic, "Obvod"},
          Expected{detail->closeUpPanel, QAccessible::Graphic, "Detail nárazové ionizace"}}) {
        SCOPED_TRACE(e.name);
        QAccessibleInterface* found = accessible(e.object);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->role(), e.role);
        EXPECT_EQ(found->text(QAccessible::Name), QString::fromUtf8(e.name));
        EXPECT_FALSE(found->text(QAccessible::Description).isEmpty());
    }
    EXPECT_TRUE(text(main->detailButton, QAccessible::Description).contains(QString::fromUtf8("9 V")));

    QAccessibleInterface* characteristic = characteristicOf(*main);
    ASSERT_NE(characteristic, nullptr);
    QAccessibleInterface* area = characteristic->parent();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->object(), main->client());
    EXPECT_EQ(area->child(area->indexOfChild(characteristic)), characteristic);
}

// The scenes are single pictures: the thirty sprites, the dash strips and
// the close-up's sprites are no crowd of nameless objects.
TEST_F(Accessibility, TheScenesAreSinglePicturesWithoutChildren)
{
    for (QObject* scene : {static_cast<QObject*>(main->bandPanel), static_cast<QObject*>(main->circuitPanel),
                           static_cast<QObject*>(detail->closeUpPanel)}) {
        QAccessibleInterface* found = accessible(scene);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->childCount(), 0) << scene->objectName().toStdString();
    }
}

// The voltage, not the step number, is the scroll bar's value; the read-out
// and the scenes' descriptions follow it.
TEST_F(Accessibility, TheScrollBarsValueIsTheVoltageAndTheRestFollowsIt)
{
    QAccessibleInterface* slider = accessible(main->voltageSelector);
    ASSERT_NE(slider, nullptr);
    QAccessibleValueInterface* value = slider->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 9);
    EXPECT_EQ(value->minimumStepSize().toInt(), 3);

    QStringList sceneTexts;
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        main->voltageSelector->setPosition(step);
        const QString volts = QStringLiteral("%1 V").arg(3 * step);
        EXPECT_EQ(value->currentValue().toInt(), 3 * step);
        EXPECT_EQ(slider->text(QAccessible::Value), volts);
        EXPECT_EQ(text(main->voltageReadout, QAccessible::Name), QStringLiteral("Napětí: %1V").arg(3 * step));
        const QString scene = text(main->bandPanel, QAccessible::Description);
        EXPECT_TRUE(scene.startsWith(volts)) << scene.toStdString();
        QAccessibleInterface* characteristic = characteristicOf(*main);
        ASSERT_NE(characteristic, nullptr);
        EXPECT_TRUE(characteristic->text(QAccessible::Description).contains(volts));
        sceneTexts << scene << text(main->circuitPanel, QAccessible::Description);
    }
    EXPECT_TRUE(text(main->circuitPanel, QAccessible::Description).contains(QString::fromUtf8("teče obvodem velký proud")));
    EXPECT_FALSE(sceneTexts.at(0) == sceneTexts.at(6));  // 0 V and 9 V are told apart
}

// A screen reader may set the value or step it; the program follows as if the
// scroll bar had been moved.
TEST_F(Accessibility, AScreenReaderCanSetTheVoltage)
{
    QAccessibleInterface* slider = accessible(main->voltageSelector);
    ASSERT_NE(slider, nullptr);
    slider->valueInterface()->setCurrentValue(9);
    EXPECT_EQ(main->voltageSelector->Position(), 3);
    EXPECT_EQ(main->voltageReadout->Caption(), QStringLiteral("Napětí: 9V"));
    EXPECT_TRUE(main->detailButton->Enabled());

    QAccessibleActionInterface* actions = slider->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(main->voltageSelector->Position(), 2);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(main->voltageSelector->Position(), 3);
}

TEST_F(Accessibility, TheReadOutIsControlledByTheScrollBar)
{
    QAccessibleInterface* slider = accessible(main->voltageSelector);
    QAccessibleInterface* readOut = accessible(main->voltageReadout);
    ASSERT_TRUE(slider && readOut);
    const auto controlled = slider->relations(QAccessible::Controlled);
    ASSERT_EQ(controlled.size(), 1);
    EXPECT_EQ(controlled.first().first->object(), main->voltageReadout);
    const auto controllers = readOut->relations(QAccessible::Controller);
    ASSERT_EQ(controllers.size(), 1);
    EXPECT_EQ(controllers.first().first->object(), main->voltageSelector);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QList>
#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>

#include "core/texts/texts.h"

// How the controls present themselves to screen readers, where Qt's own
// interfaces would tell too little or too much: a scroll bar that stands for a
// quantity in units, a label named by its caption, a panel of pictures told as
// one picture. Each window says
// which of its controls are presented how, and names and describes them.
namespace velunor::controls {

class Label;

// Makes the interface a screen reader is shown for an object.
using AccessibleMaker = std::function<QAccessibleInterface*(QObject* object)>;

// Lets the presentations below take effect: once, after the application
// object is made.
void installAccessibleControls();

// From now on, screen readers see `object` through the interface `make`
// makes for it, in place of Qt's own.
void presentAccessibly(QObject* object, AccessibleMaker make);
// Screen readers see `widget` as Qt presents widgets, but in `role`. (A form
// scrolls its contents, which would make it a mere scroll area.)
void presentAccessibly(QWidget* widget, QAccessible::Role role);
// Gives `widget` the name and description screen readers tell, from UTF-8
// texts; a null text leaves the widget's own.
void nameAccessibly(QWidget* widget, const char* name, const char* description);

// A window's names and descriptions as a table of messages: one row for each
// control named (found in the window by `control`, see the two helpers
// below); a row without a name or a description leaves the widget's own.
template <class Form>
struct AccessibleTexts {
    QWidget* (*control)(Form& form);
    std::optional<Message> name;
    std::optional<Message> description;
};
template <class Form>
QWidget* theWindow(Form& form)
{
    return &form;
}
template <auto Member, class Form>
QWidget* theControl(Form& form)
{
    return form.*Member;
}
template <class Form, std::size_t Rows>
void nameAccessibly(Form& form, const std::array<AccessibleTexts<Form>, Rows>& table, Language language)
{
    for (const AccessibleTexts<Form>& row : table)
        nameAccessibly(row.control(form), row.name ? text(language, *row.name).data() : nullptr,
                       row.description ? text(language, *row.description).data() : nullptr);
}

// Tells screen readers that `change` (a new name, description, value) has
// happened to `object`. Only an active screen reader is told.
void announceAccessibly(QObject* object, QAccessible::Event change);

// A scroll bar presented as a slider over a quantity: its value is the
// position times `unitsPerPosition`, read out as `valueText` writes it ("9 V"
// rather than the position 3). It can be set and stepped, and it names the
// widget that shows its value as the one it controls.
class AccessibleSlider : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    AccessibleSlider(QScrollBar* bar, int unitsPerPosition, std::function<QString(int value)> valueText,
                     QWidget* shownIn = nullptr);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;

private:
    QScrollBar* bar() const { return static_cast<QScrollBar*>(widget()); }

    int unitsPerPosition_;
    std::function<QString(int value)> valueText_;
    QPointer<QWidget> shownIn_;
};

// A label presented as static text named by its caption, so that the name
// follows the caption; it names the widget that sets it as its controller.
class AccessibleCaption : public QAccessibleWidget {
public:
    AccessibleCaption(Label* label, QWidget* controller = nullptr);

    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;

private:
    QPointer<QWidget> controller_;
};

// A picture, or a panel of pictures told as one: a graphic with a name and
// a description and nothing inside. Without `describe` the description is
// the widget's accessible description; with it, whatever `describe` says at
// the time it is asked.
class AccessiblePicture : public QAccessibleWidget {
public:
    explicit AccessiblePicture(QWidget* widget, std::function<QString()> describe = {});

    QString text(QAccessible::Text t) const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

private:
    std::function<QString()> describe_;
};

}  // namespace velunor::controls

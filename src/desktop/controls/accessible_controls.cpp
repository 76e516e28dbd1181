// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/accessible_controls.h"

#include "controls/label.h"

#include <QWindow>

#include <utility>

namespace velunor::controls {

namespace {

// Carries an object's maker, as a child of the object, so that the maker
// goes with it.
class AccessibleMakerHolder : public QObject {
public:
    // As a child, the holder is deleted with `object` and takes the maker with it. Its object name
    // lets `makeInterface` find it among the other children.
    AccessibleMakerHolder(QObject* object, AccessibleMaker make) : QObject(object), make(std::move(make))
    {
        setObjectName(QString::fromLatin1(HolderName));
    }
    static constexpr char HolderName[] = "accessibleMaker";
    AccessibleMaker make;
};

// Qt calls this factory for objects that need an interface, and the class name is ignored. The
// name test skips unrelated children cheaply, and `dynamic_cast` confirms the type. Returning
// nullptr leaves the object to Qt's other factories and its own interfaces.
QAccessibleInterface* makeInterface(const QString&, QObject* object)
{
    for (QObject* child : object->children())
        if (child->objectName() == QLatin1String(AccessibleMakerHolder::HolderName))
            if (auto* holder = dynamic_cast<AccessibleMakerHolder*>(child))
                return holder->make(object);
    return nullptr;
}

// Adds one more relation to `found` when `match` asks for it and `other` is
// still there.
void relate(QList<QPair<QAccessibleInterface*, QAccessible::Relation>>& found, QAccessible::Relation match,
            QAccessible::Relation relation, QObject* other)
{
    // `match` is a set of flags, so `&` asks whether this relation is wanted. `other` comes from a
    // QPointer and is null once that widget is gone. If Qt has no interface for it, nothing is
    // added.
    if ((match & relation) && other)
        if (QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(other))
            found.append({interface, relation});
}

}  // namespace

// Call this once, after the QApplication exists.
void installAccessibleControls()
{
    QAccessible::installFactory(makeInterface);
}

void presentAccessibly(QObject* object, AccessibleMaker make)
{
    // Earlier holders are removed first; otherwise `makeInterface` could still find an old maker,
    // because it returns the first holder it meets.
    for (QObject* child : object->children())
        if (child->objectName() == QLatin1String(AccessibleMakerHolder::HolderName))
            delete child;
    new AccessibleMakerHolder(object, std::move(make));
    // Qt may already have made an interface for the object (changing a
    // widget's state announces it): it goes, so that the next query makes
    // one from the new maker.
    if (QAccessibleInterface* current = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
}

void presentAccessibly(QWidget* widget, QAccessible::Role role)
{
    // The maker is only ever called with the object it was installed on, here `widget`, so the
    // cast back to QWidget holds.
    presentAccessibly(widget,
                      [role](QObject* object) { return new QAccessibleWidget(static_cast<QWidget*>(object), role); });
}

void nameAccessibly(QWidget* widget, const char* name, const char* description)
{
    // A null text keeps whatever name or description the widget already has.
    if (name)
        widget->setAccessibleName(QString::fromUtf8(name));
    if (description)
        widget->setAccessibleDescription(QString::fromUtf8(description));
}

void announceAccessibly(QObject* object, QAccessible::Event change)
{
    QAccessibleEvent event(object, change);
    QAccessible::updateAccessibility(&event);
}

// --- AccessibleSlider

AccessibleSlider::AccessibleSlider(QScrollBar* bar, int unitsPerPosition, std::function<QString(int value)> valueText,
                                   QWidget* shownIn)
    : QAccessibleWidget(bar, QAccessible::Slider),
      unitsPerPosition_(unitsPerPosition),
      valueText_(std::move(valueText)),
      shownIn_(shownIn)
{
}

QString AccessibleSlider::text(QAccessible::Text t) const
{
    // The spoken value is in units: with 3 units per position at position 3, `valueText_` gets 9
    // and may write "9 V".
    if (t == QAccessible::Value)
        return valueText_(currentValue().toInt());
    return QAccessibleWidget::text(t);
}

void* AccessibleSlider::interface_cast(QAccessible::InterfaceType t)
{
    // Screen readers ask for the value interface through this cast; without it the slider's value
    // and range would stay hidden.
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QVariant AccessibleSlider::currentValue() const
{
    // Each quantity is the scroll bar's position scaled into units; the maximum, minimum and step
    // below are scaled the same way.
    return unitsPerPosition_ * bar()->value();
}
QVariant AccessibleSlider::maximumValue() const
{
    return unitsPerPosition_ * bar()->maximum();
}
QVariant AccessibleSlider::minimumValue() const
{
    return unitsPerPosition_ * bar()->minimum();
}
QVariant AccessibleSlider::minimumStepSize() const
{
    return unitsPerPosition_ * bar()->singleStep();
}

void AccessibleSlider::setCurrentValue(const QVariant& value)
{
    // A value in units is turned back into the nearest position: 10 with 3 units per position
    // gives 3.33, so position 3.
    bar()->setValue(qRound(value.toDouble() / unitsPerPosition_));
}

QStringList AccessibleSlider::actionNames() const
{
    // Increase and decrease are offered on top of the widget's inherited actions.
    return QAccessibleWidget::actionNames()
           << QAccessibleActionInterface::increaseAction() << QAccessibleActionInterface::decreaseAction();
}

void AccessibleSlider::doAction(const QString& action)
{
    // One step moves `singleStep` positions, which is `unitsPerPosition_` × `singleStep` units.
    if (action == QAccessibleActionInterface::increaseAction())
        bar()->setValue(bar()->value() + bar()->singleStep());
    else if (action == QAccessibleActionInterface::decreaseAction())
        bar()->setValue(bar()->value() - bar()->singleStep());
    else
        QAccessibleWidget::doAction(action);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
AccessibleSlider::relations(QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    // `shownIn_` is reported as the widget this slider controls, as long as it still exists.
    relate(found, match, QAccessible::Controlled, shownIn_);
    return found;
}

// --- AccessibleCaption

AccessibleCaption::AccessibleCaption(Label* label, QWidget* controller)
    : QAccessibleWidget(label, QAccessible::StaticText), controller_(controller)
{
}

QString AccessibleCaption::text(QAccessible::Text t) const
{
    // The name is read from the caption each time it is asked for, so it follows the caption as it
    // changes.
    if (t == QAccessible::Name)
        return static_cast<Label*>(widget())->Caption();
    return QAccessibleWidget::text(t);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
AccessibleCaption::relations(QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    // The widget that sets this caption is reported as its controller, while it still exists.
    relate(found, match, QAccessible::Controller, controller_);
    return found;
}

// --- AccessiblePicture

AccessiblePicture::AccessiblePicture(QWidget* widget, std::function<QString()> describe)
    : QAccessibleWidget(widget, QAccessible::Graphic), describe_(std::move(describe))
{
}

QString AccessiblePicture::text(QAccessible::Text t) const
{
    // Without `describe_`, the description falls back to the widget's own accessible description.
    if (t == QAccessible::Description && describe_)
        return describe_();
    return QAccessibleWidget::text(t);
}

}  // namespace velunor::controls

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/accessible_controls.h"

#include "controls/label.h"
#include "controls/picture.h"
#include "controls/surface.h"

#include <QHash>
#include <QWindow>

#include <utility>

namespace controls {

namespace {

// The makers by object. Never freed: an object may outlive the program's
// static data, and it looks itself up here when it goes.
QHash<QObject*, AccessibleMaker>& makers()
{
    static auto* const byObject = new QHash<QObject*, AccessibleMaker>;
    return *byObject;
}

// The interface the factory made last, to tell it from one made before.
QAccessibleInterface* lastMade = nullptr;

QAccessibleInterface* makeInterface(const QString&, QObject* object)
{
    const auto found = makers().constFind(object);
    if (found == makers().cend())
        return nullptr;
    lastMade = (*found)(object);
    return lastMade;
}

// Adds one more relation to `found` when `match` asks for it and `other` is
// still there.
void relate(QList<QPair<QAccessibleInterface*, QAccessible::Relation>>& found, QAccessible::Relation match,
            QAccessible::Relation relation, QObject* other)
{
    if ((match & relation) && other)
        if (QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(other))
            found.append({interface, relation});
}

}  // namespace

void presentAccessibly(QObject* object, AccessibleMaker make)
{
    static const bool installed = (QAccessible::installFactory(makeInterface), true);
    Q_UNUSED(installed);
    if (!makers().contains(object))
        QObject::connect(object, &QObject::destroyed, [](QObject* gone) { makers().remove(gone); });
    makers().insert(object, std::move(make));

    // Qt may already have made an interface for the object, its own (changing
    // a widget's state announces it) or one from an earlier maker: that one
    // is dropped so that the next query makes the new one.
    lastMade = nullptr;
    QAccessibleInterface* current = QAccessible::queryAccessibleInterface(object);
    if (current && current != lastMade)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
}

void presentAccessibly(QWidget* widget, QAccessible::Role role)
{
    presentAccessibly(widget, [role](QObject* object) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), role);
    });
}

void nameAccessibly(QWidget* widget, const char* name, const char* description)
{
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

AccessibleSlider::AccessibleSlider(QScrollBar* bar, int unitsPerPosition, const QString& unit, QWidget* shownIn)
    : QAccessibleWidget(bar, QAccessible::Slider)
    , unitsPerPosition_(unitsPerPosition)
    , unit_(unit)
    , shownIn_(shownIn)
{
}

QString AccessibleSlider::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return QStringLiteral("%1 %2").arg(currentValue().toInt()).arg(unit_);
    return QAccessibleWidget::text(t);
}

void* AccessibleSlider::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QVariant AccessibleSlider::currentValue() const { return unitsPerPosition_ * bar()->value(); }
QVariant AccessibleSlider::maximumValue() const { return unitsPerPosition_ * bar()->maximum(); }
QVariant AccessibleSlider::minimumValue() const { return unitsPerPosition_ * bar()->minimum(); }
QVariant AccessibleSlider::minimumStepSize() const { return unitsPerPosition_ * bar()->singleStep(); }

void AccessibleSlider::setCurrentValue(const QVariant& value)
{
    bar()->setValue(qRound(value.toDouble() / unitsPerPosition_));
}

QStringList AccessibleSlider::actionNames() const
{
    return QAccessibleWidget::actionNames() << QAccessibleActionInterface::increaseAction()
                                            << QAccessibleActionInterface::decreaseAction();
}

void AccessibleSlider::doAction(const QString& action)
{
    if (action == QAccessibleActionInterface::increaseAction())
        bar()->setValue(bar()->value() + bar()->singleStep());
    else if (action == QAccessibleActionInterface::decreaseAction())
        bar()->setValue(bar()->value() - bar()->singleStep());
    else
        QAccessibleWidget::doAction(action);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleSlider::relations(
    QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    relate(found, match, QAccessible::Controlled, shownIn_);
    return found;
}

// --- AccessibleCaption

AccessibleCaption::AccessibleCaption(Label* label, QWidget* controller)
    : QAccessibleWidget(label, QAccessible::StaticText)
    , controller_(controller)
{
}

QString AccessibleCaption::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return static_cast<Label*>(widget())->Caption();
    return QAccessibleWidget::text(t);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleCaption::relations(
    QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    relate(found, match, QAccessible::Controller, controller_);
    return found;
}

// --- AccessiblePicture

AccessiblePicture::AccessiblePicture(QWidget* widget, std::function<QString()> describe)
    : QAccessibleWidget(widget, QAccessible::Graphic)
    , describe_(std::move(describe))
{
}

QString AccessiblePicture::text(QAccessible::Text t) const
{
    if (t == QAccessible::Description && describe_)
        return describe_();
    return QAccessibleWidget::text(t);
}

// --- Pictures told as one

namespace {

// The name of the objects that stand in for pictures told as one.
constexpr char StandInName[] = "accessiblePictures";

// The stand-in: a graphic, a child of the surface's interface, placed where
// the picture shown lies on the screen.
class AccessiblePictureGroup : public QAccessibleObject {
public:
    AccessiblePictureGroup(QObject* standIn, Surface* surface, const QList<Picture*>& pictures, const QString& name,
                           const std::function<QString()>& describe)
        : QAccessibleObject(standIn)
        , surface_(surface)
        , name_(name)
        , describe_(describe)
    {
        for (Picture* picture : pictures)
            pictures_.append(picture);
    }

    QWindow* window() const override { return surface_ ? surface_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return surface_ ? QAccessible::queryAccessibleInterface(surface_) : nullptr;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Graphic; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !surface_ || !surface_->isVisible();
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return name_;
        if (t == QAccessible::Description && describe_)
            return describe_();
        return {};
    }

    QRect rect() const override
    {
        if (!surface_)
            return {};
        for (const QPointer<Picture>& picture : pictures_)
            if (picture && picture->Visible())
                return QRect(surface_->mapToGlobal(picture->pos()), picture->geometry().size());
        return {};
    }

private:
    QPointer<Surface> surface_;
    QList<QPointer<Picture>> pictures_;
    QString name_;
    std::function<QString()> describe_;
};

// A surface as a client area: its widgets, and after them the stand-ins.
class AccessibleSurface : public QAccessibleWidget {
public:
    explicit AccessibleSurface(Surface* surface)
        : QAccessibleWidget(surface, QAccessible::Client)
    {
        for (QObject* standIn : surface->findChildren<QObject*>(StandInName, Qt::FindDirectChildrenOnly))
            standIns_.append(standIn);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + int(standIns_.size()); }
    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const QObject* standIn = standIns_.value(index - widgets);
        return standIn ? QAccessible::queryAccessibleInterface(const_cast<QObject*>(standIn)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (qsizetype i = 0; child && i < standIns_.size(); ++i)
            if (standIns_[i] && child->object() == standIns_[i])
                return QAccessibleWidget::childCount() + int(i);
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QList<QPointer<QObject>> standIns_;
};

}  // namespace

QObject* presentPicturesAsOne(Surface* surface, QList<Picture*> pictures, const QString& name,
                              std::function<QString()> describe)
{
    auto* standIn = new QObject(surface);
    standIn->setObjectName(QString::fromLatin1(StandInName));
    presentAccessibly(standIn, [surface, pictures = std::move(pictures), name, describe = std::move(describe)](
                                   QObject* object) {
        return new AccessiblePictureGroup(object, surface, pictures, name, describe);
    });
    presentAccessibly(surface, [](QObject* object) { return new AccessibleSurface(static_cast<Surface*>(object)); });
    return standIn;
}

}  // namespace controls

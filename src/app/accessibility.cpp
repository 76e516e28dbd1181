// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "app/accessibility.h"

#include "detail_window/detail_window.h"
#include "main_window/main_window.h"
#include "main_window/voltage_steps.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>
#include <array>
#include <initializer_list>

// What a screen reader tells about the two windows, in Czech.
//
// The scroll bar is presented as a slider whose value is the voltage in volts
// (0, 3, 6, 9), so that a screen reader announces "9 V" rather than the step
// number. The read-out's name is its caption, which follows the voltage. The
// two scenes (the band diagram with its carriers, the circuit with its dashes),
// the characteristic and the detail window's close-up are single pictures
// with a description instead of a crowd of nameless sprites; the descriptions
// of the main window's pictures follow the voltage as well.
namespace {

// Which of the interfaces below an object is presented by; a dynamic property
// set before the first interface for the object is made.
constexpr const char KindProperty[] = "velunorAccessibleKind";

enum class Kind {
    MainWindow = 1,
    DetailWindow,
    ClientArea,
    VoltageSelector,
    ReadOut,
    Picture,
    BandScene,
    Circuit,
    Characteristic
};

// The object that stands for the characteristic graphs, a child of the main
// window's client area.
constexpr const char CharacteristicName[] = "velunorCharacteristic";

int stepOf(const QScrollBar* selector) { return selector ? selector->value() : 0; }
int voltsOf(int step) { return velunor::VoltsPerStep * step; }

// Marks the interfaces made here, to tell them from Qt's own ones.
class Described {
public:
    virtual ~Described() = default;
};

// A window. The forms scroll their contents, which would make them mere
// scroll areas to a screen reader; they are the program's main window and
// its modal detail window.
class Window : public QAccessibleWidget, public Described {
public:
    Window(QWidget* window, QAccessible::Role role)
        : QAccessibleWidget(window, role)
    {
    }
};

// The voltage scroll bar, as a slider over 0..9 V in steps of 3 V.
class VoltageSelector : public QAccessibleWidget, public QAccessibleValueInterface, public Described {
public:
    explicit VoltageSelector(QScrollBar* bar)
        : QAccessibleWidget(bar, QAccessible::Slider)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QStringLiteral("%1 V").arg(voltsOf(bar()->value()));
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return voltsOf(bar()->value()); }
    void setCurrentValue(const QVariant& value) override
    {
        bar()->setValue(qRound(value.toDouble() / velunor::VoltsPerStep));
    }
    QVariant maximumValue() const override { return voltsOf(bar()->maximum()); }
    QVariant minimumValue() const override { return voltsOf(bar()->minimum()); }
    QVariant minimumStepSize() const override { return velunor::VoltsPerStep; }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames()
               << QAccessibleActionInterface::increaseAction() << QAccessibleActionInterface::decreaseAction();
    }
    void doAction(const QString& action) override
    {
        if (action == QAccessibleActionInterface::increaseAction())
            bar()->setValue(bar()->value() + bar()->singleStep());
        else if (action == QAccessibleActionInterface::decreaseAction())
            bar()->setValue(bar()->value() - bar()->singleStep());
        else
            QAccessibleWidget::doAction(action);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Controlled) && readOut)
            if (QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(readOut))
                found.append({shown, QAccessible::Controlled});
        return found;
    }

    QPointer<QWidget> readOut;

private:
    QScrollBar* bar() const { return static_cast<QScrollBar*>(widget()); }
};

// The voltage read-out: static text named by its caption.
class ReadOut : public QAccessibleWidget, public Described {
public:
    ReadOut(controls::Label* label, QScrollBar* selector)
        : QAccessibleWidget(label, QAccessible::StaticText)
        , selector_(selector)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<controls::Label*>(widget())->Caption();
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Controller) && selector_)
            if (QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(selector_))
                found.append({bar, QAccessible::Controller});
        return found;
    }

private:
    QPointer<QScrollBar> selector_;
};

// A picture, or a panel of pictures told as one: a graphic with a name and
// a description and nothing inside.
class Picture : public QAccessibleWidget, public Described {
public:
    explicit Picture(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Graphic)
    {
    }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

// A main-window scene whose description depends on the voltage.
class Scene : public Picture {
public:
    using Describe = QString (*)(int step);

    Scene(QWidget* widget, QScrollBar* selector, Describe describe)
        : Picture(widget)
        , selector_(selector)
        , describe_(describe)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return describe_(stepOf(selector_));
        return Picture::text(t);
    }

private:
    QPointer<QScrollBar> selector_;
    Describe describe_;
};

// The characteristic graphs are pictures that the main window's client area
// paints itself; they have no widget of their own. A screen reader is shown
// one picture in their place that tells the operating point of the chosen
// voltage.
class Characteristic : public QAccessibleObject, public Described {
public:
    Characteristic(QObject* stand, TForm1* form)
        : QAccessibleObject(stand)
        , form_(form)
    {
    }

    QWindow* window() const override { return form_ ? form_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return form_ ? QAccessible::queryAccessibleInterface(form_->client()) : nullptr;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Graphic; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !form_ || !form_->isVisible();
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QString::fromUtf8("Voltampérová charakteristika diody");
        if (t == QAccessible::Description)
            return QString::fromUtf8("Pracovní bod při napětí %1 V je vyznačen červeně.")
                .arg(voltsOf(stepOf(form_ ? form_->ScrollBar1 : nullptr)));
        return {};
    }

    // Where the graph of the chosen voltage lies on the screen.
    QRect rect() const override
    {
        if (!form_)
            return {};
        for (const controls::Picture* graph : {form_->Image30, form_->Image32, form_->Image38, form_->Image39})
            if (graph->Visible())
                return QRect(form_->client()->mapToGlobal(graph->pos()), graph->geometry().size());
        return {};
    }

private:
    QPointer<TForm1> form_;
};

// The main window's client area: its panels, and after them the
// characteristic.
class ClientArea : public QAccessibleWidget, public Described {
public:
    ClientArea(QWidget* area, QObject* characteristic)
        : QAccessibleWidget(area, QAccessible::Client)
        , characteristic_(characteristic)
    {
    }

    int childCount() const override { return QAccessibleWidget::childCount() + (characteristic_ ? 1 : 0); }
    QAccessibleInterface* child(int index) const override
    {
        if (characteristic_ && index == QAccessibleWidget::childCount())
            return QAccessible::queryAccessibleInterface(characteristic_);
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (characteristic_ && child && child->object() == characteristic_)
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QPointer<QObject> characteristic_;
};

QString describeBandScene(int step)
{
    static const std::array<const char*, velunor::VoltageSteps> texts{
        "0 V, bez vnějšího napětí: elektrony (oranžové) leží na hraně vodivostního pásu, díry (modré) "
        "pod hranou valenčního pásu, vlevo oblast P, vpravo oblast N. Nic se nepohybuje.",
        "3 V v závěrném směru: pásy se v přechodu ohýbají. Nosiče pomalu driftují: minoritní nosiče "
        "přecházejí přechodem, majoritní se od něj vzdalují; teče malý závěrný proud.",
        "6 V v závěrném směru: pásy se v přechodu ohýbají víc. Nosiče pomalu driftují: minoritní nosiče "
        "přecházejí přechodem, majoritní se od něj vzdalují; teče malý závěrný proud.",
        "9 V v závěrném směru, lavinový průraz: každý elektron, který projde přechodem, v něm vytváří "
        "nové páry elektron-díra. Všechny nosiče se rychle pohybují.",
    };
    return QString::fromUtf8(texts.at(step));
}

QString describeCircuit(int step)
{
    static const std::array<const char*, velunor::VoltageSteps> texts{
        "Baterie a dioda v jedné smyčce. Proud neteče.",
        "Baterie a dioda zapojená v závěrném směru. Teče jen nepatrný závěrný proud.",
        "Baterie a dioda zapojená v závěrném směru. Teče jen nepatrný závěrný proud.",
        "Baterie a dioda zapojená v závěrném směru. Po průrazu teče obvodem proud, "
        "červené čárky běží kolem vodičů.",
    };
    return QString::fromUtf8(texts.at(step));
}

QAccessibleInterface* makeInterface(const QString&, QObject* object)
{
    const QVariant kind = object ? object->property(KindProperty) : QVariant();
    if (!kind.isValid())
        return nullptr;
    if (Kind(kind.toInt()) == Kind::Characteristic) {
        QObject* area = object->parent();
        auto* form = area && area->isWidgetType() ? qobject_cast<TForm1*>(static_cast<QWidget*>(area)->window())
                                                  : nullptr;
        return new Characteristic(object, form);
    }
    if (!object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    auto* form = qobject_cast<TForm1*>(widget->window());
    QScrollBar* selector = form ? form->ScrollBar1 : nullptr;
    switch (Kind(kind.toInt())) {
    case Kind::MainWindow:
        return new Window(widget, QAccessible::Window);
    case Kind::DetailWindow:
        return new Window(widget, QAccessible::Dialog);
    case Kind::ClientArea:
        return new ClientArea(widget, widget->findChild<QObject*>(CharacteristicName, Qt::FindDirectChildrenOnly));
    case Kind::VoltageSelector: {
        auto* made = new VoltageSelector(static_cast<QScrollBar*>(widget));
        made->readOut = form ? form->Label1 : nullptr;
        return made;
    }
    case Kind::ReadOut:
        return new ReadOut(static_cast<controls::Label*>(widget), selector);
    case Kind::Picture:
        return new Picture(widget);
    case Kind::BandScene:
        return new Scene(widget, selector, describeBandScene);
    case Kind::Circuit:
        return new Scene(widget, selector, describeCircuit);
    case Kind::Characteristic:
        break;
    }
    return nullptr;
}

// Qt may already have made its own interface for the object (changing a
// widget's state announces it); that one is dropped so that the next query
// makes the one above.
void present(QObject* object, Kind kind)
{
    static const bool installed = (QAccessible::installFactory(makeInterface), true);
    Q_UNUSED(installed);
    object->setProperty(KindProperty, int(kind));
    QAccessibleInterface* current = QAccessible::queryAccessibleInterface(object);
    if (current && !dynamic_cast<Described*>(current))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
}

void describe(QWidget* widget, const char* name, const char* description)
{
    widget->setAccessibleName(QString::fromUtf8(name));
    widget->setAccessibleDescription(QString::fromUtf8(description));
}

void announce(QObject* object, QAccessible::Event change)
{
    QAccessibleEvent event(object, change);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void describeForAccessibility(TForm1& form)
{
    present(&form, Kind::MainWindow);
    describe(&form, "Velunor",
             "Výuková animace lavinového jevu v přechodu PN v závěrném směru. Posuvníkem zvolte napětí "
             "0 až 9 V; při 9 V otevře tlačítko Detail okno s detailem nárazové ionizace.");

    present(form.ScrollBar1, Kind::VoltageSelector);
    describe(form.ScrollBar1, "Napětí v závěrném směru",
             "Volí napětí na diodě: 0, 3, 6 nebo 9 V. Šipky mění napětí o 3 V, Home nastaví 0 V, End 9 V.");

    present(form.Label1, Kind::ReadOut);
    form.Label1->setAccessibleDescription(QString::fromUtf8("Zvolené napětí v závěrném směru"));

    form.Panel1->setAccessibleName(QString::fromUtf8("Ovládání"));
    describe(form.Button1, "Detail",
             "Otevře okno s detailem nárazové ionizace. Tlačítko lze použít jen při napětí 9 V.");

    present(form.Panel2, Kind::BandScene);
    form.Panel2->setAccessibleName(QString::fromUtf8("Pásový diagram přechodu PN"));

    present(form.Panel3, Kind::Circuit);
    form.Panel3->setAccessibleName(QString::fromUtf8("Obvod"));

    auto* characteristic = new QObject(form.client());
    characteristic->setObjectName(QString::fromLatin1(CharacteristicName));
    present(characteristic, Kind::Characteristic);
    present(form.client(), Kind::ClientArea);

    // The slider announces its own new value; what depends on it follows.
    QObject::connect(form.ScrollBar1, &QScrollBar::valueChanged, form.ScrollBar1, [&form, characteristic] {
        announce(form.Label1, QAccessible::NameChanged);
        announce(form.Panel2, QAccessible::DescriptionChanged);
        announce(form.Panel3, QAccessible::DescriptionChanged);
        announce(characteristic, QAccessible::DescriptionChanged);
    });
}

void describeForAccessibility(TForm2& form)
{
    present(&form, Kind::DetailWindow);
    describe(&form, "Detail",
             "Detail nárazové ionizace při 9 V. Okno zavřete zavíracím tlačítkem nebo klávesovou zkratkou "
             "prostředí pro zavření okna (obvykle Alt+F4).");
    present(form.Panel1, Kind::Picture);
    describe(form.Panel1, "Detail nárazové ionizace",
             "Urychlený elektron sjíždí po strmé hraně vodivostního pásu. Kde blikne červená šipka, vyrazí "
             "z valenčního pásu nový elektron a zanechá po sobě díru; nový elektron a díra se pak vzdalují.");
}

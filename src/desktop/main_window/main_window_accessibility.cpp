// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "main_window/main_window_accessibility.h"

#include "controls/accessible_controls.h"
#include "main_window/main_window.h"
#include "core/voltage_steps.h"

#include <QPointer>
#include <array>

// What a screen reader tells about the main window, in Czech.
//
// The scroll bar is presented as a slider whose value is the voltage in volts
// (0, 3, 6, 9), so that a screen reader announces "9 V" rather than the step
// number. The read-out's name is its caption, which follows the voltage. The
// two scenes (the band diagram with its carriers, the circuit with its dashes)
// and the characteristic are single pictures with a description instead of a
// crowd of nameless sprites, and their descriptions follow the voltage too.
namespace {

namespace controls = velunor::controls;

// The names and descriptions that stay. The read-out is named by what it
// shows; the scenes are described by the voltage steps' texts below.
using velunor::desktop::MainWindowView;
using controls::theControl;
using controls::theWindow;
using Row = controls::AccessibleTexts<MainWindowView>;

constexpr std::array<Row, 7> Texts{{
    {theWindow<MainWindowView>, "Velunor",
     "Výuková animace lavinového jevu v přechodu PN v závěrném směru. Posuvníkem zvolte napětí "
     "0 až 9 V; při 9 V otevře tlačítko Detail okno s detailem nárazové ionizace."},
    {theControl<&MainWindowView::voltageSelector>, "Napětí v závěrném směru",
     "Volí napětí na diodě: 0, 3, 6 nebo 9 V. Šipky mění napětí o 3 V, Home nastaví 0 V, End 9 V."},
    {theControl<&MainWindowView::voltageReadout>, nullptr, "Zvolené napětí v závěrném směru"},
    {theControl<&MainWindowView::controlPanel>, "Ovládání", nullptr},
    {theControl<&MainWindowView::detailButton>, "Detail",
     "Otevře okno s detailem nárazové ionizace. Tlačítko lze použít jen při napětí 9 V."},
    {theControl<&MainWindowView::bandPanel>, "Pásový diagram přechodu PN", nullptr},
    {theControl<&MainWindowView::circuitPanel>, "Obvod", nullptr},
}};

// The descriptions that follow the voltage, by voltage step.
using ByStep = std::array<const char*, velunor::VoltageSteps>;

constexpr ByStep BandScene{
    "0 V, bez vnějšího napětí: elektrony (oranžové) leží na hraně vodivostního pásu, díry (modré) "
    "pod hranou valenčního pásu, vlevo oblast P, vpravo oblast N. Nic se nepohybuje.",
    "3 V v závěrném směru: pásy se v přechodu ohýbají. Nosiče pomalu driftují: minoritní nosiče "
    "přecházejí přechodem, majoritní se od něj vzdalují; teče malý závěrný proud.",
    "6 V v závěrném směru: pásy se v přechodu ohýbají víc. Nosiče pomalu driftují: minoritní nosiče "
    "přecházejí přechodem, majoritní se od něj vzdalují; teče malý závěrný proud.",
    "9 V v závěrném směru, lavinový průraz: každý elektron, který projde přechodem, v něm vytváří "
    "nové páry elektron-díra. Všechny nosiče se rychle pohybují.",
};

constexpr ByStep Circuit{
    "Baterie a dioda v jedné smyčce. Proud neteče.",
    "Baterie a dioda zapojená v závěrném směru. Teče jen nepatrný závěrný proud.",
    "Baterie a dioda zapojená v závěrném směru. Teče jen nepatrný závěrný proud.",
    "Baterie a dioda zapojená v závěrném směru. Po průrazu teče obvodem proud, "
    "červené čárky běží kolem vodičů.",
};

constexpr char CharacteristicName[] = "Voltampérová charakteristika diody";
constexpr char CharacteristicDescription[] = "Pracovní bod při napětí %1 V je vyznačen červeně.";

}  // namespace

namespace velunor::desktop {

void describeForAccessibility(MainWindowView& form)
{
    const QPointer<controls::ScrollBar> selector = form.voltageSelector;
    const auto step = [selector] { return selector ? selector->Position() : 0; };
    const auto byStep = [step](const ByStep& texts) {
        return [step, &texts] { return QString::fromUtf8(texts.at(step())); };
    };

    controls::presentAccessibly(&form, QAccessible::Window);
    controls::presentAccessibly(form.voltageSelector, [&form](QObject* bar) {
        return new controls::AccessibleSlider(static_cast<QScrollBar*>(bar), VoltsPerStep, QStringLiteral("V"),
                                              form.voltageReadout);
    });
    controls::presentAccessibly(form.voltageReadout, [selector](QObject* label) {
        return new controls::AccessibleCaption(static_cast<controls::Label*>(label), selector);
    });
    controls::presentAccessibly(form.bandPanel, [describe = byStep(BandScene)](QObject* panel) {
        return new controls::AccessiblePicture(static_cast<QWidget*>(panel), describe);
    });
    controls::presentAccessibly(form.circuitPanel, [describe = byStep(Circuit)](QObject* panel) {
        return new controls::AccessiblePicture(static_cast<QWidget*>(panel), describe);
    });
    form.characteristic->setAccessibleName(QString::fromUtf8(CharacteristicName));
    controls::presentAccessibly(form.characteristic, [step](QObject* graph) {
        return new controls::AccessiblePicture(static_cast<QWidget*>(graph), [step] {
            return QString::fromUtf8(CharacteristicDescription).arg(VoltsPerStep * step());
        });
    });

    controls::nameAccessibly(form, Texts);

    // The slider announces its own new value; what depends on it follows.
    QObject::connect(form.voltageSelector, &QScrollBar::valueChanged, form.voltageSelector, [&form] {
        controls::announceAccessibly(form.voltageReadout, QAccessible::NameChanged);
        controls::announceAccessibly(form.bandPanel, QAccessible::DescriptionChanged);
        controls::announceAccessibly(form.circuitPanel, QAccessible::DescriptionChanged);
        controls::announceAccessibly(form.characteristic, QAccessible::DescriptionChanged);
    });
}

}  // namespace velunor::desktop

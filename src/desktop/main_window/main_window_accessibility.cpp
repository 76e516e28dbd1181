// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "main_window/main_window_accessibility.h"

#include "controls/accessible_controls.h"
#include "core/scene/voltage_steps.h"
#include "core/texts/scene_texts.h"
#include "main_window/main_window.h"

#include <QPointer>
#include <array>
#include <string>

// What a screen reader tells about the main window, in the session's
// language, from the table of texts.
//
// The scroll bar is presented as a slider whose value is the voltage in volts
// (0, 3, 6, 9), so that a screen reader announces "9 V" rather than the step
// number. The read-out's name is its caption, which follows the voltage. The
// two scenes (the band diagram with its carriers, the circuit with its dashes)
// and the characteristic are single pictures with a description instead of a
// crowd of nameless sprites, and their descriptions follow the voltage too.
namespace {

namespace controls = velunor::controls;

using controls::theControl;
using controls::theWindow;
using velunor::Language;
using velunor::Message;
using velunor::desktop::MainWindowView;

// The names and descriptions that stay. The read-out is named by what it
// shows; the scenes are described by the voltage steps' texts.
using Row = controls::AccessibleTexts<MainWindowView>;
// clang-format off
const std::array<Row, 7> Texts{{
    {theWindow<MainWindowView>, Message::MainWindowTitle, Message::MainWindowDescription},
    {theControl<&MainWindowView::voltageSelector>, Message::VoltageSelectorName, Message::VoltageSelectorDescription},
    {theControl<&MainWindowView::voltageReadout>, std::nullopt, Message::VoltageReadOutDescription},
    {theControl<&MainWindowView::controlPanel>, Message::ControlsName, std::nullopt},
    {theControl<&MainWindowView::detailButton>, Message::DetailButton, Message::DetailButtonDescription},
    {theControl<&MainWindowView::bandPanel>, Message::BandDiagramName, std::nullopt},
    {theControl<&MainWindowView::circuitPanel>, Message::CircuitName, std::nullopt},
}};
// clang-format on

QString qText(Language language, Message message)
{
    const std::string_view text = velunor::text(language, message);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

namespace velunor::desktop {

void describeForAccessibility(MainWindowView& form, std::function<Language()> language)
{
    const QPointer<controls::ScrollBar> selector = form.voltageSelector;
    const auto step = [selector] { return selector ? selector->Position() : 0; };
    const auto byStep = [step, language](Message (*describe)(int step)) {
        return [step, language, describe] { return qText(language(), describe(step())); };
    };

    controls::presentAccessibly(&form, QAccessible::Window);
    controls::presentAccessibly(form.voltageSelector, [&form, language](QObject* bar) {
        return new controls::AccessibleSlider(
            static_cast<QScrollBar*>(bar), VoltsPerStep,
            [language](int volts) {
                return QString::fromStdString(text(language(), Message::VoltageValue, {std::to_string(volts)}));
            },
            form.voltageReadout);
    });
    controls::presentAccessibly(form.voltageReadout, [selector](QObject* label) {
        return new controls::AccessibleCaption(static_cast<controls::Label*>(label), selector);
    });
    controls::presentAccessibly(form.bandPanel, [describe = byStep(bandDiagramDescription)](QObject* panel) {
        return new controls::AccessiblePicture(static_cast<QWidget*>(panel), describe);
    });
    controls::presentAccessibly(form.circuitPanel, [describe = byStep(circuitDescription)](QObject* panel) {
        return new controls::AccessiblePicture(static_cast<QWidget*>(panel), describe);
    });
    controls::presentAccessibly(form.characteristic, [step, language](QObject* graph) {
        return new controls::AccessiblePicture(static_cast<QWidget*>(graph), [step, language] {
            return QString::fromStdString(characteristicDescription(language(), step()));
        });
    });

    // The strip below the picture is the caption's text (its legend names
    // what the pictures' descriptions tell already).
    controls::presentAccessibly(form.lessonStrip, QAccessible::StaticText);

    nameForAccessibility(form, language());

    // The slider announces its own new value; what depends on it follows.
    QObject::connect(form.voltageSelector, &QScrollBar::valueChanged, form.voltageSelector, [&form] {
        controls::announceAccessibly(form.voltageReadout, QAccessible::NameChanged);
        controls::announceAccessibly(form.bandPanel, QAccessible::DescriptionChanged);
        controls::announceAccessibly(form.circuitPanel, QAccessible::DescriptionChanged);
        controls::announceAccessibly(form.characteristic, QAccessible::DescriptionChanged);
    });
}

void nameForAccessibility(MainWindowView& form, Language language)
{
    // Qt tells screen readers of each new name and description it is given;
    // what follows the voltage is told here.
    form.characteristic->setAccessibleName(qText(language, Message::CharacteristicName));
    controls::nameAccessibly(form, Texts, language);
    controls::announceAccessibly(form.voltageReadout, QAccessible::NameChanged);
    controls::announceAccessibly(form.bandPanel, QAccessible::DescriptionChanged);
    controls::announceAccessibly(form.circuitPanel, QAccessible::DescriptionChanged);
    controls::announceAccessibly(form.characteristic, QAccessible::DescriptionChanged);
    QAccessibleValueChangeEvent value(form.voltageSelector, form.voltageSelector->Position() * VoltsPerStep);
    QAccessible::updateAccessibility(&value);
}

}  // namespace velunor::desktop

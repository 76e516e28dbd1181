// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "main_window/main_window_accessibility.h"

#include "controls/accessible_controls.h"
#include "main_window/main_window.h"
#include "core/texts/scene_texts.h"
#include "core/voltage_steps.h"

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

using velunor::Language;
using velunor::Message;
using velunor::desktop::MainWindowView;
using controls::theControl;
using controls::theWindow;

// The names and descriptions that stay. The read-out is named by what it
// shows; the scenes are described by the voltage steps' texts.
using Row = controls::AccessibleTexts<MainWindowView>;
const std::array<Row, 7> Texts{{
    {theWindow<MainWindowView>, Message::MainWindowTitle, Message::MainWindowDescription},
    {theControl<&MainWindowView::ScrollBar1>, Message::VoltageSelectorName, Message::VoltageSelectorDescription},
    {theControl<&MainWindowView::Label1>, std::nullopt, Message::VoltageReadOutDescription},
    {theControl<&MainWindowView::Panel1>, Message::ControlsName, std::nullopt},
    {theControl<&MainWindowView::Button1>, Message::DetailButton, Message::DetailButtonDescription},
    {theControl<&MainWindowView::Panel2>, Message::BandDiagramName, std::nullopt},
    {theControl<&MainWindowView::Panel3>, Message::CircuitName, std::nullopt},
}};

QString qText(Language language, Message message)
{
    const std::string_view text = velunor::text(language, message);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

namespace velunor::desktop {

void describeForAccessibility(MainWindowView& form, Language language)
{
    const QPointer<controls::ScrollBar> selector = form.ScrollBar1;
    const auto step = [selector] { return selector ? selector->Position() : 0; };
    const auto byStep = [step, language](Message (*describe)(int step)) {
        return [step, language, describe] { return qText(language, describe(step())); };
    };

    controls::presentAccessibly(&form, QAccessible::Window);
    controls::presentAccessibly(form.ScrollBar1, [&form, language](QObject* bar) {
        return new controls::AccessibleSlider(
            static_cast<QScrollBar*>(bar), VoltsPerStep,
            [language](int volts) {
                return QString::fromStdString(text(language, Message::VoltageValue, {std::to_string(volts)}));
            },
            form.Label1);
    });
    controls::presentAccessibly(form.Label1, [selector](QObject* label) {
        return new controls::AccessibleCaption(static_cast<controls::Label*>(label), selector);
    });
    controls::presentAccessibly(form.Panel2, [describe = byStep(bandDiagramDescription)](QObject* panel) {
        return new controls::AccessiblePicture(static_cast<QWidget*>(panel), describe);
    });
    controls::presentAccessibly(form.Panel3, [describe = byStep(circuitDescription)](QObject* panel) {
        return new controls::AccessiblePicture(static_cast<QWidget*>(panel), describe);
    });
    form.Characteristic->setAccessibleName(qText(language, Message::CharacteristicName));
    controls::presentAccessibly(form.Characteristic, [step, language](QObject* graph) {
        return new controls::AccessiblePicture(static_cast<QWidget*>(graph), [step, language] {
            return QString::fromStdString(characteristicDescription(language, step()));
        });
    });

    controls::nameAccessibly(form, Texts, language);

    // The slider announces its own new value; what depends on it follows.
    QObject::connect(form.ScrollBar1, &QScrollBar::valueChanged, form.ScrollBar1, [&form] {
        controls::announceAccessibly(form.Label1, QAccessible::NameChanged);
        controls::announceAccessibly(form.Panel2, QAccessible::DescriptionChanged);
        controls::announceAccessibly(form.Panel3, QAccessible::DescriptionChanged);
        controls::announceAccessibly(form.Characteristic, QAccessible::DescriptionChanged);
    });
}

}  // namespace velunor::desktop

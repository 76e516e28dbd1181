// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "controls/button.h"
#include "controls/form.h"
#include "controls/label.h"
#include "controls/panel.h"
#include "controls/picture.h"
#include "controls/scroll_bar.h"
#include "controls/surface.h"
#include "controls/timer.h"

#include <QFont>
#include <QImage>
#include <QRgb>
#include <QSize>
#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>
#include <variant>

// A form is described as a table of its controls in creation order, which is
// also their drawing order: each later control of a parent is drawn over the
// earlier ones. Building the form creates every control, fills the field of
// the form that the table names, and applies the listed properties.
namespace controls {

enum class Typeface { Sans, Serif };

struct FontDescription {
    const char* family;  // the face asked for; a face of the same kind stands in where it is missing
    Typeface kind;
    int pixelHeight;     // character height, internal leading excluded
    bool bold;
};

QFont makeFont(const FontDescription& description);

// Everything about one control but the field it lands in.
struct ControlProperties {
    const char* name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    bool enabled = true;
    // pictures
    QImage (*bitmap)() = nullptr;
    bool transparent = false;
    // panels and labels: fill colour (a panel without one takes the button face)
    std::optional<QRgb> colour = std::nullopt;
    int bevelWidth = 0;
    // labels and buttons
    const char* caption = "";
    const FontDescription* font = nullptr;
    // scroll bars
    int max = 0;
    // timers
    int interval = 0;
};

template <class F>
struct ControlDescription {
    using Field = std::variant<Picture* F::*, Panel* F::*, Label* F::*, ScrollBar* F::*, Button* F::*, Timer* F::*>;

    Field field;
    Panel* F::* parent = nullptr;  // nullptr: the form's client area
    ControlProperties properties;
};

void applyProperties(Picture& control, const ControlProperties& properties);
void applyProperties(Panel& control, const ControlProperties& properties);
void applyProperties(Label& control, const ControlProperties& properties);
void applyProperties(ScrollBar& control, const ControlProperties& properties);
void applyProperties(Button& control, const ControlProperties& properties);
void applyProperties(Timer& control, const ControlProperties& properties);

// The properties the table gives the control that lands in `field`.
template <class F, class Control>
const ControlProperties& propertiesOf(std::span<const ControlDescription<F>> controls, Control* F::*field)
{
    for (const ControlDescription<F>& description : controls) {
        const auto* named = std::get_if<Control* F::*>(&description.field);
        if (named && *named == field)
            return description.properties;
    }
    throw std::invalid_argument("no such control in the form's table");
}

// The client area that a form's layout covers: as far right and down as its
// visible controls on the client area reach. Known before the form exists.
template <class F>
QSize layoutSize(std::span<const ControlDescription<F>> controls)
{
    int right = 0;
    int bottom = 0;
    for (const ControlDescription<F>& description : controls) {
        const ControlProperties& control = description.properties;
        if (description.parent || !control.visible)
            continue;
        right = std::max(right, control.left + control.width);
        bottom = std::max(bottom, control.top + control.height);
    }
    return {right, bottom};
}

template <class F>
void buildControls(F& form, std::span<const ControlDescription<F>> controls)
{
    for (const ControlDescription<F>& description : controls) {
        QWidget* parent = description.parent ? static_cast<QWidget*>(form.*description.parent) : form.client();
        std::visit(
            [&](auto field) {
                using ControlType = std::remove_pointer_t<std::remove_reference_t<decltype(form.*field)>>;
                ControlType* control = nullptr;
                if constexpr (std::is_same_v<ControlType, Timer>)
                    control = new Timer(&form);
                else
                    control = new ControlType(parent);
                control->setObjectName(QString::fromUtf8(description.properties.name));
                applyProperties(*control, description.properties);
                form.*field = control;
            },
            description.field);
    }
}

}  // namespace controls

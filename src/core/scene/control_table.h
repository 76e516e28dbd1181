// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/scene/controls.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

// A window's table of controls: one entry a control, in creation order, with
// where the window keeps it, the panel it lies on and its properties at
// creation; and what is read from such a table (see controls.h for the
// controls themselves).
namespace velunor {

// Everything about one control at creation but the field it lands in.
struct ControlProperties {
    const char* reportName;  // the control's name in the scene report ("Image27")
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    bool enabled = true;
    // pictures
    Bitmap bitmap = Bitmap::None;
    bool transparent = false;
    // panels and labels: fill colour (a panel without one takes the button face)
    std::optional<Rgb> colour = std::nullopt;
    int bevelWidth = 0;
    // labels and buttons
    const char* caption = "";
    const FontDescription* font = nullptr;
    // scroll bars
    int max = 0;
    // timers
    int interval = 0;
};

// Where a window keeps one of its controls: a field of its own
// (`&MainWindow::driftTimer`, which converts to this), or one element of a
// field that is an array of controls (`element<&MainWindow::bandDiagrams>(3)`).
template <class W, class Control>
class ControlField {
public:
    constexpr ControlField(Control W::*field) : field_(field) {}

    // Element `index` of the array `Group`, a `std::array<Control, N> W::*`.
    template <auto Group>
    static constexpr ControlField element(std::size_t index)
    {
        using Array = std::remove_cvref_t<decltype(std::declval<W&>().*Group)>;
        if (index >= std::tuple_size_v<Array>)
            throw std::out_of_range("no such element in the window's array of controls");
        ControlField field;
        field.elements_ = &elementsOf<Group>;
        field.constElements_ = &constElementsOf<Group>;
        field.index_ = index;
        return field;
    }

    Control& of(W& window) const { return field_ ? window.*field_ : elements_(window)[index_]; }
    const Control& of(const W& window) const { return field_ ? window.*field_ : constElements_(window)[index_]; }

    friend constexpr bool operator==(const ControlField&, const ControlField&) = default;

private:
    constexpr ControlField() = default;

    template <auto Group>
    static std::span<Control> elementsOf(W& window)
    {
        return window.*Group;
    }
    template <auto Group>
    static std::span<const Control> constElementsOf(const W& window)
    {
        return window.*Group;
    }

    Control W::*field_ = nullptr;
    std::span<Control> (*elements_)(W&) = nullptr;
    std::span<const Control> (*constElements_)(const W&) = nullptr;
    std::size_t index_ = 0;
};

namespace fields {
template <class>
struct ArrayField;
template <class W, class Control, std::size_t N>
struct ArrayField<std::array<Control, N> W::*> {
    using Field = ControlField<W, Control>;
};
}  // namespace fields

// Element `index` of the window's array of controls `Group`
// (`element<&MainWindow::bandDiagrams>(3)`).
template <auto Group>
constexpr auto element(std::size_t index)
{
    return fields::ArrayField<decltype(Group)>::Field::template element<Group>(index);
}

template <class W>
struct ControlDescription {
    using Field = std::variant<ControlField<W, Picture>, ControlField<W, Panel>, ControlField<W, Label>,
                               ControlField<W, ScrollBar>, ControlField<W, Button>, ControlField<W, Timer>>;

    Field field;
    Panel W::*parent = nullptr;  // nullptr: the window's client area
    ControlProperties properties;
};

// The control as the table creates it.
inline void applyProperties(Picture& control, const ControlProperties& p)
{
    control = {{p.left, p.top, p.width, p.height}, p.visible, p.bitmap, p.transparent};
}
inline void applyProperties(Panel& control, const ControlProperties& p)
{
    control = {{p.left, p.top, p.width, p.height}, p.visible, p.colour, p.bevelWidth};
}
inline void applyProperties(Label& control, const ControlProperties& p)
{
    control = {{p.left, p.top}, p.visible, p.colour.value_or(rgb(255, 255, 255)), p.caption, p.font};
}
inline void applyProperties(ScrollBar& control, const ControlProperties& p)
{
    control = {{p.left, p.top, p.width, p.height}, p.visible, p.enabled, 0, p.max, p.font};
}
inline void applyProperties(Button& control, const ControlProperties& p)
{
    control = {{p.left, p.top, p.width, p.height}, p.visible, p.enabled, p.caption, p.font};
}
inline void applyProperties(Timer& control, const ControlProperties& p)
{
    control = {p.enabled, p.interval};
}

// Sets every control of `window` as its table creates it.
template <class W>
void buildControls(W& window, std::span<const ControlDescription<W>> controls)
{
    for (const ControlDescription<W>& description : controls)
        std::visit([&](const auto& field) { applyProperties(field.of(window), description.properties); },
                   description.field);
}

// The table's entry for the control in `field`.
template <class W, class Control>
const ControlDescription<W>& descriptionOf(std::span<const ControlDescription<W>> controls,
                                           const ControlField<W, Control>& field)
{
    for (const ControlDescription<W>& description : controls) {
        const auto* named = std::get_if<ControlField<W, Control>>(&description.field);
        if (named && *named == field)
            return description;
    }
    throw std::invalid_argument("no such control in the window's table");
}

template <class W, class Control>
const ControlDescription<W>& descriptionOf(std::span<const ControlDescription<W>> controls, Control W::*field)
{
    return descriptionOf(controls, ControlField<W, Control>(field));
}

template <class W, class Field>
const ControlProperties& propertiesOf(std::span<const ControlDescription<W>> controls, const Field& field)
{
    return descriptionOf(controls, field).properties;
}

// The client area that a window's layout covers: as far right and down as its
// visible controls on the client area reach.
template <class W>
Size layoutSize(std::span<const ControlDescription<W>> controls)
{
    int right = 0;
    int bottom = 0;
    for (const ControlDescription<W>& description : controls) {
        const ControlProperties& control = description.properties;
        if (description.parent || !control.visible)
            continue;
        right = std::max(right, control.left + control.width);
        bottom = std::max(bottom, control.top + control.height);
    }
    return {right, bottom};
}

}  // namespace velunor

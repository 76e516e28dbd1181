// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/bitmaps.h"
#include "core/geometry.h"
#include "core/image.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

// The controls of a window as plain data. A window is a struct whose fields
// are its controls, each named for what it shows or does (`voltageReadout`,
// `driftTimer`), and arrays of them where the window treats them as a group
// (`bandDiagrams`, one for each voltage step); a table lists them in creation
// order, which is also their drawing order, with the panel each lies on, its
// properties at creation and the name the scene report gives it. Handlers
// change the fields; a front-end shows them.
//
// The property-style names (`Left`, `Visible`, `Caption`, `Position`) are
// the ones the handlers are written in, so that each handler reads as the
// rule it carries out.
namespace velunor {

// A picture control: a bitmap drawn at natural size from the control's
// top-left corner, clipped to the control. A transparent picture leaves out
// every pixel of the colour of its bitmap's bottom-left pixel.
struct Picture {
    Rect place;
    bool visible = true;
    Bitmap bitmap = Bitmap::None;
    bool transparent = false;

    int Left() const { return place.left; }
    int Top() const { return place.top; }
    void setLeft(int left) { place.left = left; }
    void setTop(int top) { place.top = top; }
    void move(Point to) { place = place.movedTo(to); }
    Point pos() const { return place.topLeft(); }
    int width() const { return place.width; }
    int height() const { return place.height; }

    bool Visible() const { return visible; }
    void setVisible(bool shown) { visible = shown; }
    void show() { visible = true; }
    void hide() { visible = false; }

    friend bool operator==(const Picture&, const Picture&) = default;
};

// A panel: a windowed control filled with its colour (the system's button
// face when it has none), with a bevel of `bevelWidth` pixels, that holds
// pictures and windowed controls of its own. Windowed controls lie over the
// pictures of the same parent.
struct Panel {
    Rect place;
    bool visible = true;
    std::optional<Rgb> colour;
    int bevelWidth = 0;

    friend bool operator==(const Panel&, const Panel&) = default;
};

enum class Typeface { Sans, Serif };

// A font as the window asks for it; a front-end finds the nearest face it has.
struct FontDescription {
    const char* family;  // the face asked for; a face of the same kind stands in where it is missing
    Typeface kind;
    int pixelHeight;     // character height, internal leading excluded
    bool bold;

    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

// An opaque one-line label that sizes itself to its caption from its
// top-left corner. A front-end draws it, since only it has fonts.
struct Label {
    Point place;
    bool visible = true;
    Rgb colour = rgb(255, 255, 255);
    std::string caption;  // UTF-8
    const FontDescription* font = nullptr;

    const std::string& Caption() const { return caption; }
    void setCaption(std::string text) { caption = std::move(text); }

    friend bool operator==(const Label&, const Label&) = default;
};

// A horizontal scroll bar over the positions 0..max. Its look and its mouse
// and key handling belong to the front-end, which reports each new position.
struct ScrollBar {
    Rect place;
    bool visible = true;
    bool enabled = true;
    int position = 0;
    int max = 0;
    const FontDescription* font = nullptr;

    int Position() const { return position; }

    friend bool operator==(const ScrollBar&, const ScrollBar&) = default;
};

// A push button; a click on a disabled one does nothing.
struct Button {
    Rect place;
    bool visible = true;
    bool enabled = true;
    std::string caption;
    const FontDescription* font = nullptr;

    bool Enabled() const { return enabled; }
    void setEnabled(bool on) { enabled = on; }

    friend bool operator==(const Button&, const Button&) = default;
};

// An event-loop timer: while enabled, its window's handler runs every
// `interval` milliseconds (see TimerClock for the rhythm).
struct Timer {
    bool enabled = false;
    int interval = 0;

    bool Enabled() const { return enabled; }
    void setEnabled(bool on) { enabled = on; }
    int Interval() const { return interval; }

    friend bool operator==(const Timer&, const Timer&) = default;
};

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
    constexpr ControlField(Control W::* field) : field_(field) {}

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

    Control W::* field_ = nullptr;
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
    Panel W::* parent = nullptr;  // nullptr: the window's client area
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
const ControlDescription<W>& descriptionOf(std::span<const ControlDescription<W>> controls, Control W::* field)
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

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/bitmaps.h"
#include "core/pictures/geometry.h"
#include "core/pictures/image.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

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
    int pixelHeight;  // character height, internal leading excluded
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

}  // namespace velunor

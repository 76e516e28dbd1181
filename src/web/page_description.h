// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/texts/texts.h"

#include <string>
#include <string_view>

// What the page takes from the program as it starts, as one JSON object, so
// that its script and markup name no size, key or word of their own:
//   language  the language's code ("cs")
//   languages every language the page offers, [{code, name}], each by its
//             own name ("Deutsch")
//   texts     every message by its name ("VoltageReadOut": "Napětí: %dV")
//   main, detail, page   {width, height} of the main window's client area,
//             the detail window's, and the page (the main window and the
//             time bar under it)
//   timeBar   the time bar's height
//   areas     {left, top, width, height} of the page's parts over the
//             picture: band, circuit, characteristic, controls and the P and
//             N letters in the main window; readout, selector and detail in
//             the controls panel
//   lesson    the labels, the legend and the caption (core/lesson_texts.h):
//             font, subscriptFont {family, size, bold}, subscriptDrop,
//             lineHeight (the caption's), strip and caption {left, top,
//             width, height} in the main window, legend [{name, symbol,
//             box}], letter ("E"), bandLabels [step][{subscript, box}],
//             regionMarks [step]{name, bracket [3 rectangles]}
//   selectorParts  the parts of the voltage selector by their number (see
//             velunor_selector_part_at)
//   selectorKeys   KeyboardEvent.key -> the scene's key number
//   commandKeys    KeyboardEvent.key -> {command, repeats}: pause, step, speed,
//             fullScreen, leaveFullScreen, labels
//   shortcuts the key each time control names (aria-keyshortcuts): pause, step, speed, labels
//   hints     the controls' tooltips with their keys: pause, resume, step, speed, labels
namespace velunor::web {

std::string pageDescription(Language language);

// `text` as a JSON string, quotes included.
std::string jsonString(std::string_view text);

}  // namespace velunor::web

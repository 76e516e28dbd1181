// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The calls the page's script makes into the program. The page holds the one
// Engine it creates and hands it to every call; nothing here keeps state.
#include "core/texts/language_choice.h"
#include "web/engine.h"

#include <emscripten/emscripten.h>

#include <string_view>

using velunor::ScrollKey;
using velunor::web::Engine;
using velunor::web::Window;

namespace {

Window windowOf(int window)
{
    return window == 1 ? Window::Detail : window == 2 ? Window::Strip : Window::Main;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE Engine* velunor_create() { return new Engine(); }

EMSCRIPTEN_KEEPALIVE void velunor_set_position(Engine* e, int position) { e->setPosition(position); }
EMSCRIPTEN_KEEPALIVE void velunor_press_key(Engine* e, int key)
{
    if (key >= 0 && key <= static_cast<int>(ScrollKey::End))
        e->pressKey(static_cast<ScrollKey>(key));
}
EMSCRIPTEN_KEEPALIVE void velunor_click_detail(Engine* e) { e->clickDetail(); }
EMSCRIPTEN_KEEPALIVE void velunor_close_detail(Engine* e) { e->closeDetail(); }
// One tick of every running main-window timer (the driver's `tick`).
EMSCRIPTEN_KEEPALIVE void velunor_fire_main_timers(Engine* e) { e->fireMainTimers(); }

// The clock: `ms` milliseconds of real time passed since the last call (the
// program tells a late wake-up from a stall, after which only the ticks due
// first run); returns the real milliseconds until the next tick, -1 while
// none is due.
EMSCRIPTEN_KEEPALIVE int velunor_advance(Engine* e, int ms) { return e->advance(ms); }
EMSCRIPTEN_KEEPALIVE int velunor_until_next_tick(Engine* e) { return e->untilNextTick(); }
// Pause, single steps forward and back (each pausing first), the jump to
// the impact and speed (0 normal, 1 half, 2 quarter).
EMSCRIPTEN_KEEPALIVE int velunor_paused(Engine* e) { return e->paused(); }
EMSCRIPTEN_KEEPALIVE void velunor_toggle_pause(Engine* e) { e->togglePause(); }
EMSCRIPTEN_KEEPALIVE void velunor_step(Engine* e) { e->step(); }
EMSCRIPTEN_KEEPALIVE void velunor_step_back(Engine* e) { e->stepBack(); }
EMSCRIPTEN_KEEPALIVE int velunor_can_step_back(Engine* e) { return e->canStepBack(); }
EMSCRIPTEN_KEEPALIVE void velunor_jump_to_impact(Engine* e) { e->jumpToImpact(); }
EMSCRIPTEN_KEEPALIVE int velunor_speed(Engine* e) { return e->speed(); }
EMSCRIPTEN_KEEPALIVE void velunor_cycle_speed(Engine* e) { e->cycleSpeed(); }
EMSCRIPTEN_KEEPALIVE int velunor_main_timers_running(Engine* e) { return e->mainTimersRunning(); }
// The labels, the legend and the caption: shown or not (the strip's picture is window 2).
EMSCRIPTEN_KEEPALIVE int velunor_labels_shown(Engine* e) { return e->labelsShown(); }
EMSCRIPTEN_KEEPALIVE void velunor_set_labels_shown(Engine* e, int shown) { e->setLabelsShown(shown != 0); }

EMSCRIPTEN_KEEPALIVE int velunor_position(Engine* e) { return e->position(); }
EMSCRIPTEN_KEEPALIVE int velunor_button_enabled(Engine* e) { return e->buttonEnabled(); }
EMSCRIPTEN_KEEPALIVE int velunor_detail_shown(Engine* e) { return e->detailShown(); }
EMSCRIPTEN_KEEPALIVE int velunor_takes_input(Engine* e) { return e->takesInput(); }
// UTF-8, NUL-terminated, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* velunor_caption(Engine* e) { return e->caption().c_str(); }
// The language: the first in the colon-separated `preferences` that the
// program has, by its code or the first part of a language tag ("de-AT"),
// Czech when none; and its code.
EMSCRIPTEN_KEEPALIVE void velunor_choose_language(Engine* e, const char* preferences)
{
    e->setLanguage(velunor::firstKnownLanguage(preferences).value_or(velunor::DefaultLanguage));
}
EMSCRIPTEN_KEEPALIVE const char* velunor_language(Engine* e) { return velunor::languageCode(e->language()).data(); }
// The page's words, sizes and keys in the language, as JSON (see
// web/page_description.h); UTF-8, NUL-terminated, valid until the language
// changes.
EMSCRIPTEN_KEEPALIVE const char* velunor_page(Engine* e) { return e->pageDescription().c_str(); }
// What the page's words say of the scene now, as JSON (see Engine::sceneTexts);
// valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* velunor_scene_texts(Engine* e) { return e->sceneTexts().c_str(); }
// The voltage selector: where its thumb begins, the part under `x` (a number,
// named by the page description's selectorParts) and the position nearest a
// thumb dragged to `left`, in the selector's own pixels.
EMSCRIPTEN_KEEPALIVE int velunor_thumb_left(Engine* e) { return e->thumbLeft(); }
EMSCRIPTEN_KEEPALIVE int velunor_selector_part_at(Engine* e, double x) { return e->selectorPartAt(x); }
EMSCRIPTEN_KEEPALIVE int velunor_position_for_thumb_at(Engine* e, double left) { return e->positionForThumbAt(left); }

// Brings the window's picture up to date at `scale` device pixels a picture
// pixel; returns how many device rectangles changed (all of the window when
// `everything` is set), in bands of rows. They are read from velunor_changed
// as left, top, width, height each, the pixels of each from velunor_rgba.
EMSCRIPTEN_KEEPALIVE int velunor_update(Engine* e, int window, double scale, int everything)
{
    return static_cast<int>(e->update(windowOf(window), scale, everything != 0).size());
}
EMSCRIPTEN_KEEPALIVE const int* velunor_changed(Engine* e, int window)
{
    static_assert(sizeof(velunor::Rect) == 4 * sizeof(int));
    const auto& changed = e->changed(windowOf(window));
    return changed.empty() ? nullptr : &changed.front().left;
}
// The pixels of rectangle `index`, row by row as red, green, blue, alpha;
// valid until the next call for the window (which may grow the memory).
EMSCRIPTEN_KEEPALIVE const std::uint8_t* velunor_rgba(Engine* e, int window, int index)
{
    return e->rgba(windowOf(window), index);
}
// The bytes the engine holds for the window's canvas (for the tests).
EMSCRIPTEN_KEEPALIVE int velunor_held_bytes(Engine* e, int window)
{
    return static_cast<int>(e->heldBytes(windowOf(window)));
}
EMSCRIPTEN_KEEPALIVE int velunor_width(Engine* e, int window) { return e->size(windowOf(window)).width; }
EMSCRIPTEN_KEEPALIVE int velunor_height(Engine* e, int window) { return e->size(windowOf(window)).height; }

// One line of a driver script, `length` bytes (NUL bytes included); returns
// what it asks of the page (see LineResult); its text is read from
// velunor_text and velunor_text_length.
EMSCRIPTEN_KEEPALIVE int velunor_run_line(Engine* e, const char* line, int length)
{
    return static_cast<int>(e->runLine(std::string_view(line, static_cast<std::size_t>(length))));
}
EMSCRIPTEN_KEEPALIVE const char* velunor_text(Engine* e) { return e->text().data(); }
EMSCRIPTEN_KEEPALIVE int velunor_text_length(Engine* e) { return static_cast<int>(e->text().size()); }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The calls the page's script makes into the program: a handful, not one per
// action. Every input is one command (velunor_apply); what the page shows of
// the lesson is one JSON text (velunor_state); the rest are the pictures,
// the clock, the selector's geometry under a pointer and the driver's lines.
// The page holds the one Engine it creates and hands it to every call;
// nothing here keeps state.
#include "core/texts/language_choice.h"
#include "web/engine.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string_view>

using velunor::Action;
using velunor::Command;
using velunor::web::Engine;
using velunor::web::Window;

namespace {

Window windowOf(int window)
{
    return window == 1 ? Window::Detail : window == 2 ? Window::Strip : Window::Main;
}

}  // namespace

extern "C" {

// The engine, in the first language of the colon-separated `preferences`
// that the program has, by its code or the first part of a language tag
// ("de-AT"); Czech when none (or no preferences at all).
EMSCRIPTEN_KEEPALIVE Engine* velunor_create(const char* preferences)
{
    return new Engine(preferences ? velunor::firstKnownLanguage(preferences).value_or(velunor::DefaultLanguage)
                                  : velunor::DefaultLanguage);
}

// A command (see core/input/commands.h): the action's number, as the page
// description's `actions` names them, and its argument. Returns what may
// have changed, as the page description's `changes` flags; a command that
// is not one changes nothing.
EMSCRIPTEN_KEEPALIVE int velunor_apply(Engine* e, int action, int argument)
{
    return static_cast<int>(e->apply(Command::of(static_cast<Action>(action), argument)));
}

// What the page shows of the lesson now, as JSON (see Engine::state);
// UTF-8, NUL-terminated, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* velunor_state(Engine* e)
{
    return e->state().c_str();
}
// A number that changes whenever velunor_state's text does.
EMSCRIPTEN_KEEPALIVE unsigned velunor_state_version(Engine* e)
{
    return e->stateVersion();
}
// The page's words, sizes and keys in the language, as JSON (see
// web/page_description.h); valid until the language changes.
EMSCRIPTEN_KEEPALIVE const char* velunor_page(Engine* e)
{
    return e->pageDescription().c_str();
}

// The clock: `ms` milliseconds of real time passed since the last call (the
// program tells a late wake-up from a stall, after which only the ticks due
// first run); returns the real milliseconds until the next tick, -1 while
// none is due.
EMSCRIPTEN_KEEPALIVE int velunor_advance(Engine* e, int ms)
{
    return e->advance(ms);
}
EMSCRIPTEN_KEEPALIVE int velunor_until_next_tick(Engine* e)
{
    return e->untilNextTick();
}

// The voltage selector under a pointer: the part under `x` (a number, named
// by the page description's selectorParts) and the position nearest a
// thumb dragged to `left`, in the selector's own pixels.
EMSCRIPTEN_KEEPALIVE int velunor_selector_part_at(Engine* e, double x)
{
    return e->selectorPartAt(x);
}
EMSCRIPTEN_KEEPALIVE int velunor_position_for_thumb_at(Engine* e, double left)
{
    return e->positionForThumbAt(left);
}

// Brings the window's picture up to date at `scale` device pixels a picture
// pixel; returns how many device rectangles changed (all of the window when
// `everything` is set), in bands of rows. They are read from velunor_changed
// as left, top, width, height each; velunor_place works out the pixels of
// as many as fit from `first` on into one buffer (velunor_pixels, of
// velunor_pixels_width by velunor_pixels_rows pixels as red, green, blue,
// alpha), and says how many, and velunor_placed where each lies in it (left,
// top). The buffer stays at its place while the scale does; a call that
// makes it may grow the memory.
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
EMSCRIPTEN_KEEPALIVE int velunor_place(Engine* e, int window, int first)
{
    return e->place(windowOf(window), first);
}
EMSCRIPTEN_KEEPALIVE const int* velunor_placed(Engine* e, int window)
{
    return e->placed(windowOf(window)).data();
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* velunor_pixels(Engine* e, int window)
{
    return e->pixels(windowOf(window));
}
EMSCRIPTEN_KEEPALIVE int velunor_pixels_width(Engine* e, int window)
{
    return e->pixelsSize(windowOf(window)).width;
}
EMSCRIPTEN_KEEPALIVE int velunor_pixels_rows(Engine* e, int window)
{
    return e->pixelsSize(windowOf(window)).height;
}

// The worksheet in the lesson's language, for the page's print: its JSON
// (see core/worksheet/worksheet.h, sheetJson), with the guide's questions
// unless `questions` is 0; UTF-8, NUL-terminated, valid until the next
// call. Its pictures by index, as velunor_worksheet_picture_width by
// velunor_worksheet_picture_height pixels of red, green, blue, alpha (null
// for no such picture), valid until the next call; velunor_worksheet_done
// lets go of the sheet.
EMSCRIPTEN_KEEPALIVE const char* velunor_worksheet(Engine* e, int questions)
{
    return e->worksheet(questions != 0).c_str();
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* velunor_worksheet_picture(Engine* e, int index)
{
    return e->worksheetPicture(index);
}
EMSCRIPTEN_KEEPALIVE int velunor_worksheet_picture_width(Engine* e)
{
    return e->worksheetPictureSize().width;
}
EMSCRIPTEN_KEEPALIVE int velunor_worksheet_picture_height(Engine* e)
{
    return e->worksheetPictureSize().height;
}
EMSCRIPTEN_KEEPALIVE void velunor_worksheet_done(Engine* e)
{
    e->forgetWorksheet();
}

// One line of a driver script, `length` bytes (NUL bytes included); returns
// what it asks of the page (see LineResult); its text is read from
// velunor_text and velunor_text_length.
EMSCRIPTEN_KEEPALIVE int velunor_run_line(Engine* e, const char* line, int length)
{
    return static_cast<int>(e->runLine(std::string_view(line, static_cast<std::size_t>(length))));
}
EMSCRIPTEN_KEEPALIVE const char* velunor_text(Engine* e)
{
    return e->text().data();
}
EMSCRIPTEN_KEEPALIVE int velunor_text_length(Engine* e)
{
    return static_cast<int>(e->text().size());
}
}

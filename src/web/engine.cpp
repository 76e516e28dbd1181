// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "web/engine.h"

#include "web/stub_core.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace velunor::web {

namespace {

constexpr int MainInterval = 150;
constexpr int DetailInterval = 50;

struct Canvas {
    stub::Compositor compositor;
    std::vector<Rect> changed;
    std::vector<std::uint8_t> rgba;
};

void copyToRgba(const Image& image, const Rect& area, std::vector<std::uint8_t>& rgba)
{
    rgba.resize(static_cast<std::size_t>(image.width()) * image.height() * 4);
    for (int y = area.top; y < area.bottom(); ++y) {
        const Rgb* from = image.row(y);
        std::uint8_t* to = rgba.data() + (static_cast<std::size_t>(y) * image.width() + area.left) * 4;
        for (int x = area.left; x < area.right(); ++x, to += 4) {
            const Rgb colour = from[x];
            to[0] = static_cast<std::uint8_t>(redOf(colour));
            to[1] = static_cast<std::uint8_t>(greenOf(colour));
            to[2] = static_cast<std::uint8_t>(blueOf(colour));
            to[3] = 0xff;
        }
    }
}

}  // namespace

struct Engine::State {
    stub::Scene scene;
    int mainDue = MainInterval;
    int detailDue = DetailInterval;
    std::array<Canvas, 2> canvases;
    std::string text;

    // Keeps the clock's phases as the timers start and stop.
    template <class Change>
    void change(Change&& run)
    {
        const bool main = scene.mainTimers();
        const bool detail = scene.detailTimer();
        run();
        if (!main && scene.mainTimers())
            mainDue = MainInterval;
        if (!detail && scene.detailTimer())
            detailDue = DetailInterval;
    }
};

Engine::Engine()
    : state_(std::make_unique<State>())
{
}

Engine::~Engine() = default;

void Engine::setPosition(int position)
{
    state_->change([&] { state_->scene.setPosition(position); });
}

void Engine::pressKey(SelectorKey key)
{
    state_->change([&] { state_->scene.pressKey(static_cast<stub::Key>(key)); });
}

void Engine::clickDetail()
{
    state_->change([&] { state_->scene.clickDetail(); });
}

void Engine::closeDetail()
{
    state_->change([&] { state_->scene.closeDetail(); });
}

void Engine::fireMainTimers()
{
    state_->scene.fireMainTimers();
}

void Engine::fireDetailTimer()
{
    state_->scene.fireDetailTimer();
}

int Engine::advance(int ms)
{
    State& s = *state_;
    while (ms > 0) {
        const int next = untilNextTick();
        if (next < 0 || next > ms)
            break;
        ms -= next;
        const bool main = s.scene.mainTimers();
        const bool detail = s.scene.detailTimer();
        if (main)
            s.mainDue -= next;
        if (detail)
            s.detailDue -= next;
        if (main && s.mainDue == 0) {
            s.scene.fireMainTimers();
            s.mainDue = MainInterval;
        }
        if (detail && s.detailDue == 0) {
            s.scene.fireDetailTimer();
            s.detailDue = DetailInterval;
        }
    }
    if (ms > 0) {
        if (s.scene.mainTimers())
            s.mainDue -= ms;
        if (s.scene.detailTimer())
            s.detailDue -= ms;
    }
    return untilNextTick();
}

int Engine::untilNextTick() const
{
    int next = -1;
    if (state_->scene.mainTimers())
        next = state_->mainDue;
    if (state_->scene.detailTimer())
        next = next < 0 ? state_->detailDue : std::min(next, state_->detailDue);
    return next;
}

int Engine::position() const { return state_->scene.position; }
bool Engine::buttonEnabled() const { return state_->scene.position == 3; }
bool Engine::detailShown() const { return state_->scene.detailShown; }
bool Engine::takesInput() const { return state_->scene.takesInput(); }
const std::string& Engine::caption()
{
    state_->text = state_->scene.caption();
    return state_->text;
}
bool Engine::mainTimersRunning() const { return state_->scene.mainTimers(); }

const std::vector<Rect>& Engine::compose(Window window)
{
    Canvas& canvas = state_->canvases[static_cast<int>(window)];
    const Image next = window == Window::Main ? stub::mainPicture(state_->scene) : stub::detailPicture(state_->scene);
    canvas.changed = canvas.compositor.compose(next);
    for (const Rect& area : canvas.changed)
        copyToRgba(canvas.compositor.image, area, canvas.rgba);
    return canvas.changed;
}

const std::vector<Rect>& Engine::changed(Window window) const
{
    return state_->canvases[static_cast<int>(window)].changed;
}

Size Engine::size(Window window) const
{
    return window == Window::Main ? Size{816, 498} : Size{129, 337};
}

const std::uint8_t* Engine::rgba(Window window) const
{
    return state_->canvases[static_cast<int>(window)].rgba.data();
}

LineResult Engine::runLine(std::string_view line)
{
    std::string& text = state_->text;
    text.clear();
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#')
        return LineResult::Done;
    line.remove_prefix(first);
    const auto word = [&line]() {
        const auto start = line.find_first_not_of(" \t\r");
        if (start == std::string_view::npos)
            return std::string_view();
        line.remove_prefix(start);
        const auto end = std::min(line.find_first_of(" \t\r"), line.size());
        const std::string_view w = line.substr(0, end);
        line.remove_prefix(end);
        return w;
    };
    const std::string_view command = word();
    const std::string_view argument = word();
    int count = 1;
    if (!argument.empty())
        std::from_chars(argument.data(), argument.data() + argument.size(), count);
    if (command == "tick") {
        for (int i = 0; i < count; ++i)
            fireMainTimers();
    } else if (command == "position") {
        setPosition(count);
    } else if (command == "key") {
        static constexpr std::string_view Names[] = {"Left", "Right", "Up", "Down", "PageUp", "PageDown", "Home", "End"};
        const auto found = std::find(std::begin(Names), std::end(Names), argument);
        if (found == std::end(Names)) {
            text = "unknown key";
            return LineResult::Error;
        }
        pressKey(static_cast<SelectorKey>(found - std::begin(Names)));
    } else if (command == "detail") {
        const std::string_view what = argument;
        if (what == "open")
            clickDetail();
        else if (what == "close")
            closeDetail();
        else if (what == "tick")
            fireDetailTimer();
    } else if (command == "render") {
        text = std::string(word());
        return argument == "main" ? LineResult::RenderMain : LineResult::RenderDetail;
    } else if (command == "dump") {
        text = "Form1.ScrollBar1 position=" + std::to_string(position()) + "\nend\n";
    } else {
        text = "unknown command '" + std::string(command) + "'";
        return LineResult::Error;
    }
    return LineResult::Done;
}

const std::string& Engine::text() const { return state_->text; }

}  // namespace velunor::web

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "web/engine.h"

#include "core/compositor.h"
#include "core/playback.h"
#include "core/scene.h"
#include "core/scene_report.h"
#include "core/scroll_bar_geometry.h"
#include "core/texts/scene_texts.h"
#include "driver/commands.h"
#include "driver/script.h"
#include "web/page_description.h"
#include "web/scaler.h"

#include <array>
#include <optional>
#include <span>
#include <sstream>

namespace velunor::web {

namespace {

// The colours the desktop's windows take from its palette, as the program
// shows them on a desktop without a theme: the page looks the same.
constexpr SystemColours PageColours{rgb(255, 255, 255), rgb(239, 239, 239), rgb(255, 255, 255), rgb(159, 159, 159)};

struct Canvas {
    explicit Canvas(Size size)
        : compositor(size, PageColours)
    {
    }
    Compositor compositor;
    std::optional<Scaler> scaler;
    double scale = 0;
    std::vector<Rect> changed;
    std::vector<std::uint8_t> rgba;
};

}  // namespace

// The driver's commands played against the page's scene. Pictures are the
// page's to take (they show what the browser draws), so render commands are
// handed back to it rather than run here.
class PageHost : public driver::ScriptHost {
public:
    PageHost(Scene& scene, Playback& playback)
        : scene_(scene)
        , playback_(playback)
    {
    }

    void run(driver::Action action, const driver::Arguments& arguments, std::ostream& output) override
    {
        using driver::Action;
        switch (action) {
        case Action::Key:
            for (int i = 0; i < arguments.count; ++i)
                scene_.pressKey(arguments.key);
            break;
        case Action::Position: scene_.setPosition(arguments.integer); break;
        case Action::Tick:
            for (int i = 0; i < arguments.count; ++i)
                scene_.fireMainTimers();
            break;
        case Action::DetailOpen: scene_.Button1Click(); break;
        case Action::DetailClose: scene_.closeDetail(); break;
        case Action::DetailTick:
            for (int i = 0; i < arguments.count; ++i)
                scene_.fireDetailTimer();
            break;
        case Action::Dump: writeSceneReport(output, scene_); break;
        case Action::RenderMain:
        case Action::RenderDetail: break;
        }
        playback_.follow(scene_);
    }

private:
    Scene& scene_;
    Playback& playback_;
};

struct Engine::State {
    // Where a choice of language will plug in.
    const Language language = DefaultLanguage;
    const std::string page = web::pageDescription(language);
    Scene scene;
    Playback playback{scene};
    std::array<Canvas, 2> canvases{Canvas(layoutSize(MainWindow::description())),
                                   Canvas(layoutSize(DetailWindow::description()))};
    std::vector<Layer> layers;
    std::string text;
    PageHost host{scene, playback};

    // After input: the clock follows the timers that started or stopped.
    template <class Input>
    void input(Input&& run)
    {
        run();
        playback.follow(scene);
    }
};

Engine::Engine()
    : state_(std::make_unique<State>())
{
}

Engine::~Engine() = default;

void Engine::setPosition(int position)
{
    state_->input([&] { state_->scene.setPosition(position); });
}

void Engine::pressKey(ScrollKey key)
{
    state_->input([&] { state_->scene.pressKey(key); });
}

void Engine::clickDetail()
{
    state_->input([&] { state_->scene.Button1Click(); });
}

void Engine::closeDetail()
{
    state_->input([&] { state_->scene.closeDetail(); });
}

void Engine::fireMainTimers()
{
    state_->input([&] { state_->scene.fireMainTimers(); });
}

void Engine::fireDetailTimer()
{
    state_->input([&] { state_->scene.fireDetailTimer(); });
}

int Engine::advance(int ms)
{
    state_->playback.pass(state_->scene, ms);
    return untilNextTick();
}

int Engine::advanceStalled(int ms)
{
    state_->playback.passStalled(state_->scene, ms);
    return untilNextTick();
}

int Engine::untilNextTick() const
{
    const std::optional<Playback::Milliseconds> next = state_->playback.untilNextTick();
    return next ? static_cast<int>(*next) : -1;
}

bool Engine::paused() const { return state_->playback.paused(); }
void Engine::togglePause() { state_->playback.togglePause(); }
int Engine::speed() const { return static_cast<int>(state_->playback.speed()); }
void Engine::cycleSpeed() { state_->playback.cycleSpeed(); }

void Engine::step()
{
    state_->playback.step(state_->scene);
}

int Engine::position() const { return state_->scene.main.ScrollBar1.Position(); }
bool Engine::buttonEnabled() const { return state_->scene.main.Button1.Enabled(); }
bool Engine::detailShown() const { return state_->scene.detail.shown; }
bool Engine::takesInput() const { return state_->scene.mainWindowTakesInput(); }

const std::string& Engine::caption()
{
    state_->text = state_->scene.main.Label1.Caption();
    return state_->text;
}

Language Engine::language() const { return state_->language; }
const std::string& Engine::pageDescription() const { return state_->page; }

const std::string& Engine::sceneTexts()
{
    const Language language = state_->language;
    const int step = position();
    const bool paused = state_->playback.paused();
    const Speed speed = state_->playback.speed();
    const auto message = [language](Message m) { return jsonString(velunor::text(language, m)); };
    state_->text = "{\"readout\":" + jsonString(state_->scene.main.Label1.Caption())
        + ",\"value\":" + jsonString(voltageValue(language, step))
        + ",\"band\":" + message(bandDiagramDescription(step))
        + ",\"circuit\":" + message(circuitDescription(step))
        + ",\"characteristic\":" + jsonString(characteristicDescription(language, step))
        + ",\"timeState\":" + jsonString(timeState(language, paused, speed))
        + ",\"play\":" + message(pauseControl(paused))
        + ",\"playHint\":" + jsonString(keyHint(language, pauseControl(paused), Command::TogglePause))
        + ",\"speed\":" + message(speedButton(speed)) + '}';
    return state_->text;
}

int Engine::thumbLeft() const { return velunor::thumbLeft(state_->scene.main.ScrollBar1, position()); }
int Engine::selectorPartAt(double x) const
{
    return static_cast<int>(scrollBarPartAt(state_->scene.main.ScrollBar1, x));
}
int Engine::positionForThumbAt(double left) const
{
    return velunor::positionForThumbAt(state_->scene.main.ScrollBar1, left);
}

bool Engine::mainTimersRunning() const
{
    return state_->scene.main.Timer1.Enabled() || state_->scene.main.Timer3.Enabled();
}

const std::vector<Rect>& Engine::update(Window window, double scale, bool everything)
{
    State& s = *state_;
    Canvas& canvas = s.canvases[static_cast<int>(window)];
    const Image& picture = canvas.compositor.image();
    if (window == Window::Main)
        layersOf(s.scene.main, MainWindow::description(), picture.size(), PageColours, s.layers);
    else
        layersOf(s.scene.detail, DetailWindow::description(), picture.size(), PageColours, s.layers);
    const std::vector<Rect>& composed = canvas.compositor.compose(s.layers);
    if (!canvas.scaler || scale != canvas.scale) {
        canvas.scaler.emplace(picture.size(), scale);
        canvas.scale = scale;
        everything = true;
    }
    canvas.changed.clear();
    canvas.rgba.clear();
    const auto add = [&](const Rect& area) {
        canvas.changed.push_back(canvas.scaler->shown(area));
        canvas.scaler->render(picture, area, canvas.rgba);
    };
    if (everything)
        add(picture.rect());
    else
        for (const Rect& area : composed)
            if (const Rect part = intersect(area, picture.rect()); !part.empty())
                add(part);
    return canvas.changed;
}

const std::vector<Rect>& Engine::changed(Window window) const
{
    return state_->canvases[static_cast<int>(window)].changed;
}

Size Engine::size(Window window) const
{
    return state_->canvases[static_cast<int>(window)].compositor.image().size();
}

const std::uint8_t* Engine::rgba(Window window) const
{
    return state_->canvases[static_cast<int>(window)].rgba.data();
}

LineResult Engine::runLine(std::string_view line)
{
    std::string& text = state_->text;
    text.clear();
    try {
        const std::optional<driver::ParsedLine> parsed = driver::parseLine(line);
        if (!parsed)
            return LineResult::Done;
        switch (parsed->command->action) {
        case driver::Action::RenderMain: text = parsed->arguments.file; return LineResult::RenderMain;
        case driver::Action::RenderDetail: text = parsed->arguments.file; return LineResult::RenderDetail;
        default: break;
        }
        std::ostringstream output;
        state_->host.run(parsed->command->action, parsed->arguments, output);
        text = std::move(output).str();
        return LineResult::Done;
    } catch (const driver::ScriptError& error) {
        text = error.message();
        return LineResult::Error;
    }
}

const std::string& Engine::text() const { return state_->text; }

}  // namespace velunor::web

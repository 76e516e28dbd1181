// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "web/engine.h"

#include "core/pictures/compositor.h"
#include "core/time/lesson.h"
#include "core/texts/lesson_texts.h"
#include "core/pictures/scaler.h"
#include "core/scene/scene_report.h"
#include "core/layout/scroll_bar_geometry.h"
#include "core/texts/scene_texts.h"
#include "core/script/commands.h"
#include "core/script/script.h"
#include "web/page_description.h"

#include <algorithm>
#include <array>
#include <functional>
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
    // A picture that never changes: the compositor stays empty.
    explicit Canvas(Image fixed)
        : compositor({0, 0}, PageColours)
        , still(std::move(fixed))
    {
    }
    const Image& picture() const { return still.isNull() ? compositor.image() : still; }

    Compositor compositor;
    Image still;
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
    PageHost(Lesson& lesson, bool& labels, std::function<void(Language)> setLanguage)
        : lesson_(lesson)
        , labels_(labels)
        , setLanguage_(std::move(setLanguage))
    {
    }

    void run(driver::Action action, const driver::Arguments& arguments, std::ostream& output) override
    {
        using driver::Action;
        switch (action) {
        case Action::Key:
            for (int i = 0; i < arguments.count; ++i)
                lesson_.pressKey(arguments.key);
            break;
        case Action::Position: lesson_.setPosition(arguments.integer); break;
        case Action::Tick:
            for (int i = 0; i < arguments.count; ++i)
                lesson_.fireMainTimers();
            break;
        case Action::DetailOpen: lesson_.openDetail(); break;
        case Action::DetailClose: lesson_.closeDetail(); break;
        case Action::DetailTick:
            for (int i = 0; i < arguments.count; ++i)
                lesson_.fireDetailTimer();
            break;
        case Action::Back:
            if (!lesson_.goBack(arguments.count))
                throw driver::ScriptError(driver::cannotGoBack(arguments.count, lesson_.ticksBack()));
            break;
        case Action::Jump: lesson_.jumpToImpact(); break;
        case Action::LabelsOn: labels_ = true; break;
        case Action::LabelsOff: labels_ = false; break;
        case Action::Language: setLanguage_(arguments.language); break;
        case Action::Dump: writeSceneReport(output, lesson_.scene()); break;
        case Action::RenderMain:
        case Action::RenderDetail: break;
        }
    }

private:
    Lesson& lesson_;
    bool& labels_;
    std::function<void(Language)> setLanguage_;
};

struct Engine::State {
    Language language = DefaultLanguage;
    std::string page = web::pageDescription(language);
    Lesson lesson;
    bool labels = false;  // beside the lesson, as on the desktop
    std::array<Canvas, 3> canvases{Canvas(layoutSize(MainWindow::description())),
                                   Canvas(layoutSize(DetailWindow::description())), Canvas(stripPicture())};
    std::vector<Layer> layers;
    std::string text;
    PageHost host{lesson, labels, [this](Language chosen) { setLanguage(chosen); }};

    void setLanguage(Language chosen)
    {
        language = chosen;
        page = web::pageDescription(chosen);
        lesson.setLanguage(chosen);
    }
};

Engine::Engine()
    : state_(std::make_unique<State>())
{
}

Engine::~Engine() = default;

void Engine::setPosition(int position) { state_->lesson.setPosition(position); }
void Engine::pressKey(ScrollKey key) { state_->lesson.pressKey(key); }
void Engine::clickDetail() { state_->lesson.openDetail(); }
void Engine::closeDetail() { state_->lesson.closeDetail(); }
void Engine::fireMainTimers() { state_->lesson.fireMainTimers(); }
void Engine::fireDetailTimer() { state_->lesson.fireDetailTimer(); }

int Engine::advance(int ms)
{
    state_->lesson.pass(ms);
    return untilNextTick();
}

int Engine::untilNextTick() const
{
    const std::optional<Lesson::Milliseconds> next = state_->lesson.untilNextTick();
    return next ? static_cast<int>(*next) : -1;
}

bool Engine::paused() const { return state_->lesson.playback().paused(); }
void Engine::togglePause() { state_->lesson.togglePause(); }
int Engine::speed() const { return static_cast<int>(state_->lesson.playback().speed()); }
void Engine::cycleSpeed() { state_->lesson.cycleSpeed(); }
void Engine::step() { state_->lesson.step(); }
void Engine::stepBack() { state_->lesson.stepBack(); }
bool Engine::canStepBack() const { return state_->lesson.canStepBack(); }
void Engine::jumpToImpact() { state_->lesson.jumpToImpact(); }

bool Engine::labelsShown() const { return state_->labels; }
void Engine::setLabelsShown(bool shown) { state_->labels = shown; }

int Engine::position() const { return state_->lesson.scene().main.voltageSelector.Position(); }
bool Engine::buttonEnabled() const { return state_->lesson.scene().main.detailButton.Enabled(); }
bool Engine::detailShown() const { return state_->lesson.scene().detail.shown; }
bool Engine::takesInput() const { return state_->lesson.scene().mainWindowTakesInput(); }

const std::string& Engine::caption()
{
    state_->text = state_->lesson.scene().main.voltageReadout.Caption();
    return state_->text;
}

Language Engine::language() const { return state_->language; }
void Engine::setLanguage(Language language) { state_->setLanguage(language); }
const std::string& Engine::pageDescription() const { return state_->page; }

const std::string& Engine::sceneTexts()
{
    const Language language = state_->language;
    const int step = position();
    const bool isPaused = paused();
    const Speed speed = state_->lesson.playback().speed();
    const auto message = [language](Message m) { return jsonString(velunor::text(language, m)); };
    state_->text = "{\"readout\":" + jsonString(state_->lesson.scene().main.voltageReadout.Caption())
        + ",\"value\":" + jsonString(voltageValue(language, step))
        + ",\"band\":" + message(bandDiagramDescription(step))
        + ",\"circuit\":" + message(circuitDescription(step))
        + ",\"characteristic\":" + jsonString(characteristicDescription(language, step))
        + ",\"timeState\":" + jsonString(timeState(language, isPaused, speed))
        + ",\"shortTimeState\":" + jsonString(shortTimeState(language, isPaused, speed))
        + ",\"play\":" + message(pauseControl(isPaused))
        + ",\"playHint\":" + jsonString(keyHint(language, pauseControl(isPaused), Command::TogglePause))
        + ",\"speed\":" + message(speedButton(speed))
        + ",\"speedName\":" + message(speedNamed(speed))
        + ",\"caption\":" + jsonString(velunor::caption(language, state_->lesson.scene())) + '}';
    return state_->text;
}

int Engine::thumbLeft() const { return velunor::thumbLeft(state_->lesson.scene().main.voltageSelector, position()); }
int Engine::selectorPartAt(double x) const
{
    return static_cast<int>(scrollBarPartAt(state_->lesson.scene().main.voltageSelector, x));
}
int Engine::positionForThumbAt(double left) const
{
    return velunor::positionForThumbAt(state_->lesson.scene().main.voltageSelector, left);
}

bool Engine::mainTimersRunning() const
{
    const MainWindow& main = state_->lesson.scene().main;
    return main.driftTimer.Enabled() || main.avalancheTimer.Enabled();
}

const std::vector<Rect>& Engine::update(Window window, double scale, bool everything)
{
    State& s = *state_;
    Canvas& canvas = s.canvases[static_cast<int>(window)];
    const Image& picture = canvas.picture();
    if (window == Window::Main)
        layersOf(s.lesson.scene().main, MainWindow::description(), picture.size(), PageColours, s.layers);
    else if (window == Window::Detail)
        layersOf(s.lesson.scene().detail, DetailWindow::description(), picture.size(), PageColours, s.layers);
    else
        s.layers.clear();
    static const std::vector<Rect> nothing;
    const std::vector<Rect>& composed = window == Window::Strip ? nothing : canvas.compositor.compose(s.layers);
    if (!canvas.scaler || scale != canvas.scale) {
        // Nothing sized for the canvas that was is kept.
        canvas.scaler.reset();
        std::vector<std::uint8_t>().swap(canvas.rgba);
        canvas.scaler.emplace(picture.size(), scale);
        canvas.scale = scale;
        everything = true;
    }
    canvas.changed.clear();
    const auto add = [&](const Rect& area) {
        const Rect device = canvas.scaler->shown(area);
        if (device.empty())
            return;
        const int rows = static_cast<int>(std::max<std::int64_t>(1, BandPixels / device.width));
        for (int top = device.top; top < device.bottom(); top += rows)
            canvas.changed.push_back({device.left, top, device.width, std::min(rows, device.bottom() - top)});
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
    return state_->canvases[static_cast<int>(window)].picture().size();
}

const std::uint8_t* Engine::rgba(Window window, int index)
{
    Canvas& canvas = state_->canvases[static_cast<int>(window)];
    if (index < 0 || static_cast<std::size_t>(index) >= canvas.changed.size() || !canvas.scaler)
        return nullptr;
    const Rect& device = canvas.changed[static_cast<std::size_t>(index)];
    canvas.rgba.resize(static_cast<std::size_t>(device.area()) * 4);
    canvas.scaler->render(canvas.picture(), device, canvas.rgba.data());
    return canvas.rgba.data();
}

std::size_t Engine::heldBytes(Window window) const
{
    const Canvas& canvas = state_->canvases[static_cast<int>(window)];
    return canvas.rgba.capacity() + (canvas.scaler ? canvas.scaler->heldBytes() : 0);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "web/engine.h"
#include "web/guide_state.h"

#include "core/guide/glossary.h"
#include "core/guide/guide_tour.h"
#include "core/layout/scroll_bar_geometry.h"
#include "core/pictures/compositor.h"
#include "core/pictures/scaler.h"
#include "core/script/script.h"
#include "core/script/script_table.h"
#include "core/texts/lesson_texts.h"
#include "core/texts/scene_texts.h"
#include "core/time/lesson.h"
#include "core/worksheet/worksheet.h"
#include "web/page_description.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <sstream>
#include <utility>

namespace velunor::web {

namespace {

// The colours the desktop's windows take from its palette, as the program
// shows them on a desktop without a theme: the page looks the same.
constexpr SystemColours PageColours{rgb(255, 255, 255), rgb(239, 239, 239), rgb(255, 255, 255), rgb(159, 159, 159)};

struct Canvas {
    explicit Canvas(Size size) : compositor(size, PageColours) {}
    // A picture that never changes: the compositor stays empty.
    explicit Canvas(Image fixed) : compositor({0, 0}, PageColours), still(std::move(fixed)) {}
    const Image& picture() const { return still.isNull() ? compositor.image() : still; }

    Compositor compositor;
    Image still;
    std::optional<Scaler> scaler;
    double scale = 0;
    std::vector<Rect> changed;
    // The device pixels of changed rectangles, side by side in rows of the
    // canvas's width (at most BandPixels): kept while the scale stays, so
    // that the page wraps them once, not once a rectangle.
    Size pixelsSize;
    std::vector<std::uint32_t> pixels;
    std::vector<int> placed;  // where place() put each rectangle: left, top
};

}  // namespace

// The driver's commands played against the page's lesson, as the page's
// controls ask them. Pictures are the page's to take (they show what the
// browser draws), so a render is handed back to it rather than run here.
class PageHost : public driver::ScriptHost {
public:
    explicit PageHost(Engine& engine) : engine_(engine) {}

    const Lesson& lesson() const override { return engine_.lesson(); }
    void apply(const Command& command) override { engine_.apply(command); }
    void render(driver::Output which, const std::string& file) override
    {
        render_ = which;
        file_ = file;
    }

    // The render the line asked for, if any (and forgets it).
    std::optional<driver::Output> takeRender() { return std::exchange(render_, std::nullopt); }
    const std::string& file() const { return file_; }

private:
    Engine& engine_;
    std::optional<driver::Output> render_;
    std::string file_;
};

struct Engine::State {
    State(Engine& engine, Language language) : page(web::pageDescription(language)), host(engine)
    {
        lesson.setLanguage(language);
    }

    std::string page;
    Lesson lesson;
    std::array<Canvas, 3> canvases{Canvas(layoutSize(MainWindow::description())),
                                   Canvas(layoutSize(DetailWindow::description())), Canvas(stripPicture())};
    std::vector<Layer> layers;
    std::string text;   // what the last driver line wrote
    std::string state;  // the lesson's state as the page last asked for it
    // What that state was made from, and its number, which changes with it.
    std::string stateMadeFrom;
    unsigned stateVersion = 0;
    PageHost host;
    // The worksheet the page prints, while it prints it, and the picture
    // last handed over.
    std::optional<worksheet::Sheet> sheet;
    std::string sheetJson;
    std::vector<std::uint8_t> sheetPixels;
    Size sheetPictureSize;
};

Engine::Engine(Language language) : state_(std::make_unique<State>(*this, language))
{
}

Engine::~Engine() = default;

unsigned Engine::apply(const Command& command)
{
    const unsigned changes = state_->lesson.apply(command);
    if (changes & LanguageChanged)
        state_->page = web::pageDescription(state_->lesson.language());
    return changes;
}

const Lesson& Engine::lesson() const
{
    return state_->lesson;
}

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

const std::string& Engine::pageDescription() const
{
    return state_->page;
}

const std::string& Engine::state()
{
    const Lesson& lesson = state_->lesson;
    const Scene& scene = lesson.scene();
    const Language language = lesson.language();
    const int step = scene.main.voltageSelector.Position();
    const bool isPaused = lesson.playback().paused();
    const Speed speed = lesson.playback().speed();
    const MainWindow& main = scene.main;
    const std::string caption = velunor::caption(language, scene);
    // Everything the state says, in brief: when none of it changed (most
    // ticks), the state stands as it was.
    const auto bit = [](bool value) { return value ? '1' : '0'; };
    std::string madeFrom{bit(main.detailButton.Enabled()),
                         bit(scene.detail.shown),
                         bit(scene.mainWindowTakesInput()),
                         bit(lesson.canStepBack()),
                         bit(isPaused),
                         bit(lesson.labelsShown()),
                         bit(main.driftTimer.Enabled() || main.avalancheTimer.Enabled()),
                         static_cast<char>('0' + step),
                         static_cast<char>('0' + static_cast<int>(speed)),
                         static_cast<char>('0' + static_cast<int>(language))};
    for (const Window window : {Window::Main, Window::Detail, Window::Strip})
        madeFrom += ':' + std::to_string(heldBytes(window));
    // The guide's part is short, and says every change of the walk: a stop,
    // an answer tried, the result.
    const std::string guide = guideState(language, lesson);
    madeFrom += ':' + main.voltageReadout.Caption() + '\n' + caption + '\n' + guide;
    if (madeFrom == state_->stateMadeFrom && !state_->state.empty())
        return state_->state;
    state_->stateMadeFrom = std::move(madeFrom);
    ++state_->stateVersion;
    const auto message = [language](Message m) { return jsonString(velunor::text(language, m)); };
    const auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
    const std::string texts =
        "{\"readout\":" + jsonString(scene.main.voltageReadout.Caption()) +
        ",\"value\":" + jsonString(voltageValue(language, step)) +
        ",\"band\":" + message(bandDiagramDescription(step)) + ",\"circuit\":" + message(circuitDescription(step)) +
        ",\"characteristic\":" + jsonString(characteristicDescription(language, step)) +
        ",\"timeState\":" + jsonString(timeState(language, isPaused, speed)) +
        ",\"shortTimeState\":" + jsonString(shortTimeState(language, isPaused, speed)) +
        ",\"play\":" + message(pauseControl(isPaused)) +
        ",\"playHint\":" + jsonString(keyHint(language, pauseControl(isPaused), Action::TogglePause)) +
        ",\"speed\":" + message(speedButton(speed)) + ",\"speedName\":" + message(speedNamed(speed)) +
        ",\"caption\":" + jsonString(caption) + '}';
    state_->state =
        "{\"position\":" + std::to_string(step) + ",\"buttonEnabled\":" + flag(main.detailButton.Enabled()) +
        ",\"detailShown\":" + flag(scene.detail.shown) + ",\"takesInput\":" + flag(scene.mainWindowTakesInput()) +
        ",\"canStepBack\":" + flag(lesson.canStepBack()) + ",\"paused\":" + flag(isPaused) +
        ",\"speed\":" + std::to_string(static_cast<int>(speed)) + ",\"labels\":" + flag(lesson.labelsShown()) +
        ",\"language\":" + jsonString(languageCode(language)) +
        ",\"thumbLeft\":" + std::to_string(velunor::thumbLeft(main.voltageSelector, step)) +
        ",\"mainTimersRunning\":" + flag(main.driftTimer.Enabled() || main.avalancheTimer.Enabled()) + ",\"held\":[" +
        std::to_string(heldBytes(Window::Main)) + ',' + std::to_string(heldBytes(Window::Detail)) + ',' +
        std::to_string(heldBytes(Window::Strip)) + ']' + ",\"guide\":" + guide + ",\"texts\":" + texts + '}';
    return state_->state;
}

unsigned Engine::stateVersion()
{
    state();
    return state_->stateVersion;
}

int Engine::selectorPartAt(double x) const
{
    return static_cast<int>(scrollBarPartAt(state_->lesson.scene().main.voltageSelector, x));
}
int Engine::positionForThumbAt(double left) const
{
    return velunor::positionForThumbAt(state_->lesson.scene().main.voltageSelector, left);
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
        std::vector<std::uint32_t>().swap(canvas.pixels);
        canvas.scaler.emplace(picture.size(), scale);
        canvas.scale = scale;
        const Size device = canvas.scaler->size();
        canvas.pixelsSize = {device.width, static_cast<int>(std::clamp<std::int64_t>(
                                               BandPixels / std::max(device.width, 1), 1, std::max(device.height, 1)))};
        everything = true;
    }
    canvas.changed.clear();
    const auto add = [&](const Rect& area) {
        const Rect device = canvas.scaler->shown(area);
        if (device.empty())
            return;
        const int rows = canvas.pixelsSize.height;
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

int Engine::place(Window window, int first)
{
    Canvas& canvas = state_->canvases[static_cast<int>(window)];
    canvas.placed.clear();
    if (!canvas.scaler || first < 0)
        return 0;
    const int width = canvas.pixelsSize.width, rows = canvas.pixelsSize.height;
    canvas.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
    // Shelves: rectangles side by side along a row until the next does not
    // fit, then a row lower, under the tallest; each fits alone (no wider
    // than the canvas, no taller than a band).
    int x = 0, y = 0, shelf = 0;
    for (auto i = static_cast<std::size_t>(first); i < canvas.changed.size(); ++i) {
        const Rect& area = canvas.changed[i];
        if (x + area.width > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + area.height > rows)
            break;
        canvas.scaler->renderRgba(canvas.picture(), area,
                                  canvas.pixels.data() + static_cast<std::size_t>(y) * width + x,
                                  static_cast<std::size_t>(width));
        canvas.placed.push_back(x);
        canvas.placed.push_back(y);
        x += area.width;
        shelf = std::max(shelf, area.height);
    }
    return static_cast<int>(canvas.placed.size() / 2);
}

const std::vector<int>& Engine::placed(Window window) const
{
    return state_->canvases[static_cast<int>(window)].placed;
}

const std::uint8_t* Engine::pixels(Window window) const
{
    return reinterpret_cast<const std::uint8_t*>(state_->canvases[static_cast<int>(window)].pixels.data());
}

Size Engine::pixelsSize(Window window) const
{
    return state_->canvases[static_cast<int>(window)].pixelsSize;
}

std::size_t Engine::heldBytes(Window window) const
{
    const Canvas& canvas = state_->canvases[static_cast<int>(window)];
    return canvas.pixels.capacity() * sizeof(std::uint32_t) + (canvas.scaler ? canvas.scaler->heldBytes() : 0);
}

const std::string& Engine::worksheet(bool questions)
{
    state_->sheet = worksheet::makeSheet({state_->lesson.language(), questions, VELUNOR_VERSION});
    state_->sheetJson = worksheet::sheetJson(*state_->sheet);
    return state_->sheetJson;
}

const std::uint8_t* Engine::worksheetPicture(int index)
{
    state_->sheetPictureSize = {};
    const worksheet::PictureItem* item = state_->sheet ? worksheet::picture(*state_->sheet, index) : nullptr;
    if (!item)
        return nullptr;
    const Image& image = item->image;
    std::vector<std::uint8_t>& bytes = state_->sheetPixels;
    bytes.resize(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()) * 4);
    std::size_t at = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Rgb colour = image.pixel(x, y);
            bytes[at++] = static_cast<std::uint8_t>(redOf(colour));
            bytes[at++] = static_cast<std::uint8_t>(greenOf(colour));
            bytes[at++] = static_cast<std::uint8_t>(blueOf(colour));
            bytes[at++] = 255;
        }
    state_->sheetPictureSize = image.size();
    return bytes.data();
}

Size Engine::worksheetPictureSize() const
{
    return state_->sheetPictureSize;
}

void Engine::forgetWorksheet()
{
    state_->sheet.reset();
    std::string().swap(state_->sheetJson);
    std::vector<std::uint8_t>().swap(state_->sheetPixels);
    state_->sheetPictureSize = {};
}

LineResult Engine::runLine(std::string_view line)
{
    std::string& text = state_->text;
    text.clear();
    try {
        const std::optional<driver::ParsedLine> parsed = driver::parseLine(line);
        if (!parsed)
            return LineResult::Done;
        std::ostringstream output;
        driver::runLine(*parsed, state_->host, output);
        if (const auto render = state_->host.takeRender()) {
            text = state_->host.file();
            return *render == driver::Output::RenderMain ? LineResult::RenderMain : LineResult::RenderDetail;
        }
        text = std::move(output).str();
        return LineResult::Done;
    } catch (const driver::ScriptError& error) {
        text = error.message();
        return LineResult::Error;
    }
}

const std::string& Engine::text() const
{
    return state_->text;
}

}  // namespace velunor::web

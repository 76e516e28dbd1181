// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "web/page_description.h"

#include "core/guide/glossary.h"
#include "core/input/key_bindings.h"
#include "core/layout/layout.h"
#include "core/layout/scroll_bar_geometry.h"
#include "core/scene/detail_window_scene.h"
#include "core/scene/main_window_scene.h"
#include "core/texts/lesson_texts.h"
#include "core/texts/scene_texts.h"

#include <array>
#include <cstdio>
#include <optional>

namespace velunor::web {
namespace {

// Sizes and rectangles hold integers only, written with std::to_string, so nothing in them needs
// quoting.
std::string json(Size size)
{
    return "{\"width\":" + std::to_string(size.width) + ",\"height\":" + std::to_string(size.height) + '}';
}

std::string json(const Rect& rect)
{
    return "{\"left\":" + std::to_string(rect.left) + ",\"top\":" + std::to_string(rect.top) +
           ",\"width\":" + std::to_string(rect.width) + ",\"height\":" + std::to_string(rect.height) + '}';
}

// The object's members, "name":value each, between braces.
class Object {
public:
    // Only the name goes through jsonString; the value is appended raw, so it must already be JSON
    // text: a number, true or false, a quoted string or a closed object or list.
    Object& add(std::string_view name, const std::string& value)
    {
        // text_ starts as "{", so a size above 1 means a member is already there and a comma comes
        // first: adding a then b gives {"a":1,"b":2.
        text_ += text_.size() > 1 ? "," : "";
        text_ += jsonString(name) + ':' + value;
        return *this;
    }
    // Closing returns a copy and leaves text_ as it is; an object with no members closes as {}.
    std::string close() const { return text_ + '}'; }

private:
    std::string text_ = "{";
};

std::string areas()
{
    // The main window's table is read once here and serves every area below.
    const auto controls = MainWindow::description();
    const Rect panel = placeInWindow(controls, &MainWindow::controlPanel);
    const auto onPanel = [&](auto field) {
        // Areas on the control panel are given relative to the panel's top left corner: a panel at
        // (10, 200) and a read-out at (30, 210) give the read-out as (20, 10).
        return json(placeInWindow(controls, field).translated({-panel.left, -panel.top}));
    };
    // The band, circuit, characteristic, region letters and panel itself stay in window
    // coordinates; for the characteristic only the first of its graphs is given.
    return Object()
        .add("band", json(placeInWindow(controls, &MainWindow::bandPanel)))
        .add("circuit", json(placeInWindow(controls, &MainWindow::circuitPanel)))
        .add("characteristic", json(placeInWindow(controls, element<&MainWindow::characteristicGraphs>(0))))
        .add("controls", json(panel))
        .add("regionP", json(placeInWindow(controls, &MainWindow::letterP)))
        .add("regionN", json(placeInWindow(controls, &MainWindow::letterN)))
        .add("readout", onPanel(&MainWindow::voltageReadout))
        .add("selector", onPanel(&MainWindow::voltageSelector))
        .add("detail", onPanel(&MainWindow::detailButton))
        .close();
}

std::string json(const FontDescription& font)
{
    return Object()
        .add("family", jsonString(font.family))
        .add("serif", font.kind == Typeface::Serif ? "true" : "false")
        .add("size", std::to_string(font.pixelHeight))
        .add("bold", font.bold ? "true" : "false")
        .close();
}

// The fonts of the main window's words, as its table gives them: the
// region letters, the read-out and "Detail".
std::string fonts()
{
    const auto controls = MainWindow::description();
    // The font is taken out of the property's optional, so each field named below needs a font in
    // the main window's table.
    const auto of = [&](auto field) { return json(*propertiesOf(controls, field).font); };
    return Object()
        .add("region", of(&MainWindow::letterP))
        .add("readout", of(&MainWindow::voltageReadout))
        .add("detail", of(&MainWindow::detailButton))
        .close();
}

// Each item's text comes from write and must already be JSON; commas follow the same rule as
// Object, the list starting as "[", and an empty range gives [].
template <class Items, class Write>
std::string list(const Items& items, Write write)
{
    std::string text = "[";
    for (const auto& item : items)
        text += (text.size() > 1 ? "," : "") + write(item);
    return text + ']';
}

// The labels, the legend and the caption (core/lesson_texts.h): the strip
// and its boxes, and the band diagram's labels and the depletion region's
// mark at each voltage step, in the main window.
// A glossary term's id as JSON, null for none.
std::string termId(std::optional<glossary::Term> term)
{
    // An entry or symbol without a glossary term is written as null, so the page can tell it apart
    // from a term's id.
    return term ? jsonString(glossary::entry(*term).id) : std::string("null");
}

// The glossary in the language: each term's id, name and definition.
std::string glossaryEntries(Language language)
{
    return list(glossary::entries(), [language](const glossary::Entry& entry) {
        return Object()
            .add("id", jsonString(entry.id))
            .add("name", jsonString(text(language, entry.name)))
            .add("definition", jsonString(text(language, entry.definition)))
            .close();
    });
}

std::string lessonTexts(Language language)
{
    const StripLayout strip = stripLayout();
    // The steps 0 to VoltageSteps - 1 are filled into an array so that list can walk them; the
    // resulting lists have one entry per voltage step, their index being the step.
    std::array<int, VoltageSteps> steps{};
    for (int step = 0; step < VoltageSteps; ++step)
        steps[static_cast<std::size_t>(step)] = step;
    const auto rect = [](const Rect& r) { return json(r); };
    return Object()
        .add("font", json(LessonFont))
        .add("subscriptFont", json(SubscriptFont))
        .add("subscriptDrop", std::to_string(SubscriptDrop))
        .add("lineHeight", std::to_string(CaptionLineHeight))
        .add("strip", json(strip.strip))
        .add("caption", json(strip.caption))
        .add("legend", list(strip.legend,
                            [&](const LegendEntry& entry) {
                                return Object()
                                    .add("name", jsonString(text(language, entry.name)))
                                    .add("term", termId(glossary::termOf(entry.symbol)))
                                    .add("symbol", json(entry.symbolBox))
                                    .add("box", json(entry.nameBox))
                                    .close();
                            }))
        .add("letter", jsonString(BandLabelLetter))
        .add("bandLabels", list(steps,
                                [&](int step) {
                                    // bandLabels is a list of lists: the outer one by voltage
                                    // step, the inner one the labels drawn at that step.
                                    return list(bandLabels(step), [](const BandLabel& label) {
                                        return Object()
                                            .add("subscript", jsonString(label.subscript))
                                            .add("term", termId(glossary::termOf(label.edge)))
                                            .add("box", json(label.box))
                                            .close();
                                    });
                                }))
        .add("regionTerm", termId(glossary::termOf(Message::DepletionRegion)))
        .add("regionMarks",
             list(steps,
                  [&](int step) {
                      // Each step's mark gives the box for its name and its bracket as a list of
                      // rectangles.
                      const RegionMark mark = depletionRegionMark(step);
                      return Object().add("name", json(mark.name)).add("bracket", list(mark.bracket, rect)).close();
                  }))
        .close();
}

}  // namespace

std::string jsonString(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        default:
            // The cast matters where char is signed: bytes of 0x80 and above would otherwise be
            // negative and be escaped as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                std::array<char, 8> escaped{};
                std::snprintf(escaped.data(), escaped.size(), "\\u%04x", static_cast<unsigned>(c));
                quoted += escaped.data();
            } else {
                quoted += c;
            }
        }
    }
    return quoted + '"';
}

// Builds one object holding everything the page needs that does not change while the language
// stays: words, sizes, areas, fonts, keys, command and change numbers.
std::string pageDescription(Language language)
{
    Object texts;
    // Every message goes in under its name, in the given language, so the page looks up words by
    // name.
    for (const Message message : messages())
        texts.add(messageName(message), jsonString(text(language, message)));

    Object selectorKeys;
    // Keys are named the way the page's key events name them (the web name), each mapped to the
    // selector key's number.
    for (const ScrollBarKey& binding : ScrollBarKeys)
        selectorKeys.add(keyNames(binding.key).web, std::to_string(static_cast<int>(binding.scrollKey)));
    Object commandKeys;
    // Each key gives its command by name and by number, its argument, and whether holding the key
    // repeats it.
    for (const CommandKey& binding : CommandKeys)
        commandKeys.add(keyNames(binding.key).web,
                        Object()
                            .add("command", jsonString(actionName(binding.command.action)))
                            .add("action", std::to_string(static_cast<int>(binding.command.action)))
                            .add("argument", std::to_string(binding.command.argument))
                            .add("repeats", binding.repeats ? "true" : "false")
                            .close());
    // The commands the page hands to the program (velunor_apply), by name.
    Object actionNumbers;
    // Maps each action's name to its number, which the page passes back with the argument when it
    // applies a command.
    for (const ActionName& entry : actions())
        actionNumbers.add(entry.name, std::to_string(static_cast<int>(entry.action)));
    // The pictures' sizes, in the order the page numbers its canvases (see
    // web::Window): the windows' client areas and the strip's picture.
    const std::array<Size, 3> pictures{layoutSize(MainWindow::description()), layoutSize(DetailWindow::description()),
                                       stripPicture().size()};

    std::string languages = "[";
    // Each language is named in itself (text of each, not of the current language), so a reader
    // finds their own language whatever is shown.
    for (const Language each : Languages)
        languages += (languages.size() > 1 ? "," : "") + Object()
                                                             .add("code", jsonString(languageCode(each)))
                                                             .add("name", jsonString(text(each, Message::LanguageName)))
                                                             .close();
    languages += ']';

    std::string parts = "[";
    // The names are listed in ScrollBarPart's order, so the number selectorPartAt returns indexes
    // this list; the assertion checks that the last one, AddArrow, is 4.
    for (const char* part : {"sub", "subPage", "thumb", "addPage", "add"})
        parts += (parts.size() > 1 ? "," : "") + jsonString(part);
    parts += ']';
    static_assert(static_cast<int>(ScrollBarPart::AddArrow) == 4, "the names above follow ScrollBarPart");

    // The changes object gives the flag values that apply() returns, so the page tests the bits by
    // name; hints are the buttons' tooltips with their shortcut keys in the language.
    return Object()
        .add("language", jsonString(languageCode(language)))
        .add("languages", languages)
        .add("texts", texts.close())
        .add("main", json(mainWindowSize()))
        .add("detail", json(detailWindowSize()))
        .add("page", json(pageSize()))
        .add("timeBar", std::to_string(TimeBarHeight))
        .add("areas", areas())
        .add("fonts", fonts())
        .add("lesson", lessonTexts(language))
        .add("glossary", glossaryEntries(language))
        .add("selectorParts", parts)
        .add("selectorKeys", selectorKeys.close())
        .add("commandKeys", commandKeys.close())
        .add("actions", actionNumbers.close())
        .add("pictures", list(pictures, [](Size size) { return json(size); }))
        .add("changes", Object()
                            .add("scene", std::to_string(SceneChanged))
                            .add("time", std::to_string(TimeChanged))
                            .add("labels", std::to_string(LabelsChanged))
                            .add("language", std::to_string(LanguageChanged))
                            .add("frontEnd", std::to_string(FrontEndsOwn))
                            .add("guide", std::to_string(GuideChanged))
                            .close())
        .add("shortcuts", Object()
                              .add("pause", jsonString(keyNames(hintKey(Action::TogglePause)).shown))
                              .add("step", jsonString(keyNames(hintKey(Action::Step)).shown))
                              .add("stepBack", jsonString(keyNames(hintKey(Action::StepBack)).shown))
                              .add("jump", jsonString(keyNames(hintKey(Action::JumpToImpact)).shown))
                              .add("speed", jsonString(keyNames(hintKey(Action::CycleSpeed)).shown))
                              .add("labels", jsonString(keyNames(hintKey(Action::ToggleLabels)).shown))
                              .close())
        .add("hints", Object()
                          .add("pause", jsonString(keyHint(language, Message::Pause, Action::TogglePause)))
                          .add("resume", jsonString(keyHint(language, Message::Resume, Action::TogglePause)))
                          .add("step", jsonString(keyHint(language, Message::Step, Action::Step)))
                          .add("stepBack", jsonString(keyHint(language, Message::StepBack, Action::StepBack)))
                          .add("jump", jsonString(keyHint(language, Message::JumpToImpact, Action::JumpToImpact)))
                          .add("speed", jsonString(keyHint(language, Message::SpeedMenu, Action::CycleSpeed)))
                          .add("labels", jsonString(keyHint(language, Message::Labels, Action::ToggleLabels)))
                          .close())
        .close();
}

}  // namespace velunor::web

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/bitmaps.h"
#include "core/pictures/geometry.h"
#include "core/pictures/image.h"
#include "core/scene/control_table.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace velunor {

// The colours a window takes from the desktop it runs on: the client area's
// background, a panel's face when it names no colour, and the two edges of a
// panel's bevel.
struct SystemColours {
    Rgb window;
    Rgb buttonFace;
    Rgb light;
    Rgb shadow;
};

// One thing the compositor draws, in client-area coordinates: a panel's face
// and bevel, or a picture clipped to the panel (or client area) it lies on.
struct Layer {
    enum class Kind : std::uint8_t { Panel, Picture };
    Kind kind = Kind::Picture;
    Rect place;
    Rect clip;
    bool visible = true;
    // panels
    Rgb colour = 0;
    int bevelWidth = 0;
    // pictures
    Bitmap bitmap = Bitmap::None;
    bool transparent = false;

    friend bool operator==(const Layer&, const Layer&) = default;
};

// What a window's client area shows, bottom first: the pictures on the
// client area in creation order, then each panel in creation order with its
// pictures over it. Labels, scroll bars and buttons are left to the
// front-end, which draws them over this.
template <class W>
void layersOf(const W& window, std::span<const ControlDescription<W>> controls, Size client,
              const SystemColours& colours, std::vector<Layer>& layers)
{
    layers.clear();
    const Rect clientArea{0, 0, client.width, client.height};
    // The pictures on `parent`, or on the client area when it is none.
    auto addPictures = [&](const ControlField<W, Panel>* parent, Point offset, const Rect& clip, bool shown) {
        for (const ControlDescription<W>& description : controls) {
            const auto* field = std::get_if<ControlField<W, Picture>>(&description.field);
            const bool onParent = parent ? description.parent && ControlField<W, Panel>(description.parent) == *parent
                                         : !description.parent;
            if (!field || !onParent)
                continue;
            const Picture& picture = field->of(window);
            layers.push_back({Layer::Kind::Picture, picture.place.translated(offset), clip, shown && picture.visible, 0,
                              0, picture.bitmap, picture.transparent});
        }
    };
    addPictures(nullptr, {}, clientArea, true);
    for (const ControlDescription<W>& description : controls) {
        const auto* field = std::get_if<ControlField<W, Panel>>(&description.field);
        if (!field || description.parent)
            continue;
        const Panel& panel = field->of(window);
        const Rect clip = intersect(panel.place, clientArea);
        layers.push_back({Layer::Kind::Panel, panel.place, clip, panel.visible,
                          panel.colour.value_or(colours.buttonFace), panel.bevelWidth, Bitmap::None, false});
        addPictures(field, panel.place.topLeft(), clip, panel.visible);
    }
}

// Keeps a window's client area as an image and brings it up to date with the
// window's layers, redrawing only what changed.
class Compositor {
public:
    // `drawings`: what draws the bitmaps the layers name.
    Compositor(Size client, const SystemColours& colours, const BitmapDrawings& drawings = programBitmaps());

    // Brings the image up to `layers` and returns the rectangles that
    // changed since the last call: the whole client area the first time.
    // Rectangles that lie close together come as one.
    const std::vector<Rect>& compose(std::span<const Layer> layers);
    // Draws every pixel afresh, for a front-end that lost what it showed.
    const std::vector<Rect>& recomposeAll(std::span<const Layer> layers);

    const Image& image() const { return canvas_; }
    const SystemColours& colours() const { return colours_; }

    // The pixels a layer covers: nothing while hidden; a picture's bitmap at
    // its place, cut to the control and to what it lies on.
    Rect painted(const Layer& layer);

private:
    // The pixels a transparent picture draws, row by row: runs of columns
    // [begin, end) that are not of the key colour.
    struct Run {
        int begin;
        int end;
    };
    struct KeyedRuns {
        std::vector<Run> runs;
        std::vector<std::size_t> rowStarts;  // row y's runs are runs[rowStarts[y]] up to runs[rowStarts[y + 1]]
        bool manyPerRow = false;             // some row has more than a few
        // Where no row has more than one run (a sprite, a strip of dashes
        // across its length): row y's run, empty if it has none.
        std::vector<Run> onlyRun;
    };
    const KeyedRuns& keyedRuns(Bitmap bitmap);

    // Notes that `area` changed, and merges it into the rectangles reported.
    void addChange(const Rect& area);
    // Draws `parts` of `area` from `layers`, whose painted rectangles are in
    // painted_.
    void draw(const Rect& area, std::span<const Rect> parts, std::span<const Layer> layers);
    void drawPanel(const Layer& panel, const Rect& area);
    void drawPicture(const Layer& picture, const Rect& area);

    SystemColours colours_;
    BitmapLibrary bitmaps_;
    std::array<std::unique_ptr<KeyedRuns>, BitmapCount> keyedRuns_;
    Image canvas_;
    std::vector<Layer> shown_;
    std::vector<Rect> painted_;  // what each shown layer paints
    std::vector<Rect> damage_;   // reported: the changed areas, merged where they lie close together
    std::vector<Rect> changed_;  // what each changed layer painted before and paints now
    // Kept from call to call to save allocating them again: the parts of a
    // rectangle drawn, and the layers that reach into it.
    std::vector<Rect> parts_;
    std::vector<std::size_t> reaching_;
    bool drawn_ = false;
};

}  // namespace velunor

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "controls/button.h"
#include "controls/composed_area.h"
#include "controls/form.h"
#include "controls/label.h"
#include "controls/scroll_bar.h"
#include "core/pictures/compositor.h"
#include "core/scene/control_table.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace velunor::controls {

// The Qt font nearest to what a window asks for.
QFont makeFont(const FontDescription& description);
// `font` enlarged by `factor`: its pixel (or point) size times the factor,
// rounded, so that text is drawn at that size rather than enlarged.
QFont scaledFont(const QFont& font, double factor);

// The desktop's colours for what a window leaves to the system: the client
// area is white; a panel without a colour of its own and a bevel's edges come
// from the palette.
SystemColours systemColours(const QPalette& palette = QApplication::palette());

namespace detail {
// Made before the form that shows its image.
struct CompositorHolder {
    Compositor compositor;
};
}  // namespace detail

// A window of the scene on the desktop. Its client area shows the pixels the
// core composes for the window; its windowed controls (panels, labels, scroll
// bars, buttons) are Qt widgets made from the window's table, and each
// `present` brings them, and the pixels that changed, up to the window's state.
// Pictures and timers have no widget: the compositor draws the one, and the
// session's clock runs the other.
template <class W>
class WindowView : private detail::CompositorHolder, public Form {
public:
    // `windowFont`: the font of controls that name none, if not Qt's.
    explicit WindowView(const FontDescription* windowFont = nullptr, QWidget* parent = nullptr)
        : detail::CompositorHolder{Compositor(layoutSize(W::description()), systemColours())},
          Form(compositor.image(), parent)
    {
        if (windowFont)
            client()->setFont(makeFont(*windowFont));
        windowFont_ = client()->font();
        for (const ControlDescription<W>& description : W::description())
            std::visit([&](const auto& field) { make(description, field); }, description.field);
        const Size size = layoutSize(W::description());
        setClientSize({size.width, size.height});
    }

    // Shows `window`: every windowed control's properties, and the pixels
    // that changed since the last showing.
    void present(const W& window)
    {
        // A tick moves pictures; the widgets change only with input. A scroll
        // bar is always shown as the scene has it: input the scene refused
        // (behind a modal window) may have moved it.
        for (Entry& entry : entries_)
            std::visit(
                [&](const auto& field) {
                    constexpr bool scrollBar =
                        std::is_same_v<std::remove_cvref_t<decltype(field)>, ControlField<W, velunor::ScrollBar>>;
                    if (scrollBar || !shown_ || !(field.of(window) == field.of(*shown_)))
                        showControl(entry, field.of(window));
                },
                entry.field);
        shown_ = window;
        layersOf(window, W::description(), compositor.image().size(), compositor.colours(), layers_);
        for (const Rect& area : compositor.compose(layers_))
            repaintComposed(QRect(area.left, area.top, area.width, area.height));
    }

    // The widget of a windowed control.
    ComposedArea* widget(velunor::Panel W::*field) const
    {
        return static_cast<ComposedArea*>(find(ControlField<W, velunor::Panel>(field)));
    }
    Label* widget(velunor::Label W::*field) const
    {
        return static_cast<Label*>(find(ControlField<W, velunor::Label>(field)));
    }
    ScrollBar* widget(velunor::ScrollBar W::*field) const
    {
        return static_cast<ScrollBar*>(find(ControlField<W, velunor::ScrollBar>(field)));
    }
    Button* widget(velunor::Button W::*field) const
    {
        return static_cast<Button*>(find(ControlField<W, velunor::Button>(field)));
    }

    const Compositor& composed() const { return compositor; }

    // Asks Qt to repaint `area` of the client area (at factor 1) from the
    // composed image as it is. Qt repaints a widget's area without what its
    // opaque children cover: each composed area that holds part of `area`
    // repaints that part. `present` asks this for each rectangle that changed.
    void repaintComposed(const QRect& area)
    {
        const double factor = scale();
        if (factor != 1) {
            // Smooth drawing between whole factors reaches a pixel further.
            const QRect around = area.adjusted(-1, -1, 1, 1);
            client()->update(scaledRect(around, factor));
            for (ComposedArea* panel : panels_)
                if (const QRect part = around.intersected(QRect(panel->origin(), panel->unscaledSize()));
                    !part.isEmpty())
                    panel->update(scaledRect(part, factor).translated(-panel->scaledOrigin()));
            return;
        }
        bool underOnePanel = false;
        for (ComposedArea* panel : panels_) {
            const QRect place(panel->origin(), panel->size());
            if (const QRect part = area.intersected(place); !part.isEmpty() && panel->isVisible()) {
                panel->update(part.translated(-panel->origin()));
                underOnePanel = underOnePanel || place.contains(area);
            }
        }
        // What lies wholly under a panel the client area need not be asked for.
        if (!underOnePanel)
            client()->update(area);
    }

protected:
    void scaleControls(double factor) override
    {
        client()->setFont(scaledFont(windowFont_, factor));
        for (Entry& entry : entries_) {
            if (entry.font)
                entry.widget->setFont(scaledFont(*entry.font, factor));
            if (std::holds_alternative<ControlField<W, velunor::Panel>>(entry.field))
                static_cast<ComposedArea*>(entry.widget)->setScale(factor, entry.place.size());
            place(entry);
        }
    }

private:
    using Field = typename ControlDescription<W>::Field;
    struct Entry {
        Field field;
        QWidget* widget;
        QRect place;                // at factor 1, on its parent (a label's size is its caption's)
        QPoint parentOrigin;        // its parent's top-left corner on the client area, at factor 1
        std::optional<QFont> font;  // its own font, at factor 1
    };

    // Puts the entry's widget at its place for the window's factor, where
    // the enlarged client area shows that place.
    void place(const Entry& entry) const
    {
        const double factor = scale();
        const QPoint parent(scaledCoordinate(entry.parentOrigin.x(), factor),
                            scaledCoordinate(entry.parentOrigin.y(), factor));
        const QRect placed = scaledRect(entry.place.translated(entry.parentOrigin), factor).translated(-parent);
        if (std::holds_alternative<ControlField<W, velunor::Label>>(entry.field))
            entry.widget->move(placed.topLeft());
        else
            entry.widget->setGeometry(placed);
    }

    template <class Control>
    QWidget* find(const ControlField<W, Control>& field) const
    {
        for (const Entry& entry : entries_)
            if (const auto* named = std::get_if<ControlField<W, Control>>(&entry.field); named && *named == field)
                return entry.widget;
        return nullptr;
    }

    QWidget* parentOf(const ControlDescription<W>& description) const
    {
        return description.parent ? find(ControlField<W, velunor::Panel>(description.parent)) : client();
    }

    void make(const ControlDescription<W>&, const ControlField<W, velunor::Picture>&) {}
    void make(const ControlDescription<W>&, const ControlField<W, velunor::Timer>&) {}
    void make(const ControlDescription<W>& description, const ControlField<W, velunor::Panel>& field)
    {
        auto* area = new ComposedArea(compositor.image(), parentOf(description));
        const ControlProperties& p = description.properties;
        area->setOrigin({p.left, p.top});
        area->setGeometry(p.left, p.top, p.width, p.height);
        area->setScale(1, {p.width, p.height});
        area->setFace(QColor::fromRgb(p.colour.value_or(compositor.colours().buttonFace)));
        add(description, field, area);
        panels_.push_back(area);
    }
    void make(const ControlDescription<W>& description, const ControlField<W, velunor::Label>& field)
    {
        auto* label = new Label(parentOf(description));
        const ControlProperties& p = description.properties;
        if (p.font)
            label->setFont(makeFont(*p.font));
        label->move(p.left, p.top);
        if (p.colour)
            label->setBackground(QColor::fromRgb(*p.colour));
        add(description, field, label, p.font ? std::optional<QFont>(label->font()) : std::nullopt);
    }
    void make(const ControlDescription<W>& description, const ControlField<W, velunor::ScrollBar>& field)
    {
        auto* bar = new ScrollBar(parentOf(description));
        const ControlProperties& p = description.properties;
        bar->setGeometry(p.left, p.top, p.width, p.height);
        bar->setMax(p.max);
        add(description, field, bar);
    }
    void make(const ControlDescription<W>& description, const ControlField<W, velunor::Button>& field)
    {
        auto* button = new Button(parentOf(description));
        const ControlProperties& p = description.properties;
        if (p.font)
            button->setFont(makeFont(*p.font));
        button->setGeometry(p.left, p.top, p.width, p.height);
        add(description, field, button, p.font ? std::optional<QFont>(button->font()) : std::nullopt);
    }
    template <class Control>
    void add(const ControlDescription<W>& description, const ControlField<W, Control>& field, QWidget* widget,
             std::optional<QFont> font = std::nullopt)
    {
        widget->setObjectName(QString::fromUtf8(description.properties.reportName));
        const ControlProperties& p = description.properties;
        QPoint parentOrigin;
        if (description.parent)
            if (const QWidget* parent = parentOf(description); parent && parent != client())
                parentOrigin = static_cast<const ComposedArea*>(parent)->origin();
        entries_.push_back({field, widget, QRect(p.left, p.top, p.width, p.height), parentOrigin, std::move(font)});
    }

    static void showControl(Entry&, const velunor::Picture&) {}
    static void showControl(Entry&, const velunor::Timer&) {}
    static void showControl(Entry& entry, const velunor::Panel& panel) { entry.widget->setVisible(panel.visible); }
    void showControl(Entry& entry, const velunor::Label& label)
    {
        auto* shown = static_cast<Label*>(entry.widget);
        shown->setCaption(QString::fromStdString(label.caption));
        entry.place.moveTopLeft({label.place.x, label.place.y});
        if (scale() == 1)
            shown->move(label.place.x, label.place.y);
        else
            place(entry);
        shown->setVisible(label.visible);
    }
    static void showControl(Entry& entry, const velunor::ScrollBar& bar)
    {
        auto* shown = static_cast<ScrollBar*>(entry.widget);
        shown->setPosition(bar.position);
        shown->setEnabled(bar.enabled);
        shown->setVisible(bar.visible);
    }
    static void showControl(Entry& entry, const velunor::Button& button)
    {
        auto* shown = static_cast<Button*>(entry.widget);
        shown->setCaption(QString::fromStdString(button.caption));
        shown->setEnabled(button.enabled);
        shown->setVisible(button.visible);
    }

    QFont windowFont_;  // the client area's font, at factor 1
    std::vector<Entry> entries_;
    std::vector<ComposedArea*> panels_;
    std::vector<Layer> layers_;
    std::optional<W> shown_;  // as last shown
};

}  // namespace velunor::controls

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "controls/button.h"
#include "controls/composed_area.h"
#include "controls/form.h"
#include "controls/label.h"
#include "controls/scroll_bar.h"
#include "core/compositor.h"
#include "core/controls.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

#include <optional>
#include <type_traits>
#include <span>
#include <vector>

namespace velunor::controls {

// The Qt font nearest to what a window asks for.
QFont makeFont(const FontDescription& description);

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
        : detail::CompositorHolder{Compositor(layoutSize(W::description()), systemColours())}
        , Form(compositor.image(), parent)
    {
        if (windowFont)
            client()->setFont(makeFont(*windowFont));
        for (const ControlDescription<W>& description : W::description())
            std::visit([&](auto field) { make(description, field); }, description.field);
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
        for (const Entry& entry : entries_)
            std::visit(
                [&](auto field) {
                    constexpr bool scrollBar = std::is_same_v<decltype(field), velunor::ScrollBar W::*>;
                    if (scrollBar || !shown_ || !(window.*field == *shown_.*field))
                        showControl(entry.widget, window.*field);
                },
                entry.field);
        shown_ = window;
        layersOf(window, W::description(), compositor.image().size(), compositor.colours(), layers_);
        for (const Rect& area : compositor.compose(layers_))
            repaint(QRect(area.left, area.top, area.width, area.height));
    }

    // The widget of a windowed control.
    ComposedArea* widget(velunor::Panel W::* field) const { return static_cast<ComposedArea*>(find(field)); }
    Label* widget(velunor::Label W::* field) const { return static_cast<Label*>(find(field)); }
    ScrollBar* widget(velunor::ScrollBar W::* field) const { return static_cast<ScrollBar*>(find(field)); }
    Button* widget(velunor::Button W::* field) const { return static_cast<Button*>(find(field)); }

    const Compositor& composed() const { return compositor; }

private:
    using Field = typename ControlDescription<W>::Field;
    struct Entry {
        Field field;
        QWidget* widget;
    };

    template <class Control>
    QWidget* find(Control W::* field) const
    {
        for (const Entry& entry : entries_)
            if (const auto* named = std::get_if<Control W::*>(&entry.field); named && *named == field)
                return entry.widget;
        return nullptr;
    }

    // Qt repaints a widget's area without what its opaque children cover:
    // each composed area that holds part of `area` repaints that part.
    void repaint(const QRect& area)
    {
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

    QWidget* parentOf(const ControlDescription<W>& description) const
    {
        return description.parent ? find(description.parent) : client();
    }

    void make(const ControlDescription<W>&, velunor::Picture W::*) {}
    void make(const ControlDescription<W>&, velunor::Timer W::*) {}
    void make(const ControlDescription<W>& description, velunor::Panel W::* field)
    {
        auto* area = new ComposedArea(compositor.image(), parentOf(description));
        const ControlProperties& p = description.properties;
        area->setOrigin({p.left, p.top});
        area->setGeometry(p.left, p.top, p.width, p.height);
        area->setFace(QColor::fromRgb(p.colour.value_or(compositor.colours().buttonFace)));
        add(description, field, area);
        panels_.push_back(area);
    }
    void make(const ControlDescription<W>& description, velunor::Label W::* field)
    {
        auto* label = new Label(parentOf(description));
        const ControlProperties& p = description.properties;
        if (p.font)
            label->setFont(makeFont(*p.font));
        label->move(p.left, p.top);
        if (p.colour)
            label->setBackground(QColor::fromRgb(*p.colour));
        add(description, field, label);
    }
    void make(const ControlDescription<W>& description, velunor::ScrollBar W::* field)
    {
        auto* bar = new ScrollBar(parentOf(description));
        const ControlProperties& p = description.properties;
        bar->setGeometry(p.left, p.top, p.width, p.height);
        bar->setMax(p.max);
        add(description, field, bar);
    }
    void make(const ControlDescription<W>& description, velunor::Button W::* field)
    {
        auto* button = new Button(parentOf(description));
        const ControlProperties& p = description.properties;
        if (p.font)
            button->setFont(makeFont(*p.font));
        button->setGeometry(p.left, p.top, p.width, p.height);
        add(description, field, button);
    }
    template <class Control>
    void add(const ControlDescription<W>& description, Control W::* field, QWidget* widget)
    {
        widget->setObjectName(QString::fromUtf8(description.properties.name));
        entries_.push_back({field, widget});
    }

    static void showControl(QWidget*, const velunor::Picture&) {}
    static void showControl(QWidget*, const velunor::Timer&) {}
    static void showControl(QWidget* widget, const velunor::Panel& panel)
    {
        widget->setVisible(panel.visible);
    }
    static void showControl(QWidget* widget, const velunor::Label& label)
    {
        auto* shown = static_cast<Label*>(widget);
        shown->setCaption(QString::fromStdString(label.caption));
        shown->move(label.place.x, label.place.y);
        shown->setVisible(label.visible);
    }
    static void showControl(QWidget* widget, const velunor::ScrollBar& bar)
    {
        auto* shown = static_cast<ScrollBar*>(widget);
        shown->setPosition(bar.position);
        shown->setEnabled(bar.enabled);
        shown->setVisible(bar.visible);
    }
    static void showControl(QWidget* widget, const velunor::Button& button)
    {
        auto* shown = static_cast<Button*>(widget);
        shown->setCaption(QString::fromStdString(button.caption));
        shown->setEnabled(button.enabled);
        shown->setVisible(button.visible);
    }

    std::vector<Entry> entries_;
    std::vector<ComposedArea*> panels_;
    std::vector<Layer> layers_;
    std::optional<W> shown_;  // as last shown
};

}  // namespace velunor::controls

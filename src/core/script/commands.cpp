// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/script/commands.h"

#include "core/time/tick_history.h"

#include <string>

namespace velunor::driver {

std::span<const Command> commands()
{
    using enum Parameter;
    // Built on the first call and kept for the program's life, so the returned span stays valid.
    // Each entry's parameters are listed in the order their words follow the name, with the
    // optional Count last.
    static const Command table[] = {
        {"key", {Key, Count}, Action::Key},
        {"position", {Integer}, Action::Position},
        {"tick", {Count}, Action::Tick},
        {"detail open", {}, Action::DetailOpen},
        {"detail close", {}, Action::DetailClose},
        {"detail tick", {Count}, Action::DetailTick},
        {"back", {Count}, Action::Back},
        {"jump", {}, Action::Jump},
        {"labels on", {}, Action::LabelsOn},
        {"labels off", {}, Action::LabelsOff},
        {"lang", {Parameter::Language}, Action::Language},
        {"dump", {}, Action::Dump},
        {"render main", {File}, Action::RenderMain},
        {"render detail", {File}, Action::RenderDetail},
    };
    return table;
}

std::string cannotGoBack(int ticks, int kept)
{
    // The singular is picked only when ticks is 1: (5, 2) gives "cannot go back 5 ticks: the
    // history holds 2 (the ticks since the last input, at most" followed by the capacity.
    return "cannot go back " + std::to_string(ticks) + (ticks == 1 ? " tick" : " ticks") + ": the history holds "
           + std::to_string(kept) + " (the ticks since the last input, at most "
           + std::to_string(velunor::TickHistory::Capacity) + ")";
}

std::span<const KeyName> keyNames()
{
    using velunor::ScrollKey;
    // These spellings, in this order, are the names a key argument may use.
    static constexpr KeyName names[] = {
        {"Left", ScrollKey::Left},       {"Right", ScrollKey::Right},       {"Up", ScrollKey::Up},
        {"Down", ScrollKey::Down},       {"PageUp", ScrollKey::PageUp},     {"PageDown", ScrollKey::PageDown},
        {"Home", ScrollKey::Home},       {"End", ScrollKey::End},
    };
    return names;
}

}  // namespace velunor::driver

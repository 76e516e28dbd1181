// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "driver/commands.h"

namespace velunor::driver {

std::span<const Command> commands()
{
    using enum Parameter;
    static const Command table[] = {
        {"key", {Key, Count}, Action::Key},
        {"position", {Integer}, Action::Position},
        {"tick", {Count}, Action::Tick},
        {"detail open", {}, Action::DetailOpen},
        {"detail close", {}, Action::DetailClose},
        {"detail tick", {Count}, Action::DetailTick},
        {"dump", {}, Action::Dump},
        {"render main", {File}, Action::RenderMain},
        {"render detail", {File}, Action::RenderDetail},
    };
    return table;
}

std::span<const KeyName> keyNames()
{
    using velunor::ScrollKey;
    static constexpr KeyName names[] = {
        {"Left", ScrollKey::Left},       {"Right", ScrollKey::Right},       {"Up", ScrollKey::Up},
        {"Down", ScrollKey::Down},       {"PageUp", ScrollKey::PageUp},     {"PageDown", ScrollKey::PageDown},
        {"Home", ScrollKey::Home},       {"End", ScrollKey::End},
    };
    return names;
}

}  // namespace velunor::driver

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/input/key_bindings.h"

#include <stdexcept>

namespace velunor {

// Gives two names per key: one as the key event spells it ("K" for Shift+K, the shifted letter)
// and one for showing to the user. A value outside the enum reaches the throw.
KeyNames keyNames(Key key)
{
    switch (key) {
    case Key::Left: return {"ArrowLeft", "←"};
    case Key::Right: return {"ArrowRight", "→"};
    case Key::Up: return {"ArrowUp", "↑"};
    case Key::Down: return {"ArrowDown", "↓"};
    case Key::PageUp: return {"PageUp", "Page Up"};
    case Key::PageDown: return {"PageDown", "Page Down"};
    case Key::Home: return {"Home", "Home"};
    case Key::End: return {"End", "End"};
    case Key::P: return {"p", "P"};
    case Key::Pause: return {"Pause", "Pause"};
    case Key::K: return {"k", "K"};
    case Key::FullStop: return {".", "."};
    case Key::ShiftK: return {"K", "Shift+K"};
    case Key::Comma: return {",", ","};
    case Key::I: return {"i", "I"};
    case Key::Z: return {"z", "Z"};
    case Key::F11: return {"F11", "F11"};
    case Key::Escape: return {"Escape", "Esc"};
    case Key::L: return {"l", "L"};
    case Key::G: return {"g", "G"};
    }
    throw std::invalid_argument("no such key");
}

// The first ScrollBarKeys row for this key wins; a key with no row gives nothing.
std::optional<ScrollKey> scrollKeyOf(Key key)
{
    for (const ScrollBarKey& binding : ScrollBarKeys)
        if (binding.key == key)
            return binding.scrollKey;
    return std::nullopt;
}

// The reverse lookup gives the first key bound to this scroll key and throws when none is bound.
Key keyOf(ScrollKey scrollKey)
{
    for (const ScrollBarKey& binding : ScrollBarKeys)
        if (binding.scrollKey == scrollKey)
            return binding.key;
    throw std::invalid_argument("no key for that scroll key");
}

// Scroll-bar keys are checked first. When the scroll bar does not take keys, such a key gives
// nothing, even if CommandKeys also lists it, because that search is never reached.
std::optional<Command> commandOf(Key key, bool scrollBarTakesKeys)
{
    if (const auto scrollKey = scrollKeyOf(key))
        return scrollBarTakesKeys ? std::optional(Command::pressKey(*scrollKey)) : std::nullopt;
    for (const CommandKey& binding : CommandKeys)
        if (binding.key == key)
            return binding.command;
    return std::nullopt;
}

// Matches on the action only, not on its argument, and gives the first key bound to it; it throws
// when no key is bound.
Key hintKey(Action action)
{
    for (const CommandKey& binding : CommandKeys)
        if (binding.command.action == action)
            return binding.key;
    throw std::invalid_argument("no key for that command");
}

}  // namespace velunor

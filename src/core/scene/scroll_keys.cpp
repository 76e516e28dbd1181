// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/scene/scroll_keys.h"

#include <algorithm>

namespace velunor {

int positionAfterKey(int position, int max, ScrollKey key)
{
    // Both the small and the page step are one voltage step.
    constexpr int Step = 1;
    switch (key) {
    case ScrollKey::Left:
    case ScrollKey::Up:
    case ScrollKey::PageUp: position -= Step; break;
    case ScrollKey::Right:
    case ScrollKey::Down:
    case ScrollKey::PageDown: position += Step; break;
    case ScrollKey::Home: position = 0; break;
    case ScrollKey::End: position = max; break;
    }
    return std::clamp(position, 0, max);
}

}  // namespace velunor

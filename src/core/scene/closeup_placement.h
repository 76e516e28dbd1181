// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <optional>

// Where the close-up's sprites ride on its curves: each sprite's `Top` as a
// function of its `Left`, in pieces. Outside its pieces a sprite keeps its `Top`.
namespace velunor::closeup {

enum class Sprite { PrimaryElectron, NewElectron, Hole };

std::optional<int> topOnCurve(Sprite sprite, int left);

}  // namespace velunor::closeup

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/image.h"

// The four pictures that stand for charges, drawn afresh on every call.
namespace velunor::artwork {

Image electronSprite();  // 12 x 12, orange disc with a black minus
Image holeSprite();      // 12 x 12, blue disc with a black plus
Image minusSign();       // 39 x 39, black bar on white
Image plusSign();        // 39 x 39, black cross on white

}  // namespace velunor::artwork

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QImage>

// The four pictures that stand for charges. Each function draws its picture
// once; every later call returns the same shared image.
namespace artwork {

QImage electronSprite();  // 12 x 12, orange disc with a black minus
QImage holeSprite();      // 12 x 12, blue disc with a black plus
QImage minusSign();       // 39 x 39, black bar on white
QImage plusSign();        // 39 x 39, black cross on white

}  // namespace artwork

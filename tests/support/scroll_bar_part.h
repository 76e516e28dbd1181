// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QRect>
#include <QStyle>

class QScrollBar;

namespace testing_support {

// A part of the scroll bar (its thumb, groove or an arrow button) as its
// style lays it out, which is where the mouse hits it.
QRect scrollBarPart(const QScrollBar& bar, QStyle::SubControl part);

}  // namespace testing_support

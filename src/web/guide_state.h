// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The guide's part of the page's state, as JSON.
#pragma once

#include "core/texts/texts.h"

#include <string>

namespace velunor {
class Lesson;
}

namespace velunor::web {

// The guide as the page shows it: null without it; else its stop (from 0),
// the number of stops, the stop's id and texts in the language, its
// question with each answer (its text, whether it was tried), the answer
// last chosen (from 0, -1 for none) with whether it is right and its
// feedback, and the result (right at the first try, of how many).
std::string guideState(Language language, const Lesson& lesson);

}  // namespace velunor::web

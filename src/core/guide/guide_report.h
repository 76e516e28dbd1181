// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <iosfwd>

namespace velunor {

class Lesson;

// The guide's state as the driver's `dump guide` writes it, the same in
// every language (texts by their message names), one fact a line, then
// "end":
//
//   guide off                              (or, while it runs:)
//   stop 3 of 9 reverse-6v
//   title GuideReverse6VTitle
//   watch GuideReverse6VWatch
//   question GuideReverse6VQuestion        ("question none" at a stop without)
//   answer 1 GuideReverse6VAnswer1 wrong tried
//   answer 2 GuideReverse6VAnswer2 right untried
//   chosen 1 wrong GuideReverse6VFeedback1 ("chosen none" before any answer)
//   first-try wrong                        (right, wrong, or none)
//   result 2 of 6 answered 3 finished no
//   end
void writeGuideReport(std::ostream& out, const Lesson& lesson);

}  // namespace velunor

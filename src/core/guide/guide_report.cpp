// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/guide/guide_report.h"

#include "core/guide/guide_tour.h"
#include "core/time/lesson.h"

#include <ostream>

namespace velunor {

// Only reads the walk and writes the lines shown in the header; it changes nothing in the lesson.
void writeGuideReport(std::ostream& out, const Lesson& lesson)
{
    // Without a guide the whole report is these two lines.
    if (!lesson.guide()) {
        out << "guide off\nend\n";
        return;
    }
    const GuideWalk& walk = *lesson.guide();
    const guide::Stop& stop = walk.current();
    // The index is 0-based but is printed from 1: index 2 of the nine-stop tour prints "stop 3 of
    // 9 reverse-6v".
    out << "stop " << walk.stop() + 1 << " of " << guide::stops().size() << ' ' << stop.id << '\n';
    out << "title " << messageName(stop.title) << '\n';
    out << "watch " << messageName(stop.watch) << '\n';
    if (!stop.asks) {
        out << "question none\n";
    } else {
        const GuideWalk::Answers& answers = walk.answers();
        out << "question " << messageName(stop.question.text) << '\n';
        int number = 1;
        // Lists only the answers in use, numbered from 1, and answer n is tried when bit n-1 is
        // set. For example, tried = 0b01 prints answer 1 tried and answer 2 untried.
        for (const guide::Answer& answer : stop.question.used()) {
            const bool tried = (answers.tried & (1u << (number - 1))) != 0;
            out << "answer " << number << ' ' << messageName(answer.text) << (answer.right ? " right" : " wrong")
                << (tried ? " tried" : " untried") << '\n';
            ++number;
        }
        // chosen is -1 until the first answer, and then both lines say none.
        if (answers.chosen < 0) {
            out << "chosen none\nfirst-try none\n";
        } else {
            // chosen is a 0-based index into the full answer array, printed one higher.
            const guide::Answer& chosen = stop.question.answers.at(static_cast<std::size_t>(answers.chosen));
            out << "chosen " << answers.chosen + 1 << (chosen.right ? " right " : " wrong ")
                << messageName(chosen.feedback) << '\n';
            out << "first-try " << (answers.firstTryRight ? "right" : "wrong") << '\n';
        }
    }
    // Both counts run over every stop's record, not only the current one.
    out << "result " << walk.rightAtFirstTry() << " of " << guide::questionCount() << " answered "
        << walk.questionsAnswered() << " finished " << (walk.finished() ? "yes" : "no") << '\n';
    out << "end\n";
}

}  // namespace velunor

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "web/guide_state.h"

#include "core/guide/guide_tour.h"
#include "core/time/lesson.h"
#include "web/page_description.h"

namespace velunor::web {

// Builds the object by appending to one string in a fixed key order, so the page can rely on every
// key but right, verdict and feedback being present whenever a guide exists.
std::string guideState(Language language, const Lesson& lesson)
{
    // Without a guide the whole guide state is the JSON literal null, not an empty object, so the
    // page tests for null before reading any member.
    if (!lesson.guide())
        return "null";
    const GuideWalk& walk = *lesson.guide();
    const guide::Stop& stop = walk.current();
    const auto message = [language](Message m) { return jsonString(velunor::text(language, m)); };
    // The count text shows the stop counted from 1: stop 0 of 5 stops is worded with the arguments
    // "1" and "5", while the "stop" key itself stays 0.
    std::string json =
        "{\"stop\":" + std::to_string(walk.stop()) + ",\"stops\":" + std::to_string(guide::stops().size()) +
        ",\"id\":" + jsonString(stop.id) + ",\"count\":" +
        jsonString(velunor::text(language, Message::GuideStopCount,
                                 {std::to_string(walk.stop() + 1), std::to_string(guide::stops().size())})) +
        ",\"title\":" + message(stop.title) + ",\"watch\":" + message(stop.watch) + ",\"question\":";
    if (stop.asks) {
        const GuideWalk::Answers& answers = walk.answers();
        json += message(stop.question.text) + ",\"answers\":[";
        // Answers are read up to the question's own count; tried is a bit mask, bit i marking
        // answer i, so tried == 5 marks answers 0 and 2 as tried.
        for (int i = 0; i < stop.question.count; ++i) {
            const guide::Answer& answer = stop.question.answers.at(static_cast<std::size_t>(i));
            json += std::string(i ? "," : "") + "{\"text\":" + message(answer.text) +
                    ",\"tried\":" + ((answers.tried & (1u << i)) ? "true" : "false") + '}';
        }
        // chosen is written as is, so -1 reaches the page when no answer has been picked yet.
        json += "],\"chosen\":" + std::to_string(answers.chosen);
        // Only a chosen answer adds right, verdict and feedback; with chosen == -1 these keys are
        // left out rather than set to null.
        if (answers.chosen >= 0) {
            const guide::Answer& chosen = stop.question.answers.at(static_cast<std::size_t>(answers.chosen));
            json += ",\"right\":" + std::string(chosen.right ? "true" : "false") +
                    ",\"verdict\":" + message(chosen.right ? Message::GuideRight : Message::GuideWrong) +
                    ",\"feedback\":" + message(chosen.feedback);
        }
    } else {
        // A stop without a question still gives answers and chosen, empty and -1, so the page
        // reads every stop the same way.
        json += "null,\"answers\":[],\"chosen\":-1";
    }
    // The result text is worded with the same two numbers as rightAtFirstTry and questions, e.g. 3
    // right of 4 questions.
    json +=
        ",\"rightAtFirstTry\":" + std::to_string(walk.rightAtFirstTry()) +
        ",\"questions\":" + std::to_string(guide::questionCount()) + ",\"result\":" +
        jsonString(velunor::text(language, guide::ResultMessage,
                                 {std::to_string(walk.rightAtFirstTry()), std::to_string(guide::questionCount())})) +
        ",\"finished\":" + (walk.finished() ? "true" : "false") +
        ",\"atFirst\":" + (walk.atFirst() ? "true" : "false") + ",\"atLast\":" + (walk.atLast() ? "true" : "false") +
        '}';
    return json;
}

}  // namespace velunor::web

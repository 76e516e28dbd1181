// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/input/commands.h"

#include "core/guide/guide_tour.h"

#include <array>

namespace velunor {

// Rows follow the Action numbers 0 to 22 in order. The array is static, so the returned span stays
// valid for the whole run.
std::span<const ActionName> actions()
{
    // clang-format off
    static constexpr std::array<ActionName, 23> names{{
        {Action::SetPosition, "setPosition"},
        {Action::PressKey, "pressKey"},
        {Action::OpenDetail, "openDetail"},
        {Action::CloseDetail, "closeDetail"},
        {Action::TogglePause, "pause"},
        {Action::Step, "step"},
        {Action::StepBack, "stepBack"},
        {Action::JumpToImpact, "jump"},
        {Action::SetSpeed, "setSpeed"},
        {Action::CycleSpeed, "speed"},
        {Action::ShowLabels, "showLabels"},
        {Action::ToggleLabels, "labels"},
        {Action::SetLanguage, "setLanguage"},
        {Action::FullScreen, "fullScreen"},
        {Action::LeaveFullScreen, "leaveFullScreen"},
        {Action::FireMainTimers, "tick"},
        {Action::FireDetailTimer, "detailTick"},
        {Action::GoBack, "back"},
        {Action::StartGuide, "startGuide"},
        {Action::LeaveGuide, "leaveGuide"},
        {Action::NextStop, "nextStop"},
        {Action::PreviousStop, "previousStop"},
        {Action::AnswerGuide, "answer"},
    }};
    // clang-format on
    return names;
}

// A linear search of the table; an action that has no row gives an empty view.
std::string_view actionName(Action action)
{
    for (const ActionName& entry : actions())
        if (entry.action == action)
            return entry.name;
    return {};
}

// Each bounded action checks its own range: keys up to End, speeds up to Quarter, and a language
// index below Languages.size(). GoBack needs at least 1 tick and has no upper limit. AnswerGuide
// allows up to MostAnswers whatever the stop holds, and GuideWalk::answer refuses numbers past the
// stop's count. Every other action ignores its argument and is valid only if it has a row, so a
// number outside 0 to 22 cast to Action is refused.
bool valid(const Command& command)
{
    const int argument = command.argument;
    switch (command.action) {
    case Action::PressKey: return argument >= 0 && argument <= static_cast<int>(ScrollKey::End);
    case Action::SetSpeed: return argument >= 0 && argument <= static_cast<int>(Speed::Quarter);
    case Action::SetLanguage: return argument >= 0 && argument < static_cast<int>(Languages.size());
    case Action::ShowLabels: return argument == 0 || argument == 1;
    case Action::GoBack: return argument >= 1;
    case Action::AnswerGuide: return argument >= 1 && argument <= static_cast<int>(guide::MostAnswers);
    default: return !actionName(command.action).empty();
    }
}

}  // namespace velunor

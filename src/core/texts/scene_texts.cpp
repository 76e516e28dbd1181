// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/texts/scene_texts.h"

#include "core/scene/voltage_steps.h"

#include <array>
#include <iomanip>
#include <locale>
#include <sstream>

namespace velunor {
namespace {

std::string volts(int step)
{
    // The step is not range-checked here, so a negative step gives a negative number.
    return std::to_string(VoltsPerStep * step);
}

}  // namespace

std::string voltageReadOut(Language language, int step)
{
    return text(language, Message::VoltageReadOut, {volts(step)});
}

std::string voltageValue(Language language, int step)
{
    return text(language, Message::VoltageValue, {volts(step)});
}

Message bandDiagramDescription(int step)
{
    constexpr std::array<Message, VoltageSteps> ByStep{Message::BandDiagramAt0V, Message::BandDiagramAt3V,
                                                       Message::BandDiagramAt6V, Message::BandDiagramAt9V};
    // at() throws std::out_of_range for a step outside the table rather than reading past it.
    return ByStep.at(static_cast<std::size_t>(step));
}

Message circuitDescription(int step)
{
    // Steps 1 and 2 share the reverse-bias description.
    constexpr std::array<Message, VoltageSteps> ByStep{Message::CircuitAt0V, Message::CircuitInReverseBias,
                                                       Message::CircuitInReverseBias, Message::CircuitInBreakdown};
    return ByStep.at(static_cast<std::size_t>(step));
}

std::string characteristicDescription(Language language, int step)
{
    return text(language, Message::CharacteristicDescription, {volts(step)});
}

std::string timeState(Language language, bool paused, Speed speed)
{
    // Running at normal speed gives an empty string; the separator is added only when both the
    // pause and the speed are shown.
    std::string state;
    if (paused)
        state = text(language, Message::StatePaused);
    if (speed != Speed::Normal) {
        if (!state.empty())
            state += text(language, Message::StateSeparator);
        state += text(language, speed == Speed::Half ? Message::StateHalfSpeed : Message::StateQuarterSpeed);
    }
    return state;
}

std::string shortTimeState(Language language, bool paused, Speed speed)
{
    std::string state;
    if (paused)
        state = text(language, Message::ShortStatePaused);
    if (speed != Speed::Normal) {
        // The short form joins its parts with a plain space instead of the language's separator
        // message.
        if (!state.empty())
            state += ' ';
        state += text(language, speed == Speed::Half ? Message::ShortStateHalfSpeed : Message::ShortStateQuarterSpeed);
    }
    return state;
}

Message pauseControl(bool paused)
{
    return paused ? Message::Resume : Message::Pause;
}

Message speedChoice(Speed speed)
{
    switch (speed) {
    case Speed::Normal: return Message::SpeedNormal;
    case Speed::Half: return Message::SpeedHalf;
    case Speed::Quarter: return Message::SpeedQuarter;
    }
    // Each Speed is handled in the switch above, so this line is reached only for a value outside
    // the enumerators; the same holds in speedButton and speedNamed.
    return Message::SpeedNormal;
}

Message speedButton(Speed speed)
{
    switch (speed) {
    case Speed::Normal: return Message::SpeedButtonNormal;
    case Speed::Half: return Message::SpeedButtonHalf;
    case Speed::Quarter: return Message::SpeedButtonQuarter;
    }
    return Message::SpeedButtonNormal;
}

Message speedNamed(Speed speed)
{
    switch (speed) {
    case Speed::Normal: return Message::SpeedNamedNormal;
    case Speed::Half: return Message::SpeedNamedHalf;
    case Speed::Quarter: return Message::SpeedNamedQuarter;
    }
    return Message::SpeedNamedNormal;
}

std::string keyHint(Language language, Message control, Action action)
{
    // The KeyHint message takes two arguments: the control's text, and the shown name of the key
    // that hintKey gives for the action.
    return text(language, Message::KeyHint, {text(language, control), keyNames(hintKey(action)).shown});
}

std::string decimalNumber(Language language, double number)
{
    // As %g with six digits, whatever the C locale; the separator the language's.
    std::ostringstream stream;
    // The classic locale makes the stream write '.' whatever the global locale is; only then is
    // that point swapped for the language's separator.
    stream.imbue(std::locale::classic());
    stream << std::setprecision(6) << number;
    std::string written = stream.str();
    // The default format with precision 6 writes at most one point, also in exponent form:
    // 1234567.0 gives "1.23457e+06", and its point is replaced too.
    if (const std::size_t point = written.find('.'); point != std::string::npos)
        written.replace(point, 1, text(language, Message::DecimalSeparator));
    return written;
}

}  // namespace velunor

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/input/key_bindings.h"
#include "core/texts/texts.h"
#include "core/time/playback.h"

#include <string>

// What the texts say of the scene as it stands, for both front-ends: the
// voltage read-out and the slider's value, the pictures' descriptions by
// voltage step, the state of time and the time controls' words.
namespace velunor {

// "Napětí: 9V"; "9 V".
std::string voltageReadOut(Language language, int step);
std::string voltageValue(Language language, int step);

// What a screen reader tells of the band diagram, the circuit and the
// characteristic at a voltage step.
Message bandDiagramDescription(int step);
Message circuitDescription(int step);
std::string characteristicDescription(Language language, int step);

// The state of time after a window's title: "" running at normal speed,
// else "pozastaveno", "rychlost ½×" or both, in that order.
std::string timeState(Language language, bool paused, Speed speed);
// The same for a narrow title, in signs: "" running at normal speed, else
// "‖", "½×" or both ("‖ ½×").
std::string shortTimeState(Language language, bool paused, Speed speed);
// The pause control's text: pause while running, resume while paused.
Message pauseControl(bool paused);
// The speed's menu item, and the page's speed button at that speed.
Message speedChoice(Speed speed);
Message speedButton(Speed speed);
// The speed control's name with its value, as screen readers tell it: "Rychlost: ½×".
Message speedNamed(Speed speed);
// A control's tooltip with the key of its command: "Pozastavit (P)".
std::string keyHint(Language language, Message control, Action action);

// A number as the language writes it: "1,5" in Czech.
std::string decimalNumber(Language language, double number);

}  // namespace velunor

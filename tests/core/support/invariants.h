// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

// What must hold of the scene's two windows between any two events, whatever came
// before: the scene of the current voltage step, the carriers on their bands
// and runs, the dash phase, and the detail window's close-up.
#include "core/scene/carriers.h"
#include "core/scene/scene.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

namespace robustness {

// The heights below are written out here, from the rules of the band edges
// and the close-up's curves, rather than taken from the program, so that a
// fault in the program's own formulas shows up in the checks.

// (numerator / denominator) + whole, rounded to the nearest integer, an exact
// half to the even one; in whole numbers (denominator > 0).
inline int roundedSum(int numerator, int denominator, int whole)
{
    const int total = numerator + whole * denominator;
    int quotient = total / denominator;
    int remainder = total % denominator;
    if (remainder < 0) {
        remainder += denominator;
        --quotient;
    }
    if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

// The carriers' `Top`s on the flat band edges of each step (electron on the P
// and N side, hole on the P and N side) and the drop between the two sides.
struct Edges {
    int electronP, electronN, holeP, holeN, drop;
};
// clang-format off
inline constexpr std::array<Edges, 4> EdgesOfStep{{
    {154, 182, 208, 236, 28},
    {130, 208, 184, 262, 78},
    {108, 231, 162, 285, 123},
    {84, 255, 138, 309, 171},
}};
// clang-format on

// On the ramps across the junction: electrons from 420 (P level) to 460 (N
// level), holes from 404 (P level) to 444 (N level).
inline int electronOnRamp(int left, int step)
{
    return roundedSum((left - 420) * EdgesOfStep[step].drop, 40, EdgesOfStep[step].electronP);
}
inline int holeOnRamp(int left, int step)
{
    return roundedSum((left - 444) * EdgesOfStep[step].drop, 40, EdgesOfStep[step].holeN);
}

// The close-up's curves, for the `Left`s at which each sprite has one: the
// primary and the new electron on the upper curve, the hole on the lower.
inline int upperCurveTop(int left)
{
    if (left <= 92)
        return 14;
    if (left <= 112)
        return roundedSum((left - 93) * 16, 10, 14);
    if (left <= 157)
        return roundedSum((left - 106) * 256, 53, 14);
    if (left <= 164)
        return roundedSum((left - 158) * 12, 10, 263);
    return 270;
}
inline int lowerCurveTop(int left)
{
    if (left <= 75)
        return 90;
    if (left <= 91)
        return roundedSum((left - 76) * 16, 10, 90);
    return roundedSum((left - 106) * 256, 53, 195);  // up to 157
}

inline const velunor::Picture& carrier(const velunor::MainWindow& window, int slot)
{
    return window.carrier(slot);
}

// Collects the violations found in one check; empty means all held.
class Findings {
public:
    template <class... Parts>
    void add(const Parts&... parts)
    {
        std::ostringstream line;
        (line << ... << parts);
        if (!text_.empty())
            text_ += '\n';
        text_ += line.str();
    }
    bool empty() const { return text_.empty(); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Where the six dash strips stand at dash phase p: the left-hand wire's strip
// moves down, the right-hand one up, the top wire's left, the bottom wire's right.
struct DashPlace {
    velunor::dashes::Strip strip;
    const char* name;
    bool byTop;
    int atPhaseZero;
    int perPhase;
};
// clang-format off
inline constexpr std::array<DashPlace, 6> DashPlaces{{
    {velunor::dashes::LeftWire, "on the left wire", true, 29, +2},
    {velunor::dashes::RightWire, "on the right wire", true, 44, -2},
    {velunor::dashes::TopWireLeft, "on the top wire's left", false, 27, -2},
    {velunor::dashes::TopWireRight, "on the top wire's right", false, 120, -2},
    {velunor::dashes::BottomWireLeft, "on the bottom wire's left", false, 16, +2},
    {velunor::dashes::BottomWireRight, "on the bottom wire's right", false, 103, +2},
}};
// clang-format on

// The three minority carriers of one side stand 120 px apart on a run of
// 360 px (they wrap from its end to its start), on multiples of 4.
inline void checkMinorityRun(Findings& findings, const velunor::MainWindow& window, velunor::SlotRange group, int first,
                             int last, const char* name)
{
    std::array<int, 3> lefts{};
    for (int i = 0; i < 3; ++i) {
        lefts[i] = carrier(window, group.first + i).Left();
        if (lefts[i] < first || lefts[i] > last || lefts[i] % 4 != 0)
            findings.add(name, " slot ", group.first + i, " at Left ", lefts[i], ", outside multiples of 4 in ", first,
                         "..", last);
    }
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            const int apart = ((lefts[i] - lefts[j]) % 360 + 360) % 360;
            if (apart != 120 && apart != 240)
                findings.add(name, " slots ", group.first + i, " and ", group.first + j, " at ", lefts[i], " and ",
                             lefts[j], ": not 120 px apart on their run");
        }
}

inline void checkMainWindow(Findings& findings, const velunor::MainWindow& form)
{
    const int step = form.voltageSelector.Position();
    if (step < 0 || step > 3) {
        findings.add("voltage step ", step, " outside 0..3");
        return;
    }
    const Edges& level = EdgesOfStep[step];

    // The scene of the step.
    for (int i = 0; i < 4; ++i) {
        if (form.bandDiagrams[i].Visible() != (i == step))
            findings.add("band diagram of step ", i, (i == step ? " hidden" : " shown"), " at step ", step);
        if (form.characteristicGraphs[i].Visible() != (i == step))
            findings.add("graph of step ", i, (i == step ? " hidden" : " shown"), " at step ", step);
    }
    const std::string caption = "Napětí: " + std::to_string(3 * step) + "V";
    if (form.voltageReadout.Caption() != caption)
        findings.add("read-out \"", form.voltageReadout.Caption(), "\" at step ", step);
    if (form.plusSign.Visible() != (step > 0) || form.minusSign.Visible() != (step > 0))
        findings.add("polarity signs ", form.plusSign.Visible(), "/", form.minusSign.Visible(), " at step ", step);
    if (form.driftTimer.Enabled() != (step == 1 || step == 2))
        findings.add("drift timer ", (form.driftTimer.Enabled() ? "running" : "stopped"), " at step ", step);
    if (form.avalancheTimer.Enabled() != (step == 3))
        findings.add("avalanche timer ", (form.avalancheTimer.Enabled() ? "running" : "stopped"), " at step ", step);
    if (form.detailButton.Enabled() != (step == 3))
        findings.add("\"Detail\" ", (form.detailButton.Enabled() ? "enabled" : "disabled"), " at step ", step);

    // The dash strips: shown at 9 V only, always where the dash phase puts them.
    const int phase = form.dashPhase;
    if (phase < 0 || phase > 7)
        findings.add("dash phase ", phase, " outside 0..7");
    for (const DashPlace& place : DashPlaces) {
        const velunor::Picture& strip = form.currentDashes.at(place.strip);
        if (strip.Visible() != (step == 3))
            findings.add("dash strip ", place.name, (strip.Visible() ? " shown" : " hidden"), " at step ", step);
        const int expected = place.atPhaseZero + place.perPhase * phase;
        const int actual = place.byTop ? strip.Top() : strip.Left();
        if (actual != expected)
            findings.add("dash strip ", place.name, " at ", actual, ", phase ", phase, " puts it at ", expected);
    }

    // Every carrier is shown exactly over the band window.
    for (int slot = 1; slot <= velunor::CarrierCount; ++slot) {
        const velunor::Picture& c = carrier(form, slot);
        const bool inWindow = c.Left() >= 90 && c.Left() <= 765;
        if (c.Visible() != inWindow)
            findings.add("slot ", slot, " at Left ", c.Left(), (c.Visible() ? " shown" : " hidden"));
    }

    // Carriers sit on their band edges: flat on either side, on the ramp in
    // between. A pair created in this very tick stands for one frame on the
    // 9 V valence band.
    for (int slot = velunor::PSideElectrons.first; slot <= velunor::PSideElectrons.last; ++slot)
        if (carrier(form, slot).Top() != level.electronP)
            findings.add("P-side electron slot ", slot, " at Top ", carrier(form, slot).Top(), ", level ",
                         level.electronP);
    for (int slot = velunor::NSideHoles.first; slot <= velunor::NSideHoles.last; ++slot)
        if (carrier(form, slot).Top() != level.holeN)
            findings.add("N-side hole slot ", slot, " at Top ", carrier(form, slot).Top(), ", level ", level.holeN);
    for (int slot = velunor::NSideElectrons.first; slot <= velunor::NSideElectrons.last; ++slot) {
        const int left = carrier(form, slot).Left();
        const int top = carrier(form, slot).Top();
        const int expected = left < 420 ? level.electronP : left <= 460 ? electronOnRamp(left, step) : level.electronN;
        const bool newPair = step == 3 && (left == 424 || left == 428) && top == holeOnRamp(left, 3);
        if (top != expected && !newPair)
            findings.add("N-side electron slot ", slot, " at (", left, ", ", top, "), band edge at ", expected);
    }
    for (int slot = velunor::PSideHoles.first; slot <= velunor::PSideHoles.last; ++slot) {
        const int left = carrier(form, slot).Left();
        const int top = carrier(form, slot).Top();
        const int expected = left > 444 ? level.holeN : left >= 404 ? holeOnRamp(left, step) : level.holeP;
        if (top != expected)
            findings.add("P-side hole slot ", slot, " at (", left, ", ", top, "), band edge at ", expected);
    }

    checkMinorityRun(findings, form, velunor::PSideElectrons, 60, 416, "P-side electron");
    checkMinorityRun(findings, form, velunor::NSideHoles, 448, 804, "N-side hole");
}

inline void checkDetailWindow(Findings& findings, const velunor::DetailWindow& form)
{
    const bool shown = form.shown;
    if (form.closeUpTimer.Enabled() != shown)
        findings.add("detail timer ", (form.closeUpTimer.Enabled() ? "running" : "stopped"), " with the window ",
                     (shown ? "shown" : "hidden"));

    const int primary = form.primaryElectron.Left();
    const int newElectron = form.newElectron.Left();
    const int hole = form.hole.Left();
    if (primary < 55 || primary > 190)
        findings.add("primary electron at Left ", primary, ", outside 55..190");
    if (form.closeUpWithArrow.Visible() != (primary >= 124 && primary <= 126))
        findings.add("arrow ", (form.closeUpWithArrow.Visible() ? "shown" : "hidden"), " with the primary electron at ",
                     primary);
    if (form.primaryElectron.Top() != upperCurveTop(primary))
        findings.add("primary electron at (", primary, ", ", form.primaryElectron.Top(), "), off its curve");

    if (primary >= 123 && primary <= 125) {
        // The new pair is held at its creation point.
        if (form.newElectron.pos() != velunor::Point{118, 238} || form.hole.pos() != velunor::Point{114, 232})
            findings.add("pair at (", newElectron, ", ", form.newElectron.Top(), ") and (", hole, ", ", form.hole.Top(),
                         ") while the primary electron passes ", primary);
        return;
    }
    if (newElectron < 113)
        findings.add("new electron at Left ", newElectron, ", left of the drop");
    else if (form.newElectron.Top() != upperCurveTop(newElectron))
        findings.add("new electron at (", newElectron, ", ", form.newElectron.Top(), "), off its curve");
    if (hole > 114)
        findings.add("hole at Left ", hole, ", right of the creation point");
    else if (form.hole.Top() != lowerCurveTop(hole))
        findings.add("hole at (", hole, ", ", form.hole.Top(), "), off its curve");
    if (hole == 91)
        findings.add("hole at Left 91, which it skips");
    // Once past the separation the primary electron keeps a sprite's width ahead.
    if (primary >= 146 && newElectron <= 190 && primary - newElectron < 12)
        findings.add("primary electron at ", primary, " only ", primary - newElectron, " px ahead of the new electron");
}

// The detail window's stored sprite positions are never seen: its first
// showing replaces them, so it is checked only once it has been shown.
inline Findings checkAll(const velunor::Scene& scene, bool detailEverShown)
{
    Findings findings;
    checkMainWindow(findings, scene.main);
    if (detailEverShown)
        checkDetailWindow(findings, scene.detail);
    return findings;
}

}  // namespace robustness

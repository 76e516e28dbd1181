// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/guide/glossary.h"

#include <array>

namespace velunor::glossary {
namespace {

using M = Message;

// clang-format off
constexpr std::array<Entry, 12> Entries{{
    {Term::ConductionEdge, "E_C", M::GlossaryConductionEdgeTerm, M::GlossaryConductionEdgeDefinition},
    {Term::ValenceEdge, "E_V", M::GlossaryValenceEdgeTerm, M::GlossaryValenceEdgeDefinition},
    {Term::FermiLevel, "E_F", M::GlossaryFermiLevelTerm, M::GlossaryFermiLevelDefinition},
    {Term::Electron, "electron", M::GlossaryElectronTerm, M::GlossaryElectronDefinition},
    {Term::Hole, "hole", M::GlossaryHoleTerm, M::GlossaryHoleDefinition},
    {Term::MajorityCarrier, "majority-carrier", M::GlossaryMajorityCarrierTerm, M::GlossaryMajorityCarrierDefinition},
    {Term::MinorityCarrier, "minority-carrier", M::GlossaryMinorityCarrierTerm, M::GlossaryMinorityCarrierDefinition},
    {Term::DepletionRegion, "depletion-region", M::GlossaryDepletionRegionTerm, M::GlossaryDepletionRegionDefinition},
    {Term::Drift, "drift", M::GlossaryDriftTerm, M::GlossaryDriftDefinition},
    {Term::ImpactIonisation, "impact-ionisation", M::GlossaryImpactIonisationTerm, M::GlossaryImpactIonisationDefinition},
    {Term::Avalanche, "avalanche", M::GlossaryAvalancheTerm, M::GlossaryAvalancheDefinition},
    {Term::Breakdown, "breakdown", M::GlossaryBreakdownTerm, M::GlossaryBreakdownDefinition},
}};
// clang-format on

}  // namespace

// Returns the table in the order it is written, which is also the order of the Term values from 0
// to 11. The span views a namespace-scope array, so it stays valid for the whole run.
std::span<const Entry> entries()
{
    return Entries;
}

// Indexes by the term's underlying number, so row n must hold Term n; for example, Hole is 4 and
// row 4 is the hole. A value outside 0 to 11 makes at() throw std::out_of_range.
const Entry& entry(Term term)
{
    return Entries.at(static_cast<std::size_t>(term));
}

// A linear search for an exact, case-sensitive match, so "e_f" gives nothing. The ids in the table
// are distinct, so the first match is the only one.
std::optional<Term> termOfId(std::string_view id)
{
    for (const Entry& e : Entries)
        if (e.id == id)
            return e.term;
    return std::nullopt;
}

// Covers the three band edges. The return after the switch is reached only with a value outside
// them, and then gives the Fermi level.
Term termOf(BandEdge edge)
{
    switch (edge) {
    case BandEdge::Conduction: return Term::ConductionEdge;
    case BandEdge::Fermi: return Term::FermiLevel;
    case BandEdge::Valence: return Term::ValenceEdge;
    }
    return Term::FermiLevel;
}

// The legend's current maps to Breakdown. Any message not listed here, including every other
// legend text, gives nothing.
std::optional<Term> termOf(Message shown)
{
    switch (shown) {
    case Message::LegendElectron: return Term::Electron;
    case Message::LegendHole: return Term::Hole;
    case Message::LegendCurrent: return Term::Breakdown;
    case Message::DepletionRegion: return Term::DepletionRegion;
    default: return std::nullopt;
    }
}

// The operating point names no term on purpose. The trailing return covers values outside the
// enum.
std::optional<Term> termOf(LegendSymbol symbol)
{
    switch (symbol) {
    case LegendSymbol::Electron: return Term::Electron;
    case LegendSymbol::Hole: return Term::Hole;
    case LegendSymbol::Current: return Term::Breakdown;
    case LegendSymbol::OperatingPoint: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace velunor::glossary

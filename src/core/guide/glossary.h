// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/texts/lesson_texts.h"
#include "core/texts/texts.h"

#include <optional>
#include <span>
#include <string_view>

// The glossary: the terms the captions, the screen-reader texts and the
// guide use, each with a short definition, in every language. A front-end
// lists them (entries()) or shows one where its term stands: a tooltip on a
// band label, a legend entry or the depletion region's name (termOf).
namespace velunor::glossary {

enum class Term {
    ConductionEdge,
    ValenceEdge,
    FermiLevel,
    Electron,
    Hole,
    MajorityCarrier,
    MinorityCarrier,
    DepletionRegion,
    Drift,
    ImpactIonisation,
    Avalanche,
    Breakdown,
};

struct Entry {
    Term term;
    std::string_view id;  // the same in every language: "E_F", "minority-carrier"
    Message name;         // "E_F, Fermi level"
    Message definition;   // a sentence or two
};

// Every entry, in the order a list shows them.
std::span<const Entry> entries();
const Entry& entry(Term term);
std::optional<Term> termOfId(std::string_view id);

// The term a band label names.
Term termOf(BandEdge edge);
// The term a text of the picture names, where it names one: the legend's
// electron and hole, its current (the dashes run only after the breakdown),
// the depletion region's name. Nothing for the others (the operating point).
std::optional<Term> termOf(Message shown);
std::optional<Term> termOf(LegendSymbol symbol);

}  // namespace velunor::glossary

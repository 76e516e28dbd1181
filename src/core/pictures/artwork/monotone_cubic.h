// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <cstddef>
#include <vector>

namespace velunor::artwork {

// How the slopes at the first and the last knot are chosen.
enum class EndSlopes {
    Level,     // zero: the curve arrives at and leaves its end knots level
    OneSided,  // from the end's two segments, kept within the monotone range
};

// A smooth curve v(t) through knots (t[i], v[i]), t rising: monotone cubic
// Hermite interpolation with Fritsch-Butland slopes. It never overshoots its
// knots, so a level stretch stays level and a falling one keeps falling.
class MonotoneCubic {
public:
    MonotoneCubic(std::vector<double> t, std::vector<double> v, EndSlopes ends);

    std::size_t size() const { return t_.size(); }
    double knotT(std::size_t i) const { return t_[i]; }
    double firstT() const { return t_.front(); }
    double lastT() const { return t_.back(); }
    double firstValue() const { return v_.front(); }
    double lastValue() const { return v_.back(); }

    // The curve at fraction s (0..1) of segment i, from knot i to knot i + 1.
    double at(std::size_t segment, double s) const;

    // The curve at t, level before the first knot and after the last.
    // `segment` is where the search for t's segment starts: 0, or the segment
    // that a call for a smaller t ended on.
    double at(double t, std::size_t& segment) const;

private:
    std::vector<double> t_;
    std::vector<double> v_;
    std::vector<double> slopes_;
};

}  // namespace velunor::artwork

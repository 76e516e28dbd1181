// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/pictures/artwork/monotone_cubic.h"

#include <cmath>
#include <utility>

namespace velunor::artwork {
namespace {

// A one-sided three-point slope at an end, from the end's segment (length h0,
// slope d0) and the next one (h1, d1): no steeper than three times d0, and
// zero where it would point against d0.
double oneSidedSlope(double h0, double h1, double d0, double d1)
{
    double s = ((2 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
    if (s * d0 <= 0)
        s = 0;
    else if (d0 * d1 <= 0 && std::abs(s) > std::abs(3 * d0))
        s = 3 * d0;
    return s;
}

}  // namespace

MonotoneCubic::MonotoneCubic(std::vector<double> t, std::vector<double> v, EndSlopes ends)
    : t_(std::move(t)), v_(std::move(v)), slopes_(t_.size(), 0.0)
{
    const std::size_t n = t_.size();
    std::vector<double> h(n - 1), d(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        h[i] = t_[i + 1] - t_[i];
        d[i] = (v_[i + 1] - v_[i]) / h[i];
    }
    // Inside: a weighted harmonic mean of the neighbouring segments' slopes,
    // zero at a peak, a trough or beside a level segment.
    for (std::size_t k = 1; k + 1 < n; ++k)
        if (d[k - 1] * d[k] > 0.0)
            slopes_[k] =
                3.0 * (h[k - 1] + h[k]) / ((2.0 * h[k] + h[k - 1]) / d[k - 1] + (h[k] + 2.0 * h[k - 1]) / d[k]);

    if (ends == EndSlopes::Level)
        return;
    if (n == 2) {
        slopes_[0] = slopes_[1] = d[0];
    } else {
        slopes_[0] = oneSidedSlope(h[0], h[1], d[0], d[1]);
        slopes_[n - 1] = oneSidedSlope(h[n - 2], h[n - 3], d[n - 2], d[n - 3]);
    }
}

double MonotoneCubic::at(std::size_t segment, double s) const
{
    const double h = t_[segment + 1] - t_[segment];
    const double s2 = s * s;
    const double s3 = s2 * s;
    return (2.0 * s3 - 3.0 * s2 + 1.0) * v_[segment] + (s3 - 2.0 * s2 + s) * h * slopes_[segment] +
           (-2.0 * s3 + 3.0 * s2) * v_[segment + 1] + (s3 - s2) * h * slopes_[segment + 1];
}

double MonotoneCubic::at(double t, std::size_t& segment) const
{
    if (t <= t_.front())
        return v_.front();
    if (t >= t_.back())
        return v_.back();
    while (t_[segment + 1] < t)
        ++segment;
    return at(segment, (t - t_[segment]) / (t_[segment + 1] - t_[segment]));
}

}  // namespace velunor::artwork

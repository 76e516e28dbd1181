// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "app/display_scaling.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QGuiApplication>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

// Every picture is pixel art laid out on a 96-dpi grid. On a dense screen or a
// projector the whole window is enlarged by one whole factor, so that each
// picture pixel becomes a sharp square block and every control still meets
// its neighbours exactly. A fractional desktop scale (150 %, say) would smear
// the pictures or leave seams between the controls; it is rounded to the
// nearest whole factor instead (1.5 to 2, 1.25 to 1), and never below 1.
//
// Qt rounds the factor it derives from the screen's density by the policy set
// here. Factors given in the environment (QT_SCALE_FACTOR, and
// QT_SCREEN_SCALE_FACTORS, which some desktops set for their scale setting)
// reach Qt unrounded, so they are rounded here before Qt reads them. Whoever
// sets QT_SCALE_FACTOR_ROUNDING_POLICY has chosen otherwise, and Qt follows
// that choice for every factor.
namespace velunor {
namespace {

QByteArray wholeFactor(const QByteArray& factor)
{
    bool ok = false;
    const double value = factor.trimmed().toDouble(&ok);
    if (!ok || !(value > 0))
        return factor;  // not a factor Qt would use either
    return QByteArray::number(std::max(1L, std::lround(value)));
}

// "1.5", "1.5;1" or "DP-1=1.5;HDMI-1=1": each factor rounded, names kept.
QByteArray wholeScreenFactors(const QByteArray& factors)
{
    QByteArrayList entries = factors.split(';');
    for (QByteArray& entry : entries) {
        const qsizetype equals = entry.lastIndexOf('=');
        if (equals >= 0)
            entry = entry.left(equals + 1) + wholeFactor(entry.mid(equals + 1));
        else if (!entry.trimmed().isEmpty())
            entry = wholeFactor(entry);
    }
    return entries.join(';');
}

void roundEnvironmentFactor(const char* name, QByteArray (*round)(const QByteArray&))
{
    if (!qEnvironmentVariableIsSet(name))
        return;
    const QByteArray given = qgetenv(name);
    const QByteArray rounded = round(given);
    if (rounded != given)
        qputenv(name, rounded);
}

}  // namespace

void configureDisplayScaling()
{
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR_ROUNDING_POLICY"))
        return;
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    roundEnvironmentFactor("QT_SCALE_FACTOR", wholeFactor);
    roundEnvironmentFactor("QT_SCREEN_SCALE_FACTORS", wholeScreenFactors);
}

}  // namespace velunor

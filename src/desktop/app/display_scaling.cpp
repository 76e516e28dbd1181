// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "app/display_scaling.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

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
//
// Qt takes the factors as they come: 0, a negative number, NaN or infinity
// leave no window to see or crash the program, and a huge factor takes
// gigabytes for the window's backing store. Such factors are replaced by 1
// before Qt reads them, and the factor Qt applied is limited once the screen
// is known (limitDisplayScaling). Where the rounding is off, a factor can also
// be a tiny positive number (1e-300 leaves no window, 0.001 one pixel); every
// factor below 1, which would drop pixels of the pictures, is replaced by 1.
// A factor beyond 100 (1e308, say) is taken as 100 before Qt reads it: Qt
// cannot work with factors that large (they overflow to nonsense), and 100,
// like any factor above LargestScaleFactor, is capped with a warning once
// the screen is known.
namespace velunor {
namespace {

// The largest factor handed on to Qt.
constexpr double MostGivenFactor = 100;

void warn(const QByteArray& text)
{
    std::fprintf(stderr, "velunor: %s\n", text.constData());
}

std::optional<double> validFactor(const QByteArray& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || !(value > 0))
        return std::nullopt;
    return std::min(value, MostGivenFactor);
}

QByteArray wholeFactor(double factor)
{
    return QByteArray::number(std::max(1L, std::lround(factor)));
}

QByteArray quoted(const QByteArray& text)
{
    return "'" + text + "'";
}

void checkScaleFactor(bool round)
{
    const QByteArray given = qgetenv("QT_SCALE_FACTOR");
    if (given.isEmpty())
        return;
    const std::optional<double> factor = validFactor(given);
    if (!factor) {
        warn("QT_SCALE_FACTOR=" + quoted(given) + " is not a valid scale factor; using 1");
        qputenv("QT_SCALE_FACTOR", "1");
    } else if (round || *factor == MostGivenFactor) {
        qputenv("QT_SCALE_FACTOR", wholeFactor(*factor));
    }
}

// "1.5", "1.5;1" or "DP-1=1.5;HDMI-1=1": each factor checked and, where asked,
// rounded; names and order kept, an invalid factor becomes 1.
void checkScreenScaleFactors(bool round)
{
    const QByteArray given = qgetenv("QT_SCREEN_SCALE_FACTORS");
    if (given.isEmpty())
        return;
    QByteArrayList entries = given.split(';');
    QByteArrayList invalid;
    for (QByteArray& entry : entries) {
        if (entry.trimmed().isEmpty())
            continue;
        const qsizetype equals = entry.lastIndexOf('=');
        const QByteArray name = equals >= 0 ? entry.left(equals + 1) : QByteArray();
        const std::optional<double> factor = validFactor(entry.mid(equals + 1));
        if (!factor) {
            invalid.append(quoted(entry));
            entry = name + "1";
        } else if (round || *factor == MostGivenFactor) {
            entry = name + wholeFactor(*factor);
        }
    }
    if (!invalid.isEmpty())
        warn("QT_SCREEN_SCALE_FACTORS: " + invalid.join(", ") +
             (invalid.size() == 1 ? " is not a valid scale factor" : " are not valid scale factors") +
             "; using 1 there");
    const QByteArray checked = entries.join(';');
    if (checked != given)
        qputenv("QT_SCREEN_SCALE_FACTORS", checked);
}

// The screen density Qt derives a factor from (96 dpi is factor 1).
void checkFontDpi()
{
    const QByteArray given = qgetenv("QT_FONT_DPI");
    if (given.isEmpty())
        return;
    bool ok = false;
    const int dpi = given.trimmed().toInt(&ok);
    if (ok && dpi > 0)
        return;
    warn("QT_FONT_DPI=" + quoted(given) + " is not a valid screen density; ignoring it");
    qunsetenv("QT_FONT_DPI");
}

// A desktop's frame around the client area, in screen pixels: borders and a
// title bar. Desktops that scale their frames do so on dense screens, where
// the window has room to spare. The real frame is known once the window is
// shown (keepFrameOnScreen).
constexpr QSize FrameAllowance{16, 48};

// Moves the window it watches into its screen's available area when it is
// first exposed, the frame then being known, and goes.
class FrameKeeper : public QObject {
public:
    explicit FrameKeeper(QWidget& window) : QObject(&window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            moveInside();
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    void moveInside()
    {
        const QScreen* screen = window_.screen();
        if (!screen || window_.isFullScreen() || window_.isMaximized())
            return;
        const QRect available = screen->availableGeometry();
        const QRect frame = window_.frameGeometry();
        if (available.contains(frame))
            return;
        // Where the frame is larger than the area, its top-left corner (the
        // title bar) stays on the screen.
        const auto inside = [](int start, int length, int areaStart, int areaLength) {
            return std::max(areaStart, std::min(start, areaStart + areaLength - length));
        };
        window_.move(inside(frame.x(), frame.width(), available.x(), available.width()),
                     inside(frame.y(), frame.height(), available.y(), available.height()));
    }

    QWidget& window_;
};

bool fits(QSize clientSize, qreal factor, QSize available)
{
    return clientSize.width() * factor + FrameAllowance.width() <= available.width() &&
           clientSize.height() * factor + FrameAllowance.height() <= available.height();
}

}  // namespace

void configureDisplayScaling()
{
    const bool round = !qEnvironmentVariableIsSet("QT_SCALE_FACTOR_ROUNDING_POLICY");
    if (round)
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    checkScaleFactor(round);
    checkScreenScaleFactors(round);
    checkFontDpi();
}

std::optional<ScaleFallback> limitDisplayScaling(QSize clientSize)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    const qreal applied = screen->devicePixelRatio();
    const QByteArray given = QByteArray::number(applied, 'g', 6);
    int factor = 1;
    if (applied < 1) {
        warn("scale factor " + given + " is below 1, too small for the window's pictures; using 1");
    } else {
        // The available area in screen pixels.
        const QSize available = screen->availableGeometry().size() * applied;
        if (applied == 1 || (applied <= LargestScaleFactor && fits(clientSize, applied, available)))
            return std::nullopt;
        while (factor < LargestScaleFactor && fits(clientSize, factor + 1, available))
            ++factor;
        if (applied > LargestScaleFactor && factor == LargestScaleFactor)
            warn("scale factor " + given + " is above " + QByteArray::number(LargestScaleFactor) +
                 ", the largest; using " + QByteArray::number(factor));
        else
            warn("scale factor " + given + " leaves the window no room on the screen; using " +
                 QByteArray::number(factor));
    }

    // One whole factor for every screen, whatever the density: the factors of
    // the environment and of the screen's density give way to it.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_FONT_DPI");
    return ScaleFallback{applied, factor};
}

void keepFrameOnScreen(QWidget& window)
{
    if (QWindow* handle = window.windowHandle())
        handle->installEventFilter(new FrameKeeper(window));
}

}  // namespace velunor

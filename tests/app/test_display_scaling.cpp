// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// On a dense screen the windows are enlarged by one whole factor: every pixel
// of every picture, wherever its control stands, becomes a sharp square block,
// with no blur and no seams where controls meet. A fractional desktop scale
// becomes the nearest whole factor.
//
// Each case runs this executable again in a child process with the scale set
// in its environment; the child starts as the program does, paints both
// windows in a fixed state and saves what its backing store holds. The parent paints the same state at
// factor 1 and compares the two block by block. The desktop-styled controls
// and the text (scroll bar, button, read-out, "P" and "N") are left out: how
// the desktop draws them at another density is its own affair.
//
// A factor that is no positive finite number runs at 1, and a factor that
// leaves the main window no room on the screen, or is above 8, runs at the
// largest whole factor that fits: each with one warning line. So does a
// factor below 1, which is possible where the rounding is turned off.
#include <gtest/gtest.h>

#include "app/display_scaling.h"
#include "app/session.h"
#include "app/startup.h"
#include "detail_window/detail_window.h"
#include "main_window/main_window.h"
#include "support/qimage_pixels.h"

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using testing_support::onScreen;

constexpr char OutputVariable[] = "VELUNOR_TEST_SCALED_GRAB_TO";

struct Grabs {
    QImage main;
    QImage detail;
    std::vector<QRect> mainText;  // client rectangles left out of the comparison
};

// Both windows in a fixed state: the main window at 9 V after a few avalanche
// ticks (signs, sprites, dashes and the 9 V graph shown), the detail window
// with its arrow flashing. Every tick is painted before the next, so partial
// repaints of moving sprites are part of the picture.
Grabs paintFixedScene()
{
    // On a clock that only the test moves.
    velunor::desktop::Session session(std::make_unique<velunor::controls::HandTurnedTime>());
    velunor::desktop::MainWindowView& main = session.mainWindow();
    velunor::desktop::DetailWindowView& detail = session.detailWindow();

    main.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.voltageSelector->setPosition(3);
    for (int tick = 0; tick < 5; ++tick) {
        session.apply({velunor::Action::FireMainTimers});
        QCoreApplication::processEvents();
    }

    session.apply({velunor::Action::OpenDetail});
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&detail));
    while (!session.scene().detail.closeUpWithArrow.Visible()) {
        session.apply({velunor::Action::FireDetailTimer});
        QCoreApplication::processEvents();
    }

    Grabs grabs{onScreen(main), onScreen(detail), {}};
    for (QWidget* text : std::initializer_list<QWidget*>{main.voltageReadout, main.voltageSelector, main.detailButton,
                                                         main.letterP, main.letterN}) {
        const QRect place(text->mapTo(main.client(), QPoint(0, 0)), text->size());
        grabs.mainText.push_back(place.adjusted(-3, -3, 3, 3));
    }
    detail.hide();
    main.hide();
    return grabs;
}

struct Comparison {
    int differing = 0;
    QString first;
};

// Every pixel of `base` outside `skip` must be a factor x factor block of the
// same colour in `scaled`.
Comparison compareBlocks(const QImage& base, const QImage& scaled, int factor, const std::vector<QRect>& skip)
{
    Comparison result;
    for (int y = 0; y < base.height(); ++y)
        for (int x = 0; x < base.width(); ++x) {
            if (std::any_of(skip.begin(), skip.end(), [&](const QRect& r) { return r.contains(x, y); }))
                continue;
            const QRgb expected = testing_support::rgb(base, x, y);
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb found = testing_support::rgb(scaled, x * factor + dx, y * factor + dy);
                    if (found == expected)
                        continue;
                    if (result.differing++ == 0)
                        result.first = QStringLiteral("pixel (%1, %2) is %3 at (%4, %5) of its block, expected %6")
                                           .arg(x)
                                           .arg(y)
                                           .arg(QString::fromStdString(testing_support::describe(found)))
                                           .arg(dx)
                                           .arg(dy)
                                           .arg(QString::fromStdString(testing_support::describe(expected)));
                }
        }
    return result;
}

// The desktop: a screen of some size and density (96 dpi is 100 %) and
// perhaps a scale factor in the environment.
struct ScaleCase {
    const char* desktop;
    int screenDpi;
    const char* variable;  // nullptr: none
    const char* value;
    int factor;                     // the whole factor expected
    const char* warning = nullptr;  // a part of the one warning line expected
    QSize screen{3840, 2160};
    const char* roundingPolicy = nullptr;  // QT_SCALE_FACTOR_ROUNDING_POLICY, nullptr: unset
};

constexpr char Invalid[] = "is not a valid";
constexpr char NoRoom[] = "leaves the window no room";
constexpr char BelowOne[] = "is below 1";
constexpr QSize Screen4K{3840, 2160};
constexpr QSize Screen8K{7680, 4320};

// clang-format off
const ScaleCase Cases[] = {
    {"QT_SCALE_FACTOR=2", 96, "QT_SCALE_FACTOR", "2", 2},
    {"QT_SCALE_FACTOR=3", 96, "QT_SCALE_FACTOR", "3", 3},
    {"QT_SCALE_FACTOR=1.5 rounds to 2", 96, "QT_SCALE_FACTOR", "1.5", 2},
    {"QT_SCREEN_SCALE_FACTORS=1.25 rounds to 1", 96, "QT_SCREEN_SCALE_FACTORS", "1.25", 1},
    {"QT_SCREEN_SCALE_FACTORS=Projector=2.6 rounds to 3", 96, "QT_SCREEN_SCALE_FACTORS", "Projector=2.6", 3},
    {"a 144-dpi screen (150 %) rounds to 2", 144, nullptr, nullptr, 2},
    {"a 120-dpi screen (125 %) rounds to 1", 120, nullptr, nullptr, 1},
    // Invalid factors: a crash, no window at all, or a window of one pixel.
    {"QT_SCALE_FACTOR=-1 runs at 1", 96, "QT_SCALE_FACTOR", "-1", 1, Invalid},
    {"QT_SCALE_FACTOR=-0.5 runs at 1", 96, "QT_SCALE_FACTOR", "-0.5", 1, Invalid},
    {"QT_SCALE_FACTOR=0 runs at 1", 96, "QT_SCALE_FACTOR", "0", 1, Invalid},
    {"QT_SCALE_FACTOR=nan runs at 1", 96, "QT_SCALE_FACTOR", "nan", 1, Invalid},
    {"QT_SCALE_FACTOR=-inf runs at 1", 96, "QT_SCALE_FACTOR", "-inf", 1, Invalid},
    {"QT_SCREEN_SCALE_FACTORS=Projector=inf runs at 1", 96, "QT_SCREEN_SCALE_FACTORS", "Projector=inf", 1, Invalid},
    {"QT_SCREEN_SCALE_FACTORS=0 runs at 1", 96, "QT_SCREEN_SCALE_FACTORS", "0", 1, Invalid},
    {"QT_FONT_DPI=-96 runs at 1", 96, "QT_FONT_DPI", "-96", 1, Invalid},
    // Too large: 4 x (816 x 498) is the most a 3840 x 2160 screen holds with a frame.
    {"QT_SCALE_FACTOR=5 on 3840 x 2160 runs at 4", 96, "QT_SCALE_FACTOR", "5", 4, NoRoom},
    {"QT_SCALE_FACTOR=37 on 3840 x 2160 runs at 4", 96, "QT_SCALE_FACTOR", "37", 4, NoRoom},
    {"QT_SCREEN_SCALE_FACTORS=37 on 3840 x 2160 runs at 4", 96, "QT_SCREEN_SCALE_FACTORS", "37", 4, NoRoom},
    {"QT_FONT_DPI=3600 on 3840 x 2160 runs at 4", 96, "QT_FONT_DPI", "3600", 4, NoRoom},
    {"a 384-dpi screen with QT_SCALE_FACTOR=2 runs at 4", 384, "QT_SCALE_FACTOR", "2", 4, NoRoom},
    {"QT_SCALE_FACTOR=9 on 7680 x 4320 runs at 8, the largest", 96, "QT_SCALE_FACTOR", "9", 8, "above 8", Screen8K},
    // However large, a finite factor is too large, as 100 is; an infinite
    // one (1e309 is) is invalid.
    {"QT_SCALE_FACTOR=100 on 3840 x 2160 runs at 4", 96, "QT_SCALE_FACTOR", "100", 4, NoRoom},
    {"QT_SCALE_FACTOR=1e308 on 3840 x 2160 runs at 4", 96, "QT_SCALE_FACTOR", "1e308", 4, NoRoom},
    {"QT_SCALE_FACTOR=1e19 on 3840 x 2160 runs at 4", 96, "QT_SCALE_FACTOR", "1e19", 4, NoRoom},
    {"QT_SCALE_FACTOR=1e308 on 7680 x 4320 runs at 8, the largest", 96, "QT_SCALE_FACTOR", "1e308", 8, "above 8",
     Screen8K},
    {"QT_SCREEN_SCALE_FACTORS=Projector=1e308 on 3840 x 2160 runs at 4", 96, "QT_SCREEN_SCALE_FACTORS",
     "Projector=1e308", 4, NoRoom},
    {"QT_SCALE_FACTOR=inf runs at 1", 96, "QT_SCALE_FACTOR", "inf", 1, Invalid},
    {"QT_SCALE_FACTOR=1e309 runs at 1", 96, "QT_SCALE_FACTOR", "1e309", 1, Invalid},
    // The frame counts: 1632 x 996 fits these areas, but not with the
    // frame's 16 x 48 around it (a taskbar takes 50 of 1080; a narrow screen).
    {"QT_SCALE_FACTOR=2 on 1920 x 1030 runs at 1, the frame's height counted", 96, "QT_SCALE_FACTOR", "2", 1, NoRoom,
     QSize{1920, 1030}},
    {"QT_SCALE_FACTOR=2 on 1640 x 1100 runs at 1, the frame's width counted", 96, "QT_SCALE_FACTOR", "2", 1, NoRoom,
     QSize{1640, 1100}},
    {"QT_SCALE_FACTOR=2 on 1648 x 1044 fits with the frame exactly", 96, "QT_SCALE_FACTOR", "2", 2, nullptr,
     QSize{1648, 1044}},
    // Without rounding: whole factors as before, and tiny ones (no window at
    // all, or a window of one pixel) run at 1.
    {"PassThrough QT_SCALE_FACTOR=2", 96, "QT_SCALE_FACTOR", "2", 2, nullptr, Screen4K, "PassThrough"},
    {"PassThrough QT_SCALE_FACTOR=5 on 3840 x 2160 runs at 4", 96, "QT_SCALE_FACTOR", "5", 4, NoRoom, Screen4K,
     "PassThrough"},
    {"PassThrough QT_SCALE_FACTOR=1e308 on 3840 x 2160 runs at 4", 96, "QT_SCALE_FACTOR", "1e308", 4, NoRoom, Screen4K,
     "PassThrough"},
    {"PassThrough QT_SCALE_FACTOR=1e-300 runs at 1", 96, "QT_SCALE_FACTOR", "1e-300", 1, BelowOne, Screen4K,
     "PassThrough"},
    {"PassThrough QT_SCALE_FACTOR=0.001 runs at 1", 96, "QT_SCALE_FACTOR", "0.001", 1, BelowOne, Screen4K,
     "PassThrough"},
    {"PassThrough QT_SCALE_FACTOR=0.75 runs at 1", 96, "QT_SCALE_FACTOR", "0.75", 1, BelowOne, Screen4K,
     "PassThrough"},
    {"PassThrough QT_SCREEN_SCALE_FACTORS=1e-300 runs at 1", 96, "QT_SCREEN_SCALE_FACTORS", "1e-300", 1, BelowOne,
     Screen4K, "PassThrough"},
};
// clang-format on

// Qt's offscreen platform with one screen, named "Projector", of that size and density.
QString offscreenAt(const QTemporaryDir& folder, QSize screen, int dpi)
{
    const QString path = folder.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"screens": [{"name": "Projector", "x": 0, "y": 0, "width": %1, "height": %2,
                                 "logicalDpi": %3, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(screen.width())
                   .arg(screen.height())
                   .arg(dpi)
                   .toUtf8());
    return QStringLiteral("offscreen:configfile=") + path;
}

// Runs this executable in a child process on that desktop; the warning lines
// it writes go to `warnings`.
Grabs paintScaled(const ScaleCase& scale, const QTemporaryDir& folder, QStringList& warnings)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_SCALE_FACTOR_ROUNDING_POLICY",
                                 "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"})
        environment.remove(QString::fromLatin1(variable));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), offscreenAt(folder, scale.screen, scale.screenDpi));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    if (scale.variable)
        environment.insert(QString::fromLatin1(scale.variable), QString::fromLatin1(scale.value));
    if (scale.roundingPolicy)
        environment.insert(QStringLiteral("QT_SCALE_FACTOR_ROUNDING_POLICY"),
                           QString::fromLatin1(scale.roundingPolicy));
    const QString output = folder.filePath(QStringLiteral("scaled"));
    environment.insert(QString::fromLatin1(OutputVariable), output);

    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    EXPECT_TRUE(child.waitForFinished(120000));
    const QString errors = QString::fromUtf8(child.readAllStandardError());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << errors.toStdString();
    warnings = errors.split(u'\n', Qt::SkipEmptyParts);
    return {QImage(output + "-main.png").convertToFormat(QImage::Format_RGB32),
            QImage(output + "-detail.png").convertToFormat(QImage::Format_RGB32),
            {}};
}

void PrintTo(const ScaleCase& scale, std::ostream* out)
{
    *out << scale.desktop;
}

class DisplayScaling : public testing::TestWithParam<ScaleCase> {};

TEST_P(DisplayScaling, PicturesScaleByOneWholeFactorInSharpBlocks)
{
    const Grabs base = paintFixedScene();
    ASSERT_GE(base.main.width(), 816);
    ASSERT_GE(base.main.height(), 498);

    const ScaleCase& scale = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList warnings;
    const Grabs scaled = paintScaled(scale, folder, warnings);
    if (scale.warning) {
        EXPECT_EQ(warnings.size(), 1) << warnings.join(u'\n').toStdString();
        EXPECT_TRUE(!warnings.isEmpty() && warnings.front().startsWith(u"velunor: ") &&
                    warnings.front().contains(QString::fromUtf8(scale.warning)))
            << warnings.join(u'\n').toStdString();
    } else {
        EXPECT_EQ(warnings, QStringList()) << warnings.join(u'\n').toStdString();
    }
    ASSERT_EQ(scaled.main.size(), base.main.size() * scale.factor);
    ASSERT_EQ(scaled.detail.size(), base.detail.size() * scale.factor);

    const Comparison main = compareBlocks(base.main, scaled.main, scale.factor, base.mainText);
    EXPECT_EQ(main.differing, 0) << "main window: " << main.first.toStdString();
    const Comparison detail = compareBlocks(base.detail, scaled.detail, scale.factor, {});
    EXPECT_EQ(detail.differing, 0) << "detail window: " << detail.first.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Desktops, DisplayScaling, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<ScaleCase>& info) {
                             std::string name;
                             for (const char c : std::string_view(info.param.desktop))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// The child: start as the program does, paint, save.
int paintAndSave(int& argc, char** argv, const QString& output)
{
    const auto application = velunor::startScaledApplication(argc, argv, "velunor");
    const Grabs grabs = paintFixedScene();
    return grabs.main.save(output + "-main.png") && grabs.detail.save(output + "-detail.png") ? 0 : 1;
}

}  // namespace

// This executable brings its own entry point: the child must start the way
// the program starts, which the shared test entry point does not.
int main(int argc, char** argv)
{
    if (const QString output = qEnvironmentVariable(OutputVariable); !output.isEmpty())
        return paintAndSave(argc, argv, output);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    velunor::configureDisplayScaling();
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

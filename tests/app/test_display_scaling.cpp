// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// On a dense screen the windows are enlarged by one whole factor: every pixel
// of every picture, wherever its control stands, becomes a sharp square block,
// with no blur and no seams where controls meet. A fractional desktop scale
// becomes the nearest whole factor.
//
// Each case runs this executable again in a child process with the scale set
// in its environment; the child paints both windows in a fixed state and
// saves what its backing store holds. The parent paints the same state at
// factor 1 and compares the two block by block. The desktop-styled controls
// and the text (scroll bar, button, read-out, "P" and "N") are left out: how
// the desktop draws them at another density is its own affair.
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/display_scaling.h"
#include "detail_window/detail_window.h"
#include "main_window/main_window.h"
#include "support/pixels.h"

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

using testing_support::onScreen;

// Like the program, this executable chooses its display scaling before the
// application object exists.
const bool scalingChosen = [] {
    velunor::configureDisplayScaling();
    return true;
}();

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
    FlowPhase = 0;
    velunor::Windows windows = velunor::createWindows();
    TForm1& main = *windows.form1;
    TForm2& detail = *windows.form2;

    main.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.ScrollBar1->setPosition(3);
    main.Timer3->setEnabled(false);
    for (int tick = 0; tick < 5; ++tick) {
        main.Timer3->fire();
        QCoreApplication::processEvents();
    }

    detail.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&detail));
    detail.Timer1->setEnabled(false);
    while (!detail.Image3->Visible()) {
        detail.Timer1->fire();
        QCoreApplication::processEvents();
    }

    Grabs grabs{onScreen(main), onScreen(detail), {}};
    for (QWidget* text : std::initializer_list<QWidget*>{main.Label1, main.ScrollBar1, main.Button1, main.Label2,
                                                         main.Label3}) {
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

// The desktop: a screen of some density (96 dpi is 100 %) and perhaps a
// scale factor in the environment.
struct ScaleCase {
    const char* desktop;
    int screenDpi;
    const char* variable;  // nullptr: none
    const char* value;
    int factor;  // the whole factor expected
};

const ScaleCase Cases[] = {
    {"QT_SCALE_FACTOR=2", 96, "QT_SCALE_FACTOR", "2", 2},
    {"QT_SCALE_FACTOR=3", 96, "QT_SCALE_FACTOR", "3", 3},
    {"QT_SCALE_FACTOR=1.5 rounds to 2", 96, "QT_SCALE_FACTOR", "1.5", 2},
    {"QT_SCREEN_SCALE_FACTORS=1.25 rounds to 1", 96, "QT_SCREEN_SCALE_FACTORS", "1.25", 1},
    {"QT_SCREEN_SCALE_FACTORS=Projector=2.6 rounds to 3", 96, "QT_SCREEN_SCALE_FACTORS", "Projector=2.6", 3},
    {"a 144-dpi screen (150 %) rounds to 2", 144, nullptr, nullptr, 2},
    {"a 120-dpi screen (125 %) rounds to 1", 120, nullptr, nullptr, 1},
};

// Qt's offscreen platform with one screen, named "Projector", of that density.
QString offscreenAt(const QTemporaryDir& folder, int dpi)
{
    const QString path = folder.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"screens": [{"name": "Projector", "x": 0, "y": 0, "width": 3840, "height": 2160,
                                 "logicalDpi": %1, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(dpi)
                   .toUtf8());
    return QStringLiteral("offscreen:configfile=") + path;
}

// Runs this very test in a child process on that desktop.
Grabs paintScaled(const ScaleCase& scale, const QTemporaryDir& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_SCALE_FACTOR_ROUNDING_POLICY",
                                 "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"})
        environment.remove(QString::fromLatin1(variable));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), offscreenAt(folder, scale.screenDpi));
    if (scale.variable)
        environment.insert(QString::fromLatin1(scale.variable), QString::fromLatin1(scale.value));
    const QString output = folder.filePath(QStringLiteral("scaled"));
    environment.insert(QString::fromLatin1(OutputVariable), output);

    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    EXPECT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString()
                                   << child.readAllStandardError().toStdString();
    return {QImage(output + "-main.png").convertToFormat(QImage::Format_RGB32),
            QImage(output + "-detail.png").convertToFormat(QImage::Format_RGB32),
            {}};
}

TEST(DisplayScaling, PicturesScaleByOneWholeFactorInSharpBlocks)
{
    if (const QByteArray output = qgetenv(OutputVariable); !output.isEmpty()) {
        // The child: paint and save.
        const Grabs grabs = paintFixedScene();
        ASSERT_TRUE(grabs.main.save(QString::fromLocal8Bit(output) + "-main.png"));
        ASSERT_TRUE(grabs.detail.save(QString::fromLocal8Bit(output) + "-detail.png"));
        return;
    }

    const Grabs base = paintFixedScene();
    ASSERT_GE(base.main.width(), 816);
    ASSERT_GE(base.main.height(), 498);

    for (const ScaleCase& scale : Cases) {
        SCOPED_TRACE(scale.desktop);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const Grabs scaled = paintScaled(scale, folder);
        ASSERT_EQ(scaled.main.size(), base.main.size() * scale.factor);
        ASSERT_EQ(scaled.detail.size(), base.detail.size() * scale.factor);

        const Comparison main = compareBlocks(base.main, scaled.main, scale.factor, base.mainText);
        EXPECT_EQ(main.differing, 0) << "main window: " << main.first.toStdString();
        const Comparison detail = compareBlocks(base.detail, scaled.detail, scale.factor, {});
        EXPECT_EQ(detail.differing, 0) << "detail window: " << detail.first.toStdString();
    }
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The labels, the legend and the caption on the desktop: L in either window
// and the context menu turn them on and off; the window grows by the strip
// only while they are on, and its picture stays as it was above it; every
// text fits its box in every language, measured with the real font; the
// caption is the windows' description for screen readers.
#include <gtest/gtest.h>

#include "core/texts/lesson_texts.h"
#include "main_window/lesson_labels.h"
#include "support/qimage_pixels.h"
#include "windows_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using velunor::Language;
using velunor::Message;
using velunor::Rect;
using velunor::StripHeight;

QString qText(Language language, Message message)
{
    return QString::fromUtf8(velunor::text(language, message).data());
}

QRect toQt(const Rect& rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
}

// Every scene a caption is written for: each voltage step, and the close-up.
std::vector<velunor::Scene> captionedScenes()
{
    std::vector<velunor::Scene> scenes;
    for (int step = 0; step < velunor::VoltageSteps; ++step) {
        velunor::Scene scene;
        scene.setPosition(step);
        scenes.push_back(scene);
    }
    velunor::Scene closeUp;
    closeUp.setPosition(velunor::AvalancheStep);
    closeUp.openDetail();
    scenes.push_back(closeUp);
    return scenes;
}

// Measured with the font the strip and the labels are drawn in.
TEST(LessonTextsFit, EveryTextInEveryLanguageFitsItsBox)
{
    const QFont font = velunor::desktop::lessonFont();
    const QFontMetricsF metrics(font);
    const QFontMetricsF subscript(velunor::desktop::subscriptFont());
    EXPECT_GE(font.pixelSize(), 14) << "text at least 14 px high";
    RecordProperty("font", QFontInfo(font).family().toStdString());
    const velunor::StripLayout strip = velunor::stripLayout();

    for (const Language language : velunor::Languages) {
        SCOPED_TRACE(std::string(velunor::languageCode(language)));
        for (const velunor::Scene& scene : captionedScenes()) {
            const QString caption = QString::fromStdString(velunor::caption(language, scene));
            const QStringList lines = velunor::desktop::captionLines(caption, font, strip.caption.width);
            SCOPED_TRACE(caption.toStdString());
            EXPECT_LE(lines.size() * velunor::CaptionLineHeight, strip.caption.height) << lines.size() << " lines";
            EXPECT_GE(velunor::CaptionLineHeight, metrics.height());
            for (const QString& line : lines)
                EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), strip.caption.width) << line.toStdString();
        }
        for (const velunor::LegendEntry& entry : strip.legend) {
            const QString name = qText(language, entry.name);
            EXPECT_LE(metrics.horizontalAdvance(name), entry.nameBox.width) << name.toStdString();
            EXPECT_LE(metrics.height(), entry.nameBox.height);
        }
        for (int step = 0; step < velunor::VoltageSteps; ++step) {
            const velunor::RegionMark mark = velunor::depletionRegionMark(step);
            EXPECT_LE(metrics.horizontalAdvance(qText(language, Message::DepletionRegion)), mark.name.width);
            EXPECT_LE(metrics.height(), mark.name.height);
        }
    }
    for (int step = 0; step < velunor::VoltageSteps; ++step)
        for (const velunor::BandLabel& label : velunor::bandLabels(step)) {
            const QString letter = QString::fromUtf8(velunor::BandLabelLetter.data(), 1);
            const QString sub = QString::fromUtf8(label.subscript.data(), 1);
            EXPECT_LE(metrics.horizontalAdvance(letter) + subscript.horizontalAdvance(sub), label.box.width);
            EXPECT_LE(metrics.ascent() + velunor::SubscriptDrop + subscript.descent(), label.box.height);
        }
}

class Labels : public ActiveWindowsTest {
protected:
    void press(QWidget* window, Qt::Key key)
    {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, key);
    }

    QString captionShown() const { return main->lessonStrip->caption(); }
};

TEST_F(Labels, KeyLInBothWindowsTurnsThemOnAndOffAndOnlyThenTheWindowGrows)
{
    const QSize before = main->size();
    EXPECT_FALSE(session->labelsShown());
    EXPECT_FALSE(main->lessonStrip->isVisible());
    EXPECT_EQ(main->client()->size(), QSize(816, 498));

    press(main, Qt::Key_L);
    EXPECT_TRUE(session->labelsShown());
    EXPECT_TRUE(main->lessonStrip->isVisible());
    EXPECT_TRUE(main->bandLabels->isVisible());
    EXPECT_EQ(main->client()->size(), QSize(816, 498 + StripHeight));
    EXPECT_EQ(main->size(), before + QSize(0, StripHeight));
    EXPECT_EQ(main->lessonStrip->geometry(), QRect(0, 498, 816, StripHeight));
    EXPECT_EQ(captionShown(), qText(Language::Czech, Message::CaptionAt0V));
    EXPECT_EQ(main->accessibleDescription(), captionShown());
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(main->lessonStrip);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->role(), QAccessible::StaticText);
    EXPECT_EQ(strip->text(QAccessible::Name), captionShown());

    // The caption follows the scroll bar (its keys still go to it).
    press(main, Qt::Key_Right);
    EXPECT_TRUE(captionShown().startsWith(QStringLiteral("3 V v závěrném směru.")));
    EXPECT_EQ(main->bandLabels->step(), 1);
    // At 6 V a caption of its own, which names the voltage.
    const QString at3V = captionShown();
    press(main, Qt::Key_Right);
    EXPECT_EQ(main->bandLabels->step(), 2);
    EXPECT_TRUE(captionShown().contains(u'6')) << captionShown().toStdString();
    EXPECT_NE(captionShown(), at3V);
    EXPECT_EQ(main->accessibleDescription(), captionShown());
    press(main, Qt::Key_End);
    EXPECT_EQ(captionShown(), qText(Language::Czech, Message::CaptionAt9V));
    EXPECT_EQ(main->accessibleDescription(), captionShown());

    // With Detail open, the main window's strip tells of the close-up, and L
    // works in the detail window as well.
    session->apply({velunor::Action::OpenDetail});
    ASSERT_TRUE(detail->isVisible());
    // The window manager activates the dialog (Qt's offscreen platform has
    // none, so the test does it).
    QApplication::setActiveWindow(detail);
    ASSERT_TRUE(detail->isActiveWindow());
    EXPECT_EQ(captionShown(), qText(Language::Czech, Message::CaptionCloseUp));
    EXPECT_EQ(main->accessibleDescription(), captionShown());
    EXPECT_EQ(detail->accessibleDescription(), captionShown());
    press(detail, Qt::Key_L);
    EXPECT_FALSE(session->labelsShown());
    EXPECT_EQ(main->size(), before);
    EXPECT_EQ(main->accessibleDescription(), qText(Language::Czech, Message::MainWindowDescription));
    EXPECT_EQ(detail->accessibleDescription(), qText(Language::Czech, Message::DetailWindowDescription));
    press(detail, Qt::Key_L);
    EXPECT_TRUE(session->labelsShown());
    EXPECT_EQ(detail->size(), QSize(129, 337)) << "the detail window keeps its size";

    session->apply({velunor::Action::CloseDetail});
    EXPECT_EQ(captionShown(), qText(Language::Czech, Message::CaptionAt9V));
    press(main, Qt::Key_L);
    EXPECT_FALSE(session->labelsShown());
    EXPECT_EQ(main->client()->size(), QSize(816, 498));
    EXPECT_EQ(main->size(), before);
}

TEST_F(Labels, TheContextMenuHasACheckableEntry)
{
    withContextMenu(main->client(), [](QMenu& menu) {
        QAction* entry = nullptr;
        for (QAction* action : menu.actions())
            if (action->text() == QStringLiteral("Popisky"))
                entry = action;
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->isCheckable());
        EXPECT_FALSE(entry->isChecked());
        entry->trigger();
    });
    EXPECT_TRUE(session->labelsShown());
    EXPECT_TRUE(session->labelsAction().isChecked());
    session->apply({velunor::Action::ToggleLabels});
    EXPECT_FALSE(session->labelsAction().isChecked()) << "the entry follows the key's toggling";
}

// The language menu switches the labels', the legend's and the caption's
// words with every other, while the avalanche runs: the strip is painted
// anew, the windows' descriptions are the new captions, and the scene goes on.
TEST_F(Labels, TheLanguageMenuSwitchesTheirWordsAsTheAvalancheRuns)
{
    press(main, Qt::Key_End);
    session->apply({velunor::Action::FireMainTimers});
    press(main, Qt::Key_L);
    const QImage czech = testing_support::onScreen(*main);
    const velunor::Scene before = scene();

    session->languageAction(Language::English).trigger();
    velunor::Scene expected = before;
    expected.setLanguage(Language::English);
    EXPECT_EQ(scene(), expected) << "nothing but the words changed";
    EXPECT_EQ(captionShown(), qText(Language::English, Message::CaptionAt9V));
    EXPECT_EQ(main->accessibleDescription(), captionShown());
    EXPECT_EQ(session->labelsAction().text(), qText(Language::English, Message::Labels));
    EXPECT_TRUE(session->labelsAction().isChecked());
    const QImage english = testing_support::onScreen(*main);
    const QRect caption = toQt(velunor::stripLayout().caption);
    EXPECT_NE(english.copy(caption), czech.copy(caption)) << "the strip was not painted anew";
    const QRect region = toQt(velunor::depletionRegionMark(velunor::AvalancheStep).name);
    EXPECT_NE(english.copy(region), czech.copy(region)) << "the depletion region's name";

    session->apply({velunor::Action::FireMainTimers});
    EXPECT_NE(scene(), before) << "the avalanche goes on";

    // With the close-up open, both windows are described by its caption in
    // the language chosen, from either window's menu.
    session->apply({velunor::Action::OpenDetail});
    session->languageAction(Language::German).trigger();
    EXPECT_EQ(captionShown(), qText(Language::German, Message::CaptionCloseUp));
    EXPECT_EQ(main->accessibleDescription(), captionShown());
    EXPECT_EQ(detail->accessibleDescription(), captionShown());
    session->apply({velunor::Action::CloseDetail});
    EXPECT_EQ(captionShown(), qText(Language::German, Message::CaptionAt9V));

    // Off, the windows' own descriptions, in the language chosen.
    press(main, Qt::Key_L);
    EXPECT_EQ(main->accessibleDescription(), qText(Language::German, Message::MainWindowDescription));
    session->languageAction(Language::Slovak).trigger();
    EXPECT_EQ(main->accessibleDescription(), qText(Language::Slovak, Message::MainWindowDescription));
    EXPECT_EQ(detail->accessibleDescription(), qText(Language::Slovak, Message::DetailWindowDescription));
}

// What the desktop shows: the strip below the picture, and the picture above
// it as it was but for the labels' boxes; off again, everything as before.
TEST_F(Labels, TheStripLiesBelowThePictureWhichStaysAsItWas)
{
    using namespace testing_support::colours;
    press(main, Qt::Key_End);
    session->apply({velunor::Action::FireMainTimers});
    const QImage off = testing_support::onScreen(*main);
    ASSERT_GE(off.height(), 498);

    session->apply(velunor::Command::showLabels(true));
    const QImage on = testing_support::onScreen(*main);
    ASSERT_GE(on.height(), 498 + StripHeight);
    std::vector<QRect> labelled;
    for (const velunor::BandLabel& label : velunor::bandLabels(velunor::AvalancheStep))
        labelled.push_back(toQt(label.box));
    const velunor::RegionMark mark = velunor::depletionRegionMark(velunor::AvalancheStep);
    labelled.push_back(toQt(mark.name));
    for (const Rect& part : mark.bracket)
        labelled.push_back(toQt(part));
    int changed = 0;
    int changedInLabels = 0;
    for (int y = 0; y < 498; ++y)
        for (int x = 0; x < 816; ++x)
            if (off.pixel(x, y) != on.pixel(x, y)) {
                const bool inLabel =
                    std::any_of(labelled.begin(), labelled.end(), [&](const QRect& box) { return box.contains(x, y); });
                (inLabel ? changedInLabels : changed)++;
            }
    EXPECT_EQ(changed, 0) << "pixels of the picture changed outside the labels";
    EXPECT_GT(changedInLabels, 0) << "no label drawn";

    // The strip: its grey edge along the top, the legend's symbols as the
    // core draws them, and text in the caption's box.
    const velunor::Image strip = velunor::stripPicture();
    const velunor::StripLayout layout = velunor::stripLayout();
    for (const velunor::LegendEntry& entry : layout.legend)
        for (int y = entry.symbolBox.top; y < entry.symbolBox.bottom(); ++y)
            for (int x = entry.symbolBox.left; x < entry.symbolBox.right(); ++x)
                ASSERT_EQ(testing_support::rgb(on, x, y), strip.pixel(x, y - 498) & 0xffffffu) << x << ", " << y;
    EXPECT_TRUE(testing_support::allPixels(on, 0, 815, 498, 498, strip.pixel(0, 0) & 0xffffffu));
    const QRect caption = toQt(layout.caption);
    EXPECT_GT(testing_support::countPixels(on, caption.left(), caption.right(), caption.top(), caption.bottom(), Black),
              20);

    session->apply(velunor::Command::showLabels(false));
    const QImage again = testing_support::onScreen(*main);
    EXPECT_EQ(again.copy(0, 0, 816, 498), off.copy(0, 0, 816, 498));
    EXPECT_EQ(main->client()->size(), QSize(816, 498));
}

// Enlarged, the strip is enlarged with the picture, and its text is drawn at
// the enlarged size; in full screen the factor makes room for the strip.
TEST_F(Labels, TheStripIsEnlargedWithThePicture)
{
    session->apply(velunor::Command::showLabels(true));
    main->setScale(2);
    EXPECT_EQ(main->client()->size(), QSize(1632, 2 * (498 + StripHeight)));
    EXPECT_EQ(main->lessonStrip->geometry(), QRect(0, 996, 1632, 2 * StripHeight));
    EXPECT_EQ(velunor::desktop::lessonFont(2).pixelSize(), 2 * velunor::LessonFont.pixelHeight);
    const QImage shown = main->renderClient();
    const velunor::Image strip = velunor::stripPicture();
    const velunor::Rect electron = velunor::stripLayout().legend[0].symbolBox;
    for (int y = electron.top; y < electron.bottom(); ++y)
        for (int x = electron.left; x < electron.right(); ++x)
            ASSERT_EQ(testing_support::rgb(shown, 2 * x + 1, 2 * y + 1), strip.pixel(x, y - 498) & 0xffffffu);
    main->setScale(1);

    // Turned on in full screen, the strip is made room for.
    session->apply(velunor::Command::showLabels(false));
    main->setFullScreen(true);
    session->apply(velunor::Command::showLabels(true));
    const QSize client(816, 498 + StripHeight);
    const double factor = velunor::controls::Form::fullScreenFactor(client, main->screen()->geometry().size());
    EXPECT_EQ(main->scale(), factor);
    EXPECT_EQ(main->client()->size(), velunor::controls::scaledRect(QRect(QPoint(), client), factor).size());
    EXPECT_EQ(main->lessonStrip->geometry(), velunor::controls::scaledRect(QRect(0, 498, 816, StripHeight), factor));
    main->setFullScreen(false);
    EXPECT_EQ(main->scale(), 1.0);
    EXPECT_EQ(main->client()->size(), QSize(816, 498 + StripHeight));
}

}  // namespace

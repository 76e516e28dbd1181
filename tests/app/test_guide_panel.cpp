// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The guide on the desktop: G or the context menu starts it, its panel under
// the strip walks the tour with Next and Back, takes answers and says why
// they are right or wrong, ends with the result, and Esc or Leave gives the
// lesson back as it was. The close-up's stops show the detail window with
// the guide still in reach. Over the labels and the legend the glossary
// shows as tooltips.
#include <gtest/gtest.h>

#include "core/guide/glossary.h"
#include "core/guide/guide_tour.h"
#include "core/texts/lesson_texts.h"
#include "windows_fixture.h"

#include <QDialog>
#include <QHelpEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolTip>

#include <string>

namespace {

using velunor::Action;
using velunor::Command;
using velunor::Language;
using velunor::Message;
namespace guide = velunor::guide;

QString qText(Language language, Message message)
{
    return QString::fromUtf8(velunor::text(language, message).data());
}

class GuideTest : public ActiveWindowsTest {
protected:
    velunor::desktop::GuidePanel& panel() { return *main->guidePanel; }
    bool runs() const { return session->guideRuns(); }
    int stop() const { return session->lesson().guide()->stop(); }
    QString shown(Message message) const { return qText(session->language(), message); }

    void click(QAbstractButton* button)
    {
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The answer's button, from 0.
    QAbstractButton* answer(std::size_t index) { return panel().answers.at(index); }
};

TEST_F(GuideTest, GStartsItAndEscLeavesGivingTheWindowBack)
{
    const QSize before = main->client()->size();
    QTest::keyClick(main, Qt::Key_G);
    ASSERT_TRUE(runs());
    EXPECT_EQ(stop(), 0);
    EXPECT_TRUE(panel().isVisible());
    // The strip shows with the guide, though the labels stay off.
    EXPECT_TRUE(main->lessonStrip->isVisible());
    EXPECT_FALSE(session->labelsAction().isChecked());
    EXPECT_GT(main->client()->height(), before.height());
    EXPECT_FALSE(session->guideAction().isEnabled());
    // The panel fits below the strip, nothing of it cut off.
    EXPECT_GE(main->client()->height(), panel().geometry().bottom() + 1);
    EXPECT_GE(panel().height(), panel().heightAt(panel().width()));

    QTest::keyClick(main, Qt::Key_Escape);
    EXPECT_FALSE(runs());
    EXPECT_FALSE(panel().isVisible());
    EXPECT_FALSE(main->lessonStrip->isVisible());
    EXPECT_EQ(main->client()->size(), before);
    EXPECT_TRUE(session->guideAction().isEnabled());
}

TEST_F(GuideTest, TheContextMenuStartsItAndLeaveEndsIt)
{
    withContextMenu(main->client(), [this](QMenu& menu) {
        for (QAction* action : menu.actions())
            if (action->text() == shown(Message::Guide))
                action->trigger();
    });
    ASSERT_TRUE(runs());
    click(panel().leave);
    EXPECT_FALSE(runs());
}

// The whole tour with the mouse: the first question answered wrong and then
// right, every other right at once; Back; Leave gives the lesson back.
TEST_F(GuideTest, AStudentWalksTheWholeTourAndLeaves)
{
    session->apply(Command::setPosition(1));
    session->apply({Action::TogglePause});
    const QSize before = main->client()->size();
    QTest::keyClick(main, Qt::Key_G);
    ASSERT_TRUE(runs());

    const auto stops = guide::stops();
    bool firstAsked = true;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const guide::Stop& at = stops[i];
        SCOPED_TRACE(std::string(at.id));
        ASSERT_EQ(stop(), static_cast<int>(i));
        EXPECT_EQ(panel().title->text(), shown(at.title));
        EXPECT_EQ(panel().stopCount->text(),
                  QString::fromStdString(velunor::text(session->language(), Message::GuideStopCount,
                                                       {std::to_string(i + 1), std::to_string(stops.size())})));
        EXPECT_EQ(panel().watch->text(), shown(at.watch));
        EXPECT_EQ(scene().main.voltageSelector.Position(), at.setting.position);
        EXPECT_EQ(scene().detail.shown, at.setting.closeUp);
        // A close-up stop shows the detail window, leaving the guide in reach.
        EXPECT_EQ(detail->isVisible(), at.setting.closeUp);
        if (at.setting.closeUp) {
            EXPECT_EQ(detail->windowModality(), Qt::NonModal);
        }
        EXPECT_EQ(panel().question->isVisible(), at.asks);
        EXPECT_GE(main->client()->height(), panel().geometry().bottom() + 1);
        if (at.asks) {
            EXPECT_EQ(panel().question->text(), shown(at.question.text));
            EXPECT_FALSE(panel().feedback->isVisible());
            std::size_t right = 0;
            std::size_t wrong = 0;
            for (std::size_t a = 0; a < at.question.used().size(); ++a)
                (at.question.used()[a].right ? right : wrong) = a;
            if (firstAsked) {
                click(answer(wrong));
                EXPECT_TRUE(panel().feedback->isVisible());
                EXPECT_EQ(panel().feedback->text(),
                          shown(Message::GuideWrong) + QStringLiteral(" ") + shown(at.question.used()[wrong].feedback));
                EXPECT_EQ(panel().feedback->accessibleName(), panel().feedback->text());
                firstAsked = false;
            }
            click(answer(right));
            EXPECT_EQ(panel().feedback->text(),
                      shown(Message::GuideRight) + QStringLiteral(" ") + shown(at.question.used()[right].feedback));
            EXPECT_GE(main->client()->height(), panel().geometry().bottom() + 1);
        }
        if (i + 1 < stops.size())
            click(panel().next);
    }
    EXPECT_FALSE(panel().next->isEnabled());
    const int questions = guide::questionCount();
    EXPECT_EQ(panel().feedback->text(),
              QString::fromStdString(velunor::text(session->language(), guide::ResultMessage,
                                                   {std::to_string(questions - 1), std::to_string(questions)})));

    // Back to the last close-up stop: its detail window shows again.
    click(panel().back);
    EXPECT_EQ(stop(), static_cast<int>(stops.size()) - 2);
    EXPECT_TRUE(detail->isVisible());

    click(panel().leave);
    EXPECT_FALSE(runs());
    EXPECT_EQ(scene().main.voltageSelector.Position(), 1);
    EXPECT_TRUE(session->playback().paused());
    EXPECT_FALSE(scene().detail.shown);
    EXPECT_FALSE(detail->isVisible());
    EXPECT_FALSE(session->labelsShown());
    EXPECT_EQ(main->client()->size(), before);
}

// From a close-up stop the guide goes on with the detail window open: it
// does not block the main window, and Esc in it leaves the guide.
TEST_F(GuideTest, TheCloseUpStopsKeepTheGuideInReach)
{
    QTest::keyClick(main, Qt::Key_G);
    const int closeUp = guide::stopIndex("close-up-before");
    ASSERT_GE(closeUp, 0);
    while (stop() < closeUp)
        click(panel().next);
    ASSERT_TRUE(detail->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    click(panel().next);
    EXPECT_EQ(stop(), closeUp + 1);
    EXPECT_TRUE(detail->isVisible());
    detail->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(detail));
    QTest::keyClick(detail, Qt::Key_Escape);
    EXPECT_FALSE(runs());
    EXPECT_FALSE(detail->isVisible());
    // Without the guide the close-up is modal again.
    session->apply(Command::setPosition(velunor::AvalancheStep));
    session->apply({Action::OpenDetail});
    ASSERT_TRUE(detail->isVisible());
    EXPECT_EQ(detail->windowModality(), Qt::ApplicationModal);
    session->apply({Action::CloseDetail});
}

// Tab reaches the answers after the stop's buttons; Space answers.
TEST_F(GuideTest, TheKeyboardReachesAndChoosesAnAnswer)
{
    QTest::keyClick(main, Qt::Key_G);
    // The guide starts with the focus on Next.
    ASSERT_EQ(QApplication::focusWidget(), panel().next);
    const int asking = guide::stopIndex("reverse-3v");
    while (stop() < asking)
        QTest::keyClick(panel().next, Qt::Key_Space);
    for (QWidget* expected : {static_cast<QWidget*>(panel().glossary), static_cast<QWidget*>(panel().leave),
                              static_cast<QWidget*>(answer(0))}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    QTest::keyClick(answer(0), Qt::Key_Space);
    EXPECT_EQ(session->lesson().guide()->answers().chosen, 0);
    EXPECT_TRUE(panel().feedback->isVisible());
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(panel().back), static_cast<QAbstractButton*>(panel().next), answer(0)})
        EXPECT_EQ(button->accessibleName(), button->text().isEmpty()
                                                ? static_cast<velunor::desktop::WrappingButton*>(button)->wrappedText()
                                                : button->text());
}

TEST_F(GuideTest, TheGlossaryButtonListsEveryTerm)
{
    QTest::keyClick(main, Qt::Key_G);
    click(panel().glossary);
    ASSERT_NE(panel().glossaryList(), nullptr);
    EXPECT_TRUE(panel().glossaryList()->isVisible());
    const QString listed = panel().glossaryList()->findChild<QTextBrowser*>()->toPlainText();
    for (const velunor::glossary::Entry& entry : velunor::glossary::entries())
        EXPECT_TRUE(listed.contains(shown(entry.name))) << entry.id;
}

// Hovering a band label or a legend entry shows the term's entry.
TEST_F(GuideTest, TooltipsOverTheLabelsAndTheLegendShowTheGlossary)
{
    QTest::keyClick(main, Qt::Key_L);
    const auto tipAt = [this](QWidget* widget, const velunor::Rect& box) {
        const QPoint inClient(box.left + box.width / 2, box.top + box.height / 2);
        const QPoint local = widget->mapFrom(main->client(), inClient);
        QHelpEvent event(QEvent::ToolTip, local, widget->mapToGlobal(local));
        QApplication::sendEvent(widget, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const auto tipOf = [this](velunor::glossary::Term term) {
        const auto& entry = velunor::glossary::entry(term);
        return shown(entry.name) + QStringLiteral("\n") + shown(entry.definition);
    };
    for (const velunor::BandLabel& label : velunor::bandLabels(0))
        if (label.edge == velunor::BandEdge::Fermi) {
            EXPECT_EQ(tipAt(main->bandPanel, label.box), tipOf(velunor::glossary::Term::FermiLevel));
        }
    const velunor::LegendEntry hole = velunor::stripLayout().legend[1];
    EXPECT_EQ(tipAt(main->lessonStrip, hole.nameBox), tipOf(*velunor::glossary::termOf(hole.symbol)));
    QToolTip::hideText();
}

// On a laptop's screen (1366 x 768; see tests/CMakeLists.txt) the window
// never grows past the screen, at any stop in the longest languages: the
// first row with Next stays in sight and takes a real click, and the texts
// scroll, to whatever answer Tab reaches.
class GuideOnALaptopTest : public GuideTest {
protected:
    QRect room() const { return main->screen()->availableGeometry(); }

    // Checks the window fits and Next is where a click finds it, then clicks it there.
    void checkFitsAndClickNext()
    {
        EXPECT_TRUE(room().contains(main->frameGeometry()))
            << main->frameGeometry().bottom() << " > " << room().bottom();
        EXPECT_GE(main->client()->height(), panel().geometry().bottom() + 1);
        const QPoint centre = panel().next->mapTo(main, panel().next->rect().center());
        EXPECT_TRUE(room().contains(main->mapToGlobal(centre)));
        EXPECT_EQ(main->childAt(centre), panel().next);
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, centre);
    }

    // Tab from Leave through the answers: each scrolls into the texts' sight.
    void checkTabShowsEachAnswer(std::size_t count)
    {
        panel().leave->setFocus(Qt::TabFocusReason);
        for (std::size_t a = 0; a < count; ++a) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), answer(a));
            const QWidget* viewport = panel().texts->viewport();
            const QRect shownAt(answer(a)->mapTo(viewport, QPoint()), answer(a)->size());
            EXPECT_TRUE(viewport->rect().contains(shownAt)) << a;
        }
    }
};

// Czech and German have the longest texts.
class GuideOnALaptopInTest : public GuideOnALaptopTest, public ::testing::WithParamInterface<Language> {};

TEST_P(GuideOnALaptopInTest, EveryStopFitsTheScreen)
{
    ASSERT_EQ(main->screen()->geometry().size(), QSize(1366, 768));
    session->apply(Command::setLanguage(GetParam()));
    QTest::keyClick(main, Qt::Key_G);
    ASSERT_TRUE(runs());
    bool scrolled = false;
    const auto stops = guide::stops();
    for (std::size_t i = 0; i < stops.size(); ++i) {
        SCOPED_TRACE(std::string(stops[i].id));
        ASSERT_EQ(stop(), static_cast<int>(i));
        // Texts taller than the room for them scroll; else all shows at once.
        const int whole = panel().heightAt(panel().width());
        const int range = panel().texts->verticalScrollBar()->maximum();
        if (whole > panel().height()) {
            EXPECT_GT(range, 0);
            scrolled = true;
        } else {
            EXPECT_EQ(range, 0);
        }
        // (At the close-up's stops the keyboard is the detail window's.)
        if (stops[i].asks && !detail->isVisible())
            checkTabShowsEachAnswer(stops[i].question.used().size());
        if (i + 1 < stops.size()) {
            checkFitsAndClickNext();
            EXPECT_EQ(stop(), static_cast<int>(i) + 1);
        }
    }
    // The long texts did not fit whole somewhere: the test saw the squeeze.
    EXPECT_TRUE(scrolled);
}

INSTANTIATE_TEST_SUITE_P(CzechAndGerman, GuideOnALaptopInTest, ::testing::Values(Language::Czech, Language::German),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(velunor::languageCode(info.param));
                         });

// Moved to a screen with less room (as above a task bar), the window shrinks
// to fit it; back on the taller one, it grows again.
TEST_F(GuideOnALaptopTest, ItRefitsOnAnotherScreen)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    session->apply(Command::setLanguage(Language::Czech));
    QTest::keyClick(main, Qt::Key_G);
    while (panel().heightAt(panel().width()) <= panel().height() && panel().next->isEnabled())
        click(panel().next);
    ASSERT_GT(panel().heightAt(panel().width()), panel().height());
    const int onTaller = main->frameGeometry().height();
    main->windowHandle()->setScreen(screens[1]);
    main->move(screens[1]->geometry().topLeft());
    ASSERT_EQ(main->screen(), screens[1]);
    EXPECT_LE(main->frameGeometry().height(), 720);
    EXPECT_LT(main->frameGeometry().height(), onTaller);
    EXPECT_TRUE(room().contains(main->frameGeometry()));
    main->windowHandle()->setScreen(screens[0]);
    main->move(screens[0]->geometry().topLeft());
    ASSERT_EQ(main->screen(), screens[0]);
    EXPECT_EQ(main->frameGeometry().height(), onTaller);
    const int at = stop();
    checkFitsAndClickNext();
    EXPECT_EQ(stop(), at + 1);
}

}  // namespace

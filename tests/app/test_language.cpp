// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The language on the desktop: the menu "Jazyk / Language" in both windows'
// context menus switches every text at run time, the scene going on as it
// was; the choice is remembered in the user's settings, and a missing or
// broken setting is as none.
#include <gtest/gtest.h>

#include "app/language_setting.h"
#include "core/texts/scene_texts.h"
#include "windows_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string_view>

#include <sys/stat.h>

namespace {

using velunor::Language;

QString accessibleText(QObject* object, QAccessible::Text which)
{
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
    return found ? found->text(which) : QString();
}

QAction* entry(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

class LanguageMenu : public ActiveWindowsTest {
protected:
    // Right-clicks `where`, opens "Jazyk / Language" in the menu and clicks
    // the entry `name` in it, as the user does.
    void choose(QWidget* where, const QString& name)
    {
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << "no menu opened";
            QAction* languages = entry(*menu, QStringLiteral("Jazyk / Language"));
            if (!languages || !languages->menu()) {
                menu->close();
                FAIL() << "no language menu";
            }
            // Onto the entry, and into its menu with the right arrow.
            QTest::mouseMove(menu, menu->actionGeometry(languages).center());
            menu->setActiveAction(languages);
            QTest::keyClick(menu, Qt::Key_Right);
            QMenu* submenu = languages->menu();
            if (!submenu->isVisible()) {
                menu->close();
                FAIL() << "the language menu did not open";
            }
            QAction* language = entry(*submenu, name);
            if (!language) {
                menu->close();
                FAIL() << "no entry " << name.toStdString();
            }
            QTest::mouseClick(submenu, Qt::LeftButton, {}, submenu->actionGeometry(language).center());
            chosen = true;
            if (menu->isVisible())
                menu->close();
        });
        const QPoint local = where->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, where->mapToGlobal(local));
        QApplication::sendEvent(where, &event);
        EXPECT_TRUE(chosen);
    }
};

TEST_F(LanguageMenu, ListsEachLanguageByItsOwnNameTheOneInUseChecked)
{
    QMenu& menu = session->languageMenu();
    EXPECT_EQ(menu.title(), QStringLiteral("Jazyk / Language"));
    QStringList names;
    for (QAction* action : menu.actions()) {
        names << action->text();
        EXPECT_TRUE(action->isCheckable());
    }
    EXPECT_EQ(names, QStringList({"Čeština", "English", "Slovenčina", "Deutsch", "Українська"}));
    EXPECT_TRUE(session->languageAction(Language::Czech).isChecked());

    session->apply(velunor::Command::setLanguage(Language::German));
    EXPECT_EQ(menu.title(), QStringLiteral("Jazyk / Language")) << "the same title in every language";
    EXPECT_EQ(menu.actions().at(0)->text(), QStringLiteral("Čeština")) << "each language under its own name";
    EXPECT_TRUE(session->languageAction(Language::German).isChecked());
    EXPECT_FALSE(session->languageAction(Language::Czech).isChecked());
}

// The scene goes on as it was: the same voltage, the same carriers in the
// same places, the same timers, only its words in the new language; and
// every text shown or spoken follows.
TEST_F(LanguageMenu, ARightClickSwitchesEveryTextAndTheSceneGoesOn)
{
    QTest::keyClick(main->voltageSelector, Qt::Key_End);
    time().turn(150 * 7);
    QTest::keyClick(main->voltageSelector, Qt::Key_P);  // paused: the title tells it
    bool chosenCalled = false;
    session->languageChosen = [&](Language language) { chosenCalled = language == Language::German; };
    const velunor::Scene before = scene();
    const int ticksBack = session->lesson().ticksBack();

    choose(main->bandPanel, QStringLiteral("Deutsch"));

    ASSERT_EQ(session->language(), Language::German);
    EXPECT_TRUE(chosenCalled) << "the choice is handed on to be remembered";
    velunor::Scene expected = before;
    expected.setLanguage(Language::German);
    EXPECT_TRUE(scene() == expected) << "nothing but the words changed";
    EXPECT_TRUE(session->playback().paused());
    EXPECT_EQ(session->lesson().ticksBack(), ticksBack) << "the ticks kept to go back are kept";

    EXPECT_EQ(main->voltageReadout->Caption(), QStringLiteral("Spannung: 9 V"));
    EXPECT_EQ(main->detailButton->text(), QStringLiteral("Detail"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velunor — angehalten"));
    EXPECT_EQ(session->pauseAction().text(), QStringLiteral("Fortsetzen"));
    EXPECT_EQ(main->fullScreenAction()->text(), QStringLiteral("Vollbild"));
    EXPECT_EQ(accessibleText(main->voltageReadout, QAccessible::Name), QStringLiteral("Spannung: 9 V"));
    EXPECT_EQ(accessibleText(main->voltageSelector, QAccessible::Name), QStringLiteral("Spannung in Sperrrichtung"));
    EXPECT_EQ(accessibleText(main->voltageSelector, QAccessible::Description),
              QString::fromUtf8(velunor::text(Language::German, velunor::Message::VoltageSelectorDescription).data()));
    EXPECT_EQ(accessibleText(main->bandPanel, QAccessible::Description),
              QString::fromUtf8(velunor::text(Language::German, velunor::Message::BandDiagramAt9V).data()));
    EXPECT_EQ(accessibleText(main->characteristic, QAccessible::Description),
              QString::fromStdString(velunor::characteristicDescription(Language::German, 3)));
    EXPECT_EQ(accessibleText(detail, QAccessible::Description),
              QString::fromUtf8(velunor::text(Language::German, velunor::Message::DetailWindowDescription).data()));

    // Time goes on from where it stood, in the new words.
    QTest::keyClick(main->voltageSelector, Qt::Key_P);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velunor"));
    time().turn(150);
    expected.fireMainTimers();
    EXPECT_TRUE(scene() == expected);
    QTest::keyClick(main->voltageSelector, Qt::Key_Home);
    EXPECT_EQ(main->voltageReadout->Caption(), QStringLiteral("Spannung: 0 V"));

    // Back to Czech: the same words as at start.
    choose(main->circuitPanel, QStringLiteral("Čeština"));
    EXPECT_EQ(main->voltageReadout->Caption(), QStringLiteral("Napětí: 0V"));
    EXPECT_EQ(accessibleText(main->voltageSelector, QAccessible::Name), QStringLiteral("Napětí v závěrném směru"));
}

// The close-up's menu has it too, while the main window takes no input.
TEST_F(LanguageMenu, TheDetailWindowsMenuSwitchesItToo)
{
    QTest::keyClick(main->voltageSelector, Qt::Key_End);
    bool switched = false;
    QTimer::singleShot(0, [&] {
        QApplication::setActiveWindow(detail);
        const velunor::Scene before = scene();
        choose(detail->closeUpPanel, QStringLiteral("Slovenčina"));
        velunor::Scene expected = before;
        expected.setLanguage(Language::Slovak);
        switched = scene() == expected && scene().detail.shown &&
                   accessibleText(detail->closeUpPanel, QAccessible::Name) ==
                       QString::fromUtf8(velunor::text(Language::Slovak, velunor::Message::CloseUpName).data());
        detail->close();
    });
    session->clickDetail();
    EXPECT_TRUE(switched);
    EXPECT_EQ(main->voltageReadout->Caption(), QStringLiteral("Napätie: 9 V"));
}

TEST_F(LanguageMenu, EveryLanguageFitsTheReadOutInItsPanelAndTheButtonsWord)
{
    QTest::keyClick(main->voltageSelector, Qt::Key_End);
    for (const Language language : velunor::Languages) {
        session->apply(velunor::Command::setLanguage(language));
        const QRect readOut = main->voltageReadout->geometry();
        EXPECT_TRUE(main->controlPanel->rect().contains(readOut))
            << velunor::languageCode(language) << ": the read-out reaches " << readOut.right();
        // The button keeps its size: its word fits inside the bevel.
        QStyleOptionButton option;
        option.initFrom(main->detailButton);
        option.text = main->detailButton->text();
        const QRect room =
            main->detailButton->style()->subElementRect(QStyle::SE_PushButtonContents, &option, main->detailButton);
        EXPECT_LE(QFontMetrics(main->detailButton->font()).horizontalAdvance(option.text), room.width())
            << velunor::languageCode(language) << ": " << option.text.toStdString();
    }
}

// The choice is remembered in the user's settings; --lang comes before it,
// and it comes before the locale. A setting that is missing, names no
// language, or sits in a file of garbage is as none.
class LanguageSetting : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        qputenv("LANGUAGE", "");
        qputenv("LC_ALL", "");
        qputenv("LC_MESSAGES", "");
        qputenv("LANG", "en_GB.UTF-8");
    }

    void writeSettings(const QByteArray& bytes)
    {
        QDir(folder.path()).mkpath(QStringLiteral("velunor"));
        QFile file(folder.filePath(QStringLiteral("velunor/velunor.conf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir folder;
};

TEST_F(LanguageSetting, AChoiceInTheMenuIsRememberedForTheNextStart)
{
    EXPECT_EQ(velunor::savedLanguage(), std::nullopt);
    EXPECT_EQ(velunor::startingLanguage(std::nullopt), Language::English) << "the locale's";
    {
        velunor::desktop::Session session(std::make_unique<velunor::controls::HandTurnedTime>(),
                                          velunor::startingLanguage(std::nullopt));
        velunor::rememberLanguageChoices(session);
        session.apply(velunor::Command::setLanguage(Language::German));
        EXPECT_EQ(velunor::savedLanguage(), std::nullopt) << "only a choice in the menu is remembered";
        session.languageAction(Language::Slovak).trigger();
    }
    EXPECT_EQ(velunor::savedLanguage(), Language::Slovak);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("velunor/velunor.conf"))));
    EXPECT_EQ(velunor::startingLanguage(std::nullopt), Language::Slovak) << "before the locale";
    EXPECT_EQ(velunor::startingLanguage(Language::Czech), Language::Czech) << "--lang before the saved one";
    velunor::desktop::Session next(std::make_unique<velunor::controls::HandTurnedTime>(),
                                   velunor::startingLanguage(std::nullopt));
    EXPECT_EQ(next.mainWindow().voltageReadout->Caption(), QStringLiteral("Napätie: 0 V"));
    EXPECT_TRUE(next.languageAction(Language::Slovak).isChecked());
}

TEST_F(LanguageSetting, ABrokenSettingIsAsNone)
{
    // clang-format off
    const QByteArray broken[] = {
        "[General]\nlanguage=fr\n",
        "[General]\nlanguage=\n",
        "[General]\nlanguage=de, en\n",
        "[General]\nlanguage=@Variant(\\0\\0\\0\\x7f\\0\\0\\0)\n",
        "[General]\nlanguage=@Invalid()\n",
        "[General\nlanguage\0=de\n\xff\xfe\x80garbage",
        QByteArray(4096, '\xff'),
    };
    // clang-format on
    for (const QByteArray& bytes : broken) {
        writeSettings(bytes);
        EXPECT_EQ(velunor::savedLanguage(), std::nullopt) << bytes.toStdString();
        EXPECT_EQ(velunor::startingLanguage(std::nullopt), Language::English) << bytes.toStdString();
    }
    writeSettings("[General]\nlanguage=de\n");
    EXPECT_EQ(velunor::savedLanguage(), Language::German) << "the file as the program writes it";

    // Saving over garbage, or into a place that cannot be written, is no error.
    writeSettings(QByteArray(100, '\0'));
    velunor::saveLanguage(Language::English);
    EXPECT_EQ(velunor::savedLanguage(), Language::English);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.filePath(QStringLiteral("no/such")));
    QFile blocker(folder.filePath(QStringLiteral("no")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    velunor::saveLanguage(Language::German);
    EXPECT_EQ(velunor::savedLanguage(), std::nullopt);
}

// Something at the settings' place that is no regular file, or a file far
// larger than any the program writes, is how a user says "do not remember":
// it is never opened (a FIFO would hang the start), never replaced, and the
// start goes on with the locale's language.
TEST_F(LanguageSetting, SettingsThatAreNoRegularFileAreLeftAlone)
{
    QDir(folder.path()).mkpath(QStringLiteral("velunor"));
    const QString place = folder.filePath(QStringLiteral("velunor/velunor.conf"));
    const QString fifo = folder.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QByteArray large = "[General]\nlanguage=de\n" + QByteArray(100 * 1024, '#');
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(place).constData(), 0600), 0); }},
        {"a link to a FIFO", [&] { ASSERT_TRUE(QFile::link(fifo, place)); }},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(place)); }},
        {"a file of 100 KiB", [&] { writeSettings(large); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const QFileInfo before(place);
        EXPECT_EQ(velunor::savedLanguage(), std::nullopt);
        EXPECT_EQ(velunor::startingLanguage(std::nullopt), Language::English);
        velunor::saveLanguage(Language::Slovak);
        const QFileInfo after(place);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.size(), before.size());
        struct stat status {};
        ASSERT_EQ(stat(QFile::encodeName(place).constData(), &status), 0);
        EXPECT_EQ(S_ISREG(status.st_mode), c.what == std::string_view("a file of 100 KiB"));
        QFileInfo(place).isDir() && !QFileInfo(place).isSymLink() ? (void)QDir(place).removeRecursively()
                                                                  : (void)QFile::remove(place);
    }
    ASSERT_TRUE(QFileInfo(fifo).exists()) << "the FIFO itself left alone";
}

}  // namespace

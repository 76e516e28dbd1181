// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The worksheet on the desktop: the main window's context menu offers it in
// the lesson's language, and saving writes the same PDF as velunor-record,
// all or nothing.
#include <gtest/gtest.h>

#include "app/worksheet_saving.h"
#include "windows_fixture.h"
#include "worksheet/worksheet_pdf.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using velunor::Language;
using velunor::Message;

QString qText(Language language, Message message)
{
    return QString::fromUtf8(velunor::text(language, message).data());
}

class WorksheetEntry : public ActiveWindowsTest {};

TEST_F(WorksheetEntry, TheContextMenuOffersItInTheLessonsLanguage)
{
    for (Language language : {Language::Czech, Language::German}) {
        session->apply(velunor::Command::setLanguage(language));
        bool found = false;
        withContextMenu(main->client(), [&](QMenu& menu) {
            for (QAction* action : menu.actions())
                found = found || (action == &session->worksheetAction() &&
                                  action->text() == qText(language, Message::SaveWorksheet));
        });
        EXPECT_TRUE(found) << velunor::languageCode(language);
    }
}

// Saving writes the PDF the recorder writes, real text in the language
// asked for; a file that cannot be made is said so and nothing is left.
TEST(WorksheetSaving, WritesTheSheetAllOrNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    EXPECT_EQ(velunor::desktop::saveWorksheet(path, Language::German), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString all = QString::fromUtf8(process.readAllStandardOutput());
        EXPECT_TRUE(all.contains(qText(Language::German, Message::WorksheetTitle))) << all.toStdString();
        EXPECT_TRUE(all.contains(qText(Language::German, Message::Glossary)));
    }

    const QString missing = folder.filePath(QStringLiteral("no/such/folder/sheet.pdf"));
    EXPECT_NE(velunor::desktop::saveWorksheet(missing, Language::English), QString());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("sheet.pdf")});
}

}  // namespace

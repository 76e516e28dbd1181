// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "app/worksheet_saving.h"

#include "worksheet/worksheet_pdf.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSaveFile>
#include <QWidget>

namespace velunor::desktop {

// QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed open, a
// short write or a failed commit leaves any file already there untouched. When Qt gives no reason,
// "?" is returned so that the caller's empty test still sees the failure.
QString saveWorksheet(const QString& path, Language language, bool questions)
{
    const QByteArray pdf = worksheet::worksheetPdf(language, questions);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        return file.errorString().isEmpty() ? QStringLiteral("?") : file.errorString();
    return {};
}

QAction* makeWorksheetAction(QWidget* window, std::function<Language()> language)
{
    auto* action = new QAction(window);
    action->setObjectName(QStringLiteral("saveWorksheet"));
    // `language` is moved into the lambda and asked at each trigger, so the dialog's title, the
    // message and the PDF all use the lesson's language at that moment.
    QObject::connect(action, &QAction::triggered, window, [window, language = std::move(language)] {
        const Language now = language();
        const QString title = QString::fromUtf8(text(now, Message::SaveWorksheet).data());
        QString path = QFileDialog::getSaveFileName(
            window, title, QDir::home().filePath(QStringLiteral("worksheet.pdf")), QStringLiteral("PDF (*.pdf)"));
        if (path.isEmpty())
            return;
        // A name without the extension gets it: "notes" becomes "notes.pdf", while "Sheet.PDF"
        // stays as it is because the test ignores case.
        if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
        // `questions` keeps its default of true here.
        const QString error = saveWorksheet(path, now);
        if (!error.isEmpty())
            QMessageBox::warning(
                window, title,
                QString::fromStdString(text(now, Message::CannotWriteFile, {path.toStdString(), error.toStdString()})));
    });
    return action;
}

}  // namespace velunor::desktop

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/texts/texts.h"

#include <QString>

#include <functional>

class QAction;
class QWidget;

namespace velunor::desktop {

// Writes the worksheet in `language` as a PDF to `path`, all or nothing;
// says why not where it could not ("" when it could).
QString saveWorksheet(const QString& path, Language language, bool questions = true);

// The windows' menu entry "Save worksheet…": it asks for the file's name and
// saves the worksheet in the lesson's language (`language()` as it is then),
// saying so in a message box where the file cannot be written.
QAction* makeWorksheetAction(QWidget* window, std::function<Language()> language);

}  // namespace velunor::desktop

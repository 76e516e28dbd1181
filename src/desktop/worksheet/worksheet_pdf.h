// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/texts/texts.h"
#include "core/worksheet/worksheet.h"

#include <QByteArray>

namespace velunor::worksheet {

// The program's version, for the sheet's footer.
const char* programVersion();

// The sheet as a PDF, drawn with Qt's own PDF writer at PrintDpi: each
// picture pixel a whole block of device pixels with no smoothing, every text
// a line of real text in the sheet's font. Needs a QGuiApplication.
QByteArray sheetPdf(const Sheet& sheet);

// The worksheet in `language`, with or without the guide's questions.
QByteArray worksheetPdf(Language language, bool questions);

}  // namespace velunor::worksheet

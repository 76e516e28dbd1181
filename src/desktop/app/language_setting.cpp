// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "app/language_setting.h"

#include "app/session.h"
#include "core/texts/language_choice.h"

#include <QSettings>

#include <cstdlib>
#include <string>

namespace velunor {
namespace {

const QString Key = QStringLiteral("language");

QSettings settings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("velunor"),
                     QStringLiteral("velunor"));
}

std::string_view variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::optional<Language> savedLanguage()
{
    const QVariant value = settings().value(Key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return languageOfCode(value.toString().toStdString());
}

void saveLanguage(Language language)
{
    QSettings saved = settings();
    saved.setValue(
        Key, QString::fromUtf8(languageCode(language).data(), static_cast<qsizetype>(languageCode(language).size())));
    saved.sync();
}

Language environmentLanguage()
{
    return localeLanguage({.language = variable("LANGUAGE"),
                           .lcAll = variable("LC_ALL"),
                           .lcMessages = variable("LC_MESSAGES"),
                           .lang = variable("LANG")});
}

Language startingLanguage(std::optional<Language> commandLine)
{
    if (commandLine)
        return *commandLine;
    if (const std::optional<Language> saved = savedLanguage())
        return *saved;
    return environmentLanguage();
}

void rememberLanguageChoices(desktop::Session& session)
{
    session.languageChosen = [](Language language) { saveLanguage(language); };
}

}  // namespace velunor

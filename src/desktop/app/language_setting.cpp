// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "app/language_setting.h"

#include "app/session.h"
#include "core/texts/language_choice.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QtGlobal>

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

// The most a settings file of ours can sensibly hold: a few lines.
constexpr qint64 MostSettingsBytes = 64 * 1024;

// Where the settings live. QSettings reads its file as it is made, so the
// place is found through settings of the same organisation that no file
// holds: their folder is ours.
QString settingsPlace()
{
    const QSettings none(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("velunor"),
                         QStringLiteral("velunor.none"));
    return QFileInfo(none.fileName()).dir().filePath(QStringLiteral("velunor.conf"));
}

// Whether the settings are ours to read and write: no file yet, or a regular
// file of a sane size (through a symbolic link or not). Anything else at the
// settings' place (a device such as /dev/null, a FIFO, a socket, a folder, a
// file of megabytes) means "do not remember", silently: it is never opened,
// so it can neither hang the start nor be replaced by a file of ours.
bool settingsUsable()
{
    const QFileInfo file(settingsPlace());
    if (!file.exists() && !file.isSymLink())
        return true;
    return file.isFile() && file.size() <= MostSettingsBytes;
}

std::string_view variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

void ignoreRelativeUserFolders()
{
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        if (qEnvironmentVariableIsSet(name) && !qEnvironmentVariable(name).startsWith(u'/'))
            qunsetenv(name);
}

std::optional<Language> savedLanguage()
{
    if (!settingsUsable())
        return std::nullopt;
    const QVariant value = settings().value(Key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return languageOfCode(value.toString().toStdString());
}

void saveLanguage(Language language)
{
    if (!settingsUsable())
        return;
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

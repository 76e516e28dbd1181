// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// Writes the program's icon as PNG files for the desktop's icon theme:
// OUTPUT_DIR/NxN/apps/velunor.png for every shipped size.
// Usage: velunor_make_icons OUTPUT_DIR
#include "app/program_icon.h"

#include <QDir>
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: velunor_make_icons OUTPUT_DIR\n", stderr);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int size : velunor::desktop::IconSizes) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        const QString file = folder + QStringLiteral("/velunor.png");
        if (!QDir().mkpath(folder) || !velunor::desktop::iconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "velunor_make_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

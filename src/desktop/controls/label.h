// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "controls/control.h"

#include <QColor>
#include <QString>

namespace velunor::controls {

// An opaque label: fills its rectangle with its background colour and draws
// its caption on one line, left-aligned at the top. It sizes itself to its
// caption, keeping its `Left` and `Top`, so a longer caption grows to the right.
class Label : public Control<QWidget> {
    Q_OBJECT
public:
    explicit Label(QWidget* parent);

    void setCaption(const QString& caption);
    const QString& Caption() const { return caption_; }

    void setBackground(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitToCaption();

    QString caption_;
    QColor background_ = Qt::white;
};

}  // namespace velunor::controls

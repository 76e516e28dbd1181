// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "app/scale_notice.h"

#include "controls/timer.h"

#include <QEvent>
#include <QString>
#include <QWidget>

namespace velunor {
namespace {

// The notice's timer: its ten seconds begin when the window is shown.
class NoticeTimer : public controls::Timer {
public:
    explicit NoticeTimer(QWidget& window) : controls::Timer(&window)
    {
        if (window.isVisible())
            setEnabled(true);
        else
            window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            setEnabled(true);
        }
        return false;
    }
};

}  // namespace

controls::Timer* showScaleNotice(QWidget& window, const std::optional<ScaleFallback>& fallback)
{
    if (!fallback || fallback->used != 1 || !(fallback->requested > 1))
        return nullptr;
    const QString title = window.windowTitle();
    // A Czech decimal comma, should the factor be fractional.
    const QString factor = QString::number(fallback->requested, 'g', 6).replace(u'.', u',');
    window.setWindowTitle(title + QStringLiteral(" — zvětšení ×") + factor
                          + QStringLiteral(" se na obrazovku nevejde"));

    auto* timer = new NoticeTimer(window);
    timer->setInterval(ScaleNoticeMilliseconds);
    timer->OnTimer = [&window, timer, title] {
        window.setWindowTitle(title);
        timer->setEnabled(false);
        timer->deleteLater();
    };
    return timer;
}

}  // namespace velunor

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "app/scale_notice.h"

#include "core/texts/scene_texts.h"

#include <QEvent>
#include <QWidget>

namespace velunor {

ScaleNotice::ScaleNotice(QWidget& window, const QString& title) : QObject(&window), window_(window), title_(title)
{
    timer_.setSingleShot(true);
    timer_.setInterval(ScaleNoticeMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &ScaleNotice::end);
    if (window.isVisible())
        timer_.start();
    else
        window.installEventFilter(this);
}

bool ScaleNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        // Removing the filter first means a later Show, such as after minimising, does not start
        // the ten seconds again.
        watched->removeEventFilter(this);
        timer_.start();
    }
    // Returning false lets the window handle its Show event as usual.
    return false;
}

void ScaleNotice::end()
{
    // Stopping covers a direct call while the timer still runs, so timeout cannot call this a
    // second time.
    timer_.stop();
    window_.setWindowTitle(title_);
    // Deferred deletion, because this runs inside the timeout of its own timer member.
    deleteLater();
}

ScaleNotice* showScaleNotice(QWidget& window, const std::optional<ScaleFallback>& fallback, Language language)
{
    // Only a fall back to 1 from a factor above 1 is told: requested 2, used 1 gives a notice;
    // requested 1 gives nullptr.
    if (!fallback || fallback->used != 1 || !(fallback->requested > 1))
        return nullptr;
    // The title from before the notice is kept so that end() restores it.
    const QString title = window.windowTitle();
    const std::string factor = decimalNumber(language, fallback->requested);
    window.setWindowTitle(QString::fromStdString(text(language, Message::ScaleNotice, {title.toStdString(), factor})));
    return new ScaleNotice(window, title);
}

}  // namespace velunor

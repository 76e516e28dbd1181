// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/form.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

#include "controls/composed_area.h"

namespace velunor::controls {

namespace {

// The state sign's letters: a sixteenth of the screen's height, down to a
// twenty-fourth in a margin, and no smaller than this over the picture.
constexpr int LargestSignFraction = 16;
constexpr int SmallestMarginSignFraction = 24;
constexpr int SmallestSignPixels = 12;

// The sign's size with letters `pixels` high.
QSize signSize(QLabel& sign, int pixels)
{
    QFont font = sign.font();
    font.setPixelSize(pixels);
    sign.setFont(font);
    const QFontMetrics metrics(font);
    const int padding = pixels / 6;
    return {metrics.horizontalAdvance(sign.text()) + 4 * padding, metrics.height() + 2 * padding};
}

// Where a sign of `sign`'s size goes on a `screen` whose picture lies at
// `picture`: in the margin above it, right-aligned with it, or in the one
// right of it, near its top; an empty rectangle when neither is large enough.
QRect signInMargin(QSize sign, QSize screen, const QRect& picture)
{
    if (picture.top() >= sign.height() && screen.width() >= sign.width()) {
        const int left = std::max(0, picture.right() + 1 - sign.width());
        return {QPoint(left, (picture.top() - sign.height()) / 2), sign};
    }
    const int right = screen.width() - picture.right() - 1;
    const int gap = sign.height() / 4;
    if (right >= sign.width() + 2 * gap && screen.height() >= sign.height() + 2 * gap)
        return {QPoint(picture.right() + 1 + (right - sign.width()) / 2, picture.top() + gap), sign};
    return {};
}

}  // namespace

Form::Form(const Image& composed, QWidget* parent)
    : QScrollArea(parent), client_(new ComposedArea(composed)), stateSign_(new QLabel(viewport()))
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setWidget(client_);
    setColour(Qt::white);

    // White on black: as much contrast as there is, also from the back row.
    stateSign_->setObjectName(QStringLiteral("StateSign"));
    stateSign_->setAlignment(Qt::AlignCenter);
    stateSign_->setAutoFillBackground(true);
    stateSign_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = stateSign_->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    stateSign_->setPalette(palette);
    QFont font = stateSign_->font();
    font.setBold(true);
    stateSign_->setFont(font);
    stateSign_->hide();
}

Form::~Form() = default;

void Form::setColour(const QColor& colour)
{
    colour_ = colour;
    for (QWidget* surface : {static_cast<QWidget*>(client_), viewport()}) {
        QPalette palette = surface->palette();
        palette.setColor(QPalette::Window, colour);
        surface->setPalette(palette);
    }
    // The client paints its own background; the viewport shows beside it.
    viewport()->setAutoFillBackground(true);
}

void Form::setCaption(const QString& caption)
{
    caption_ = caption;
    setState(state_, stateInTitle_);
}

void Form::setState(const QString& state, const QString& inTitle)
{
    state_ = state;
    stateInTitle_ = inTitle;
    const QString spoken = state.isEmpty() ? caption_ : caption_ + QStringLiteral(" — ") + state;
    setWindowTitle(inTitle.isEmpty() || state.isEmpty() ? spoken : caption_ + QLatin1Char(' ') + inTitle);
    if (!accessibleName().isEmpty())
        setAccessibleName(spoken);
    placeStateSign();
}

void Form::placeStateSign()
{
    if (!fullScreen_ || state_.isEmpty()) {
        stateSign_->hide();
        return;
    }
    stateSign_->setText(state_);
    const QSize screen = viewport()->size();
    const QRect picture = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, client_->size(), viewport()->rect());
    const int largest = std::max(SmallestSignPixels, screen.height() / LargestSignFraction);
    QRect place;
    for (int pixels = largest; place.isEmpty() && pixels >= screen.height() / SmallestMarginSignFraction; --pixels)
        place = signInMargin(signSize(*stateSign_, pixels), screen, picture);
    if (place.isEmpty()) {
        // Over the picture, where it shows nothing that moves, as large as
        // fits there.
        const QRect designed = stateSignArea_.isEmpty() ? QRect(clientSize_.width() / 2, 0, clientSize_.width() / 2,
                                                                clientSize_.height() / 10)
                                                        : stateSignArea_;
        const QRect area = scaledRect(designed, factor_).translated(picture.topLeft());
        QSize size = signSize(*stateSign_, largest);
        for (int pixels = largest - 1;
             (size.width() > area.width() || size.height() > area.height()) && pixels >= SmallestSignPixels; --pixels)
            size = signSize(*stateSign_, pixels);
        place = QRect(QPoint(area.right() + 1 - size.width(), area.top() + (area.height() - size.height()) / 2), size);
    }
    stateSign_->setGeometry(place);
    stateSign_->raise();
    stateSign_->show();
}

void Form::contextMenuEvent(QContextMenuEvent* event)
{
    if (contextMenu_.isEmpty()) {
        event->ignore();
        return;
    }
    QMenu::exec(contextMenu_, event->globalPos(), nullptr, this);
}

void Form::setClientSize(QSize size)
{
    clientSize_ = size;
    if (fullScreen_) {
        // The screen stays filled: the client area at the factor that now fits.
        const QScreen* shownOn = screen();
        const double factor = fullScreenFactor(size, shownOn ? shownOn->geometry().size() : this->size());
        if (factor != factor_) {
            factor_ = factor;
            scaleControls(factor);
        }
    }
    client_->setScale(factor_, size);
    const QSize shown = scaledRect(QRect(QPoint(), size), factor_).size();
    client_->setFixedSize(shown);
    if (fullScreen_)
        return;
    if (resizable_)
        resize(shown);
    else
        setFixedSize(shown);
}

void Form::setScale(double factor)
{
    if (factor == factor_)
        return;
    factor_ = factor;
    const QSize shown = scaledRect(QRect(QPoint(), clientSize_), factor).size();
    client_->setScale(factor, clientSize_);
    client_->setFixedSize(shown);
    scaleControls(factor);
    if (!resizable_)
        setFixedSize(shown);
    placeStateSign();
}

double Form::fullScreenFactor(QSize client, QSize screen)
{
    if (client.isEmpty() || screen.isEmpty())
        return 1;
    return std::min(static_cast<double>(screen.width()) / client.width(),
                    static_cast<double>(screen.height()) / client.height());
}

void Form::setFullScreen(bool fullScreen)
{
    if (fullScreen == fullScreen_)
        return;
    fullScreen_ = fullScreen;
    if (fullScreen) {
        stateBefore_ = windowState() & ~(Qt::WindowFullScreen | Qt::WindowMinimized);
        clientSizeBefore_ = clientSize_;
        setAlignment(Qt::AlignCenter);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QPalette palette = viewport()->palette();
        palette.setColor(QPalette::Window, Qt::black);
        viewport()->setPalette(palette);
        if (const QScreen* shownOn = screen())
            setScale(fullScreenFactor(clientSize_, shownOn->geometry().size()));
        setWindowState(stateBefore_ | Qt::WindowFullScreen);
    } else {
        setScale(1);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setColour(colour_);
        setWindowState(stateBefore_);
        // A client area that changed its size in full screen (the labels'
        // strip) has the window follow it.
        if (clientSize_ != clientSizeBefore_ && resizable_ && !(stateBefore_ & Qt::WindowMaximized))
            resize(client_->size());
    }
    placeStateSign();
}

void Form::resizeEvent(QResizeEvent* event)
{
    // The window manager makes the window as large as the screen some time
    // after it was asked to.
    if (fullScreen_)
        setScale(fullScreenFactor(clientSize_, event->size()));
    QScrollArea::resizeEvent(event);
    placeStateSign();
}

QImage Form::renderClient() const
{
    QImage image(client_->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    client_->render(&image, QPoint(), QRegion(client_->rect()));
    return image;
}

void Form::setResizable(bool resizable)
{
    resizable_ = resizable;
    setClientSize(clientSize_);
}

void Form::setNoMaximise()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void Form::waitUntilHidden()
{
    if (isHidden())
        return;
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
}

void Form::beginModal()
{
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
}

void Form::hideEvent(QHideEvent* event)
{
    QScrollArea::hideEvent(event);
    if (isHidden() && modalLoop_)
        modalLoop_->quit();
}

void Form::closeEvent(QCloseEvent* event)
{
    if (OnClose)
        OnClose();
    event->accept();
}

}  // namespace velunor::controls

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/image.h"

#include <QImage>
#include <QList>
#include <QScrollArea>
#include <QString>
#include <functional>

class QAction;
class QEventLoop;
class QLabel;

namespace velunor::controls {

class ComposedArea;

// A top-level window built from a description of its controls. The controls
// live in the form's client area, a white (or coloured) surface exactly as
// large as the controls reach; when the window is smaller, scroll bars bring
// the rest into reach. The window opens at its designed place.
class Form : public QScrollArea {
    Q_OBJECT
public:
    // `composed`: the client area's pixels, as the window's compositor keeps them.
    explicit Form(const Image& composed, QWidget* parent = nullptr);
    ~Form() override;

    // The client area, on which the form's direct children are placed.
    ComposedArea* client() const { return client_; }

    void setCaption(const QString& caption);
    // A state the title tells after the caption ("Velunor — pozastaveno"),
    // and screen readers with it; empty for none. A narrow window's title
    // shows `inTitle` instead when given ("Detail ‖"), and screen readers
    // are told `state` all the same. In full screen, where no title shows,
    // the state stands in large letters beside the picture (stateSign).
    void setState(const QString& state, const QString& inTitle = {});
    // What a right click anywhere in the window offers.
    void setContextMenu(QList<QAction*> actions) { contextMenu_ = std::move(actions); }
    void setColour(const QColor& colour);
    // Outer top-left corner of the frame on the screen.
    void setDesignedPlace(int left, int top)
    {
        designedPlace_ = {left, top};
        move(left, top);
    }
    void moveToDesignedPlace() { move(designedPlace_); }
    // Sizes the client area (at factor 1); a form that cannot be resized is
    // fixed to that size. In full screen the window keeps the screen, and the
    // client area takes the factor at which it now fits.
    void setClientSize(QSize size);
    QSize clientSize() const { return clientSize_; }

    // Shows the client area and its controls enlarged by `factor` (1: as
    // designed); a form that cannot be resized is fixed to the enlarged size.
    void setScale(double factor);
    double scale() const { return factor_; }

    // Full screen: the client area, enlarged to the largest size that fits
    // the screen with its proportions kept (fullScreenFactor), centred on
    // plain black margins. Leaving it brings back the window as it was
    // (normal or maximised) at factor 1.
    void setFullScreen(bool fullScreen);
    void toggleFullScreen() { setFullScreen(!fullScreen_); }
    bool fullScreen() const { return fullScreen_; }
    // The largest factor at which a client area of size `client` fits `screen`.
    static double fullScreenFactor(QSize client, QSize screen);

    // The state in full screen: white letters on black, a sixteenth of the
    // screen's height high (down to a twenty-fourth where that fits), in the
    // margin above the picture or, where that is too low, in the one right
    // of it; where neither holds them, over the picture in `area` (on the
    // client area at factor 1), as large as fits there. A window shows in
    // `area` nothing that moves; where none is given, the sign takes the
    // picture's top right corner. Hidden while there is no state or the
    // window is not in full screen.
    void setStateSignArea(QRect area) { stateSignArea_ = area; }
    QRect stateSignArea() const { return stateSignArea_; }
    const QLabel* stateSign() const { return stateSign_; }

    // The client area as the widgets paint it, whether the window is shown or
    // not: what the scene driver, the recorder and the tests take as the
    // window's picture.
    QImage renderClient() const;
    void setResizable(bool resizable);
    // Minimise box only, no maximise box.
    void setNoMaximise();

    // Shows the window modally: the other windows take no input until it
    // is hidden again. Timers go on firing.
    void beginModal();
    // Runs the event loop until the window is hidden.
    void waitUntilHidden();

    std::function<void()> OnClose;  // when the window is asked to close; it then hides

protected:
    // Places and sizes the controls on the client area for `factor`.
    virtual void scaleControls(double factor) { (void)factor; }
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void placeStateSign();

    ComposedArea* client_;
    QLabel* stateSign_;
    QRect stateSignArea_;
    bool resizable_ = true;
    QSize clientSize_;
    QPoint designedPlace_;
    double factor_ = 1;
    bool fullScreen_ = false;
    Qt::WindowStates stateBefore_;  // before full screen
    QSize clientSizeBefore_;        // before full screen
    QColor colour_ = Qt::white;
    QEventLoop* modalLoop_ = nullptr;
    QString caption_;
    QString state_;
    QString stateInTitle_;
    QList<QAction*> contextMenu_;
};

}  // namespace velunor::controls

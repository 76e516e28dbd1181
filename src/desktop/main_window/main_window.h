// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "controls/window_view.h"
#include "core/scene/main_window_scene.h"
#include "core/texts/texts.h"
#include "main_window/guide_panel.h"
#include "main_window/lesson_labels.h"

#include <QAction>

#include <functional>

class QWindow;

namespace velunor::desktop {

// The main window on the desktop: the scene's main window shown in a Qt
// window, its scroll bar and "Detail" as Qt's own widgets. Its windowed
// controls are reached by the names of their fields in the scene
// (`voltageSelector`, `detailButton`).
// F11 puts it in full screen (setFullScreen, toggleFullScreen) and takes it
// out again, as Escape does.
class MainWindowView : public controls::WindowView<MainWindow> {
public:
    explicit MainWindowView(QWidget* parent = nullptr);

    controls::ComposedArea* const bandPanel;
    controls::ComposedArea* const controlPanel;
    controls::ComposedArea* const circuitPanel;
    controls::Label* const voltageReadout;
    controls::Label* const letterP;
    controls::Label* const letterN;
    controls::ScrollBar* const voltageSelector;
    controls::Button* const detailButton;  // "Detail"
    // Stands where the characteristic graph is shown, painting nothing, so
    // that screen readers find the graph as one picture.
    QWidget* const characteristic;

    // The labels, the legend and the caption (see core/lesson_texts.h),
    // hidden until shown: the band diagram's labels over the picture, and
    // the strip below it, by which the client area grows.
    BandLabelsView* const bandLabels;
    LessonStrip* const lessonStrip;
    void setLabelsShown(bool shown);
    bool labelsShown() const { return labelsShown_; }

    // The guide's panel under the strip, hidden until the guide runs; the
    // client area grows by its height (at factor 1), which follows its texts
    // as far as the screen's height lets it (see GuidePanel): anew with each
    // stop, language, scale, screen and change of the screen's free area.
    GuidePanel* const guidePanel;
    void showGuide(bool shown);
    bool guideShown() const { return guideHeight_ > 0; }

    // Escape out of full screen: with the window not in full screen, this
    // is asked instead (the guide leaves on it).
    std::function<void()> OnEscape;

    // "Celá obrazovka" (F11), checked while in full screen: for the window's
    // context menu.
    QAction* fullScreenAction() const { return fullScreen_; }

    // The title and the full-screen action in `language` (at first the
    // default language).
    void setLanguage(Language language);

protected:
    void scaleControls(double factor) override;
    // Over the band labels, the legend and the depletion region's name, the
    // glossary's entry for the term shows as a tooltip.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect characteristicPlace_;
    QAction* fullScreen_ = nullptr;
    bool labelsShown_ = false;
    int guideHeight_ = 0;
    double factor_ = 1;
    Language language_ = DefaultLanguage;
    void fitClient();
    void fitGuide();
    int roomForGuide() const;
    void watchScreen();
    void keepOnScreen();
    bool fitting_ = false;
    QWindow* watchedWindow_ = nullptr;
    QMetaObject::Connection screenArea_;
};

}  // namespace velunor::desktop

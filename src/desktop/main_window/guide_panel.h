// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/guide/guide_tour.h"
#include "core/texts/texts.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <functional>

class QDialog;
class QScrollArea;
class QTextBrowser;

// The guide on the desktop (see core/guide/guide_tour.h): a panel under the
// strip below the picture, of Qt's own widgets. Its first row stays in place
// from stop to stop (the stop's title, "Stop 3 of 9", Back, Next, the
// glossary and Leave); below it what to watch, the question with its answers
// as buttons, and the feedback on the answer chosen or, at the summary, the
// result. Its height follows its texts at the window's width.
namespace velunor::desktop {

// A button whose text wraps onto as many lines as it needs.
class WrappingButton : public QPushButton {
public:
    explicit WrappingButton(QWidget* parent = nullptr);
    void setWrappedText(const QString& text);
    QString wrappedText() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QLabel* label_;
};

class GuidePanel : public QWidget {
public:
    explicit GuidePanel(QWidget* parent = nullptr);

    // Shows the walk's stop in `language`.
    void showWalk(const GuideWalk& walk, Language language);
    // Every text in `font`; the title and the feedback in bold.
    void setTextFont(const QFont& font);
    // The panel's height at `width` with every text shown whole.
    int heightAt(int width) const;
    // The least height it takes: its first row and a line of text.
    int leastHeight() const;

    // What its buttons ask; answers from 1.
    std::function<void()> OnBack;
    std::function<void()> OnNext;
    std::function<void()> OnLeave;
    std::function<void(int)> OnAnswer;

    QLabel* const title;
    QLabel* const stopCount;
    QPushButton* const back;
    QPushButton* const next;
    QPushButton* const glossary;
    QPushButton* const leave;
    QLabel* const watch;
    QLabel* const question;
    std::array<WrappingButton*, guide::MostAnswers> answers{};
    QLabel* const feedback;    // the verdict and why, or the result at the summary
    QScrollArea* const texts;  // all below the first row

    // The glossary's list of every term, shown by the Glossary button.
    QDialog* glossaryList() const { return glossaryList_; }
    void showGlossary();

private:
    QDialog* glossaryList_ = nullptr;
    QTextBrowser* glossaryText_ = nullptr;
    Language language_ = DefaultLanguage;
    QWidget* body_ = nullptr;
    int firstRowHeight() const;
    QLayout* top_ = nullptr;
};

// The glossary's tooltip text for a term: its name and its definition.
QString glossaryTip(Language language, Message name, Message definition);

}  // namespace velunor::desktop

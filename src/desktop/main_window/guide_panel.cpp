// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "main_window/guide_panel.h"

#include "controls/accessible_controls.h"
#include "core/guide/glossary.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace velunor::desktop {
namespace {

QString shownText(Language language, Message message)
{
    return QString::fromUtf8(text(language, message).data());
}

// This fills the message's two placeholders with the numbers as decimal text: 3 and 12 become "3"
// and "12".
QString filled(Language language, Message message, int first, int second)
{
    const std::string a = std::to_string(first);
    const std::string b = std::to_string(second);
    return QString::fromStdString(text(language, message, {a, b}));
}

// The margin is used once above and below a button's text, and twice on each side.
constexpr int ButtonMargin = 6;

QLabel* wrappingLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    // Plain text keeps a text that holds '<' from being taken as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Sets a text and names it alike for screen readers; says whether it changed.
bool setShown(QLabel* label, const QString& text)
{
    // An unchanged text leaves the label and its accessible name as they are. The false result
    // lets the caller skip an announcement.
    if (label->text() == text)
        return false;
    label->setText(text);
    label->setAccessibleName(text);
    return true;
}

void setShown(QPushButton* button, const QString& text)
{
    button->setText(text);
    button->setAccessibleName(text);
}

}  // namespace

WrappingButton::WrappingButton(QWidget* parent) : QPushButton(parent), label_(wrappingLabel(this))
{
    // Clicks pass through the label to the button, so pressing on the text presses the button.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(ButtonMargin * 2, ButtonMargin, ButtonMargin * 2, ButtonMargin);
    layout->addWidget(label_);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // With height-for-width set, layouts ask heightForWidth, and a button grows taller as it
    // narrows and its text wraps.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrappingButton::setWrappedText(const QString& text)
{
    label_->setText(text);
    setAccessibleName(text);
    // This makes the layout ask for the size hints again after the text changes.
    updateGeometry();
}

QString WrappingButton::wrappedText() const
{
    return label_->text();
}

int WrappingButton::heightForWidth(int width) const
{
    // The label loses two side margins of 2×6 px and the button gains 6 px above and below: a 200
    // px button gives its label 176 px and measures the label's height plus 12.
    return label_->heightForWidth(width - 4 * ButtonMargin) + 2 * ButtonMargin;
}

QSize WrappingButton::sizeHint() const
{
    // The preferred width is the label's unwrapped width plus both side margins.
    const int width = label_->sizeHint().width() + 4 * ButtonMargin;
    return {width, heightForWidth(width)};
}

QSize WrappingButton::minimumSizeHint() const
{
    // At the least width of 48 px, the label gets 24 px to wrap in.
    return {8 * ButtonMargin, heightForWidth(8 * ButtonMargin)};
}

QString glossaryTip(Language language, Message name, Message definition)
{
    // The name is on the first line and its definition on the next.
    return shownText(language, name) + QStringLiteral("\n") + shownText(language, definition);
}

GuidePanel::GuidePanel(QWidget* parent)
    : QWidget(parent),
      title(new QLabel(this)),
      stopCount(new QLabel(this)),
      back(new QPushButton(this)),
      next(new QPushButton(this)),
      glossary(new QPushButton(this)),
      leave(new QPushButton(this)),
      watch(wrappingLabel(this)),
      question(wrappingLabel(this)),
      feedback(wrappingLabel(this)),
      texts(new QScrollArea(this))
{
    setObjectName(QStringLiteral("GuidePanel"));
    // The panel fills its background white with black text, whatever the platform palette.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    title->setTextFormat(Qt::PlainText);

    auto* top = new QHBoxLayout;
    top->addWidget(title);
    top->addSpacing(12);
    top->addWidget(stopCount);
    top->addStretch(1);
    // The stretch before these buttons pushes them to the right of the first row.
    for (QPushButton* button : {back, next, glossary, leave})
        top->addWidget(button);
    // The row is kept so firstRowHeight can measure it.
    top_ = top;

    // The texts scroll up and down, never sideways: they wrap at the width.
    body_ = new QWidget;
    auto* textsColumn = new QVBoxLayout(body_);
    textsColumn->setContentsMargins(0, 0, 0, 0);
    for (QLabel* label : {watch, question})
        textsColumn->addWidget(label);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        answers[i] = new WrappingButton(body_);
        textsColumn->addWidget(answers[i]);
        // i is captured by value, and the number reported is 1-based: answers[0] reports 1.
        QObject::connect(answers[i], &QPushButton::clicked, this, [this, i] {
            if (OnAnswer)
                OnAnswer(static_cast<int>(i) + 1);
        });
    }
    textsColumn->addWidget(feedback);
    textsColumn->addStretch(1);
    texts->setFrameShape(QFrame::NoFrame);
    texts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    texts->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A resizable widget takes the viewport's width, so the labels wrap at it.
    texts->setWidgetResizable(true);
    // Its height follows its width alone, not the least height of each
    // text at the narrowest width it might take.
    body_->setMinimumHeight(1);
    texts->setWidget(body_);
    // The viewport paints with the window role, which this panel's palette makes white.
    texts->viewport()->setBackgroundRole(QPalette::Window);
    // The scroll area takes no focus itself, so Tab goes straight to its answers.
    texts->setFocusPolicy(Qt::NoFocus);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->addLayout(top);
    column->addWidget(texts, 1);
    // Whatever takes the focus in the texts, by Tab or otherwise, is
    // scrolled into sight.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Only widgets inside the texts are scrolled to, with 0 px of room at the sides and 4 px
        // above and below.
        if (now && body_->isAncestorOf(now))
            texts->ensureWidgetVisible(now, 0, 4);
    });

    // Tab goes from the stop's controls to its answers, in the order shown.
    QWidget* previous = back;
    for (QWidget* widget : {static_cast<QWidget*>(next), static_cast<QWidget*>(glossary), static_cast<QWidget*>(leave),
                            static_cast<QWidget*>(answers[0]), static_cast<QWidget*>(answers[1]),
                            static_cast<QWidget*>(answers[2]), static_cast<QWidget*>(answers[3])}) {
        // Each call places a widget right after the one before it in the Tab chain.
        setTabOrder(previous, widget);
        previous = widget;
    }
    QObject::connect(back, &QPushButton::clicked, this, [this] {
        if (OnBack)
            OnBack();
    });
    QObject::connect(next, &QPushButton::clicked, this, [this] {
        if (OnNext)
            OnNext();
    });
    QObject::connect(leave, &QPushButton::clicked, this, [this] {
        if (OnLeave)
            OnLeave();
    });
    QObject::connect(glossary, &QPushButton::clicked, this, [this] { showGlossary(); });
}

void GuidePanel::showWalk(const GuideWalk& walk, Language language)
{
    // The language is kept for showGlossary, which the glossary button may call later.
    language_ = language;
    const guide::Stop& stop = walk.current();
    const int count = static_cast<int>(guide::stops().size());
    setAccessibleName(shownText(language, Message::Guide));
    setShown(title, shownText(language, stop.title));
    // walk.stop() counts from 0, so the first of 12 stops reads "1" of "12".
    setShown(stopCount, filled(language, Message::GuideStopCount, walk.stop() + 1, count));
    setShown(back, shownText(language, Message::GuideBack));
    setShown(next, shownText(language, Message::GuideNext));
    setShown(glossary, shownText(language, Message::Glossary));
    setShown(leave, shownText(language, Message::GuideLeave));
    // Back is off at the first stop and Next at the last.
    back->setEnabled(!walk.atFirst());
    next->setEnabled(!walk.atLast());
    setShown(watch, shownText(language, stop.watch));

    question->setVisible(stop.asks);
    const GuideWalk::Answers& answered = walk.answers();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // A button is shown only when the stop asks and has an answer at that index. The rest are
        // hidden.
        const bool used = stop.asks && i < stop.question.used().size();
        answers[i]->setVisible(used);
        if (!used)
            continue;
        answers[i]->setWrappedText(shownText(language, stop.question.used()[i].text));
        // A tried answer stays a button: any may be chosen again.
        answers[i]->setCheckable(true);
        // answered.chosen is a 0-based index. Below 0, no button is checked.
        answers[i]->setChecked(answered.chosen == static_cast<int>(i));
    }
    QString said;
    if (stop.asks) {
        setShown(question, shownText(language, stop.question.text));
        if (answered.chosen >= 0) {
            // answered.chosen is used as an index into the stop's used answers.
            const guide::Answer& chosen = stop.question.used()[static_cast<std::size_t>(answered.chosen)];
            said = shownText(language, chosen.right ? Message::GuideRight : Message::GuideWrong) + QStringLiteral(" ") +
                   shownText(language, chosen.feedback);
        }
    } else if (walk.atLast()) {
        // The last stop without a question shows the result: the first-try right answers out of
        // all the questions.
        said = filled(language, guide::ResultMessage, walk.rightAtFirstTry(), guide::questionCount());
    }
    // An empty feedback is hidden rather than left as an empty line.
    feedback->setVisible(!said.isEmpty());
    // The announcement is made only when the text changed and is not empty, so showing the same
    // stop again stays silent.
    if (setShown(feedback, said) && !said.isEmpty())
        controls::announceAccessibly(feedback, QAccessible::NameChanged);
    // An open glossary is rebuilt in the new language.
    if (glossaryList_ && glossaryList_->isVisible())
        showGlossary();
}

void GuidePanel::setTextFont(const QFont& font)
{
    setFont(font);
    // The title and the feedback stand out in bold at the same size.
    QFont bold = font;
    bold.setBold(true);
    title->setFont(bold);
    feedback->setFont(bold);
}

int GuidePanel::heightAt(int width) const
{
    // Activating the layout first brings its margins and sizes up to date before they are read.
    layout()->activate();
    const QMargins margins = layout()->contentsMargins();
    // Measured beside a scroll bar: texts that fit so fit without one too,
    // and one never stays for want of the room it takes itself.
    const int bar = texts->verticalScrollBar()->sizeHint().width();
    // The room is the width less the margins and a scroll bar, and at least 1: 400 − 24 − 16 = 360
    // when the bar is 16 px wide.
    const int inside = std::max(width - margins.left() - margins.right() - bar, 1);
    return firstRowHeight() + body_->layout()->totalHeightForWidth(inside);
}

int GuidePanel::leastHeight() const
{
    // This is the first row plus one line of text, so at least one line shows.
    return firstRowHeight() + fontMetrics().lineSpacing();
}

int GuidePanel::firstRowHeight() const
{
    const QMargins margins = layout()->contentsMargins();
    // The first row's share is both margins, the row's height and the spacing between the row and
    // the texts.
    return margins.top() + top_->sizeHint().height() + layout()->spacing() + margins.bottom();
}

void GuidePanel::showGlossary()
{
    // The dialog is made once, as a child of this panel, and later calls reuse it.
    if (!glossaryList_) {
        glossaryList_ = new QDialog(this, Qt::Dialog);
        glossaryList_->setObjectName(QStringLiteral("Glossary"));
        glossaryText_ = new QTextBrowser(glossaryList_);
        auto* layout = new QVBoxLayout(glossaryList_);
        layout->addWidget(glossaryText_);
        glossaryList_->resize(520, 480);
    }
    QString html;
    for (const glossary::Entry& entry : glossary::entries())
        html += QStringLiteral("<p><b>%1</b><br>%2</p>")
                    .arg(shownText(language_, entry.name).toHtmlEscaped(),
                         shownText(language_, entry.definition).toHtmlEscaped());
    glossaryText_->setHtml(html);
    const QString name = shownText(language_, Message::Glossary);
    glossaryList_->setWindowTitle(name);
    glossaryText_->setAccessibleName(name);
    // raise brings an already open glossary to the front.
    glossaryList_->show();
    glossaryList_->raise();
}

}  // namespace velunor::desktop

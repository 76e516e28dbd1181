// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// Thousands of seeded random events on both windows, the invariants checked
// after every one. Time passes only as the events turn the session's clock,
// so no timer ticks while events are delivered, however busy the machine. A failure names the seed and the shortest
// sequence of events found that still breaks an invariant.
//
// VELUNOR_SEED=<n> runs that one seed; VELUNOR_EVENTS=<n> sets the events per seed.
#include <gtest/gtest.h>

#include "app/session.h"
#include "core/support/invariants.h"
#include "support/scroll_bar_part.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

namespace {

namespace slot = velunor::slot;

using robustness::Findings;

// The offscreen platform cannot raise a window and says so each time the
// detail window opens; nothing else is kept from the log.
const QtMessageHandler defaultMessageHandler =
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message != QLatin1String("This plugin does not support raise()"))
            defaultMessageHandler(type, context, message);
    });

enum class Kind {
    Key,          // a scroll-bar key pressed and released on the main window
    Position,     // the scroll bar set to a position (a click on an arrow or the track)
    ThumbDrag,    // the thumb dragged with the mouse to a place along the groove
    TickMain,     // 150 ms: one tick of each running timer of the main window (and three of the detail window's)
    TickDetail,   // a few times 50 ms: as many ticks of the detail window's timer, if it runs
    OpenDetail,   // "Detail", as its click does, if it can be used
    CloseDetail,  // the detail window's close box, if it is shown
    Resize,       // the main window resized
};

struct Event {
    Kind kind;
    int a = 0;
    int b = 0;
};

constexpr Qt::Key ScrollKeys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                                  Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};

std::string describe(const Event& event)
{
    std::ostringstream text;
    switch (event.kind) {
    case Kind::Key: text << "key " << QKeySequence(ScrollKeys[event.a]).toString().toStdString(); break;
    case Kind::Position: text << "position " << event.a; break;
    case Kind::ThumbDrag: text << "thumb drag to " << event.a / 10.0 << "% of the groove"; break;
    case Kind::TickMain: text << "150 ms"; break;
    case Kind::TickDetail: text << event.a << " x 50 ms"; break;
    case Kind::OpenDetail: text << "open detail"; break;
    case Kind::CloseDetail: text << "close detail"; break;
    case Kind::Resize: text << "resize to " << event.a << " x " << event.b; break;
    }
    return text.str();
}

std::vector<Event> generate(unsigned seed, int count)
{
    std::mt19937 random(seed);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Detail ticks come often and closing seldom, so that an open detail
    // window lives through whole cycles of its close-up.
    std::discrete_distribution<int> kinds({14, 6, 6, 36, 26, 5, 1, 6});
    std::vector<Event> events;
    events.reserve(count);
    for (int i = 0; i < count; ++i) {
        Event event{static_cast<Kind>(kinds(random))};
        switch (event.kind) {
        case Kind::Key: event.a = pick(0, 7); break;
        case Kind::Position: event.a = pick(0, 3); break;
        case Kind::ThumbDrag: event.a = pick(0, 1000); break;
        case Kind::TickDetail: event.a = pick(1, 8); break;
        case Kind::Resize: event.a = pick(300, 1100), event.b = pick(200, 700); break;
        default: break;
        }
        events.push_back(event);
    }
    return events;
}

using testing_support::scrollBarPart;

QRect sliderRect(const QScrollBar& bar)
{
    return scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
}

QRect grooveRect(const QScrollBar& bar)
{
    return scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
}

// What a run went through, to tell that the events reach the states that matter.
struct Coverage {
    std::array<int, 4> steps{};
    int detailOpenings = 0;
    int arrowFrames = 0;
    int pairHeldFrames = 0;
    int narrowOrLow = 0;
    int wideAndHigh = 0;
    int thumbDrags = 0;
    int inputBehindModal = 0;
    int avalancheBehindModal = 0;
};

// A further check for the harness's own test (a planted fault); none normally.
using velunor::desktop::DetailWindowView;
using velunor::desktop::MainWindowView;
std::function<void(Findings&, MainWindowView&, DetailWindowView&)> plantedFault;

// The side of the desktop the scene cannot check: the main window scrolls
// (its client area keeps the layout's size, and a scroll bar shows in each
// direction in which the window is too small), and the widgets show the scene.
void checkDesktop(Findings& findings, const velunor::Scene& scene, const MainWindowView& form,
                  const DetailWindowView& detail)
{
    if (form.client()->size() != QSize(816, 498))
        findings.add("client area ", form.client()->width(), " x ", form.client()->height(), ", not 816 x 498");
    if (form.isVisible()) {
        const QSize seen = form.viewport()->size();
        if (form.horizontalScrollBar()->isVisible() != (seen.width() < 816))
            findings.add("horizontal scroll bar ", (form.horizontalScrollBar()->isVisible() ? "shown" : "hidden"),
                         " with ", seen.width(), " px of client width");
        if (form.verticalScrollBar()->isVisible() != (seen.height() < 498))
            findings.add("vertical scroll bar ", (form.verticalScrollBar()->isVisible() ? "shown" : "hidden"), " with ",
                         seen.height(), " px of client height");
    }
    if (form.voltageSelector->Position() != scene.main.voltageSelector.Position())
        findings.add("the scroll bar shows ", form.voltageSelector->Position(), ", the scene is at ",
                     scene.main.voltageSelector.Position());
    if (form.voltageReadout->Caption().toStdString() != scene.main.voltageReadout.Caption())
        findings.add("the read-out shows \"", form.voltageReadout->Caption().toStdString(), "\"");
    if (form.detailButton->isEnabled() != scene.main.detailButton.Enabled())
        findings.add("\"Detail\" ", (form.detailButton->isEnabled() ? "enabled" : "greyed"), " on the desktop only");
    if (detail.isVisible() != scene.detail.shown)
        findings.add("the detail window ", (detail.isVisible() ? "shown" : "hidden"), " on the desktop only");
}

// Both windows as the program makes them, the main window shown, on a clock
// turned by the events alone; every event reaches the main window through its
// window, as the window system's would, so a modal detail window keeps them
// from its controls.
class Session {
public:
    Session()
    {
        mainView().show();
        flush();
        mainView().voltageSelector->setFocus();
        const std::function<void()> change = mainView().voltageSelector->OnChange;
        mainView().voltageSelector->OnChange = [this, change] {
            const velunor::Scene before = scene();
            change();
            if (!(scene() == before))
                changes_.push_back(scene().main.voltageSelector.Position());
        };
    }

    MainWindowView& mainView() { return session_.mainWindow(); }
    DetailWindowView& detailView() { return session_.detailWindow(); }
    const velunor::Scene& scene() const { return session_.scene(); }

    // Applies one event and checks everything after it.
    Findings apply(const Event& event)
    {
        Findings findings;
        const int before = scene().main.voltageSelector.Position();
        const bool modal = detailView().isVisible();
        changes_.clear();

        switch (event.kind) {
        case Kind::Key: {
            key(ScrollKeys[event.a]);
            coverage.inputBehindModal += modal;
            if (!modal) {
                const int expected = std::clamp(before + keyMove(ScrollKeys[event.a], before), 0, 3);
                if (scene().main.voltageSelector.Position() != expected)
                    findings.add("position ", scene().main.voltageSelector.Position(), " after the key, expected ",
                                 expected);
            }
            break;
        }
        case Kind::Position:
            if (!modal)
                mainView().voltageSelector->setPosition(event.a);
            break;
        case Kind::ThumbDrag:
            if (drag(event.a))
                ++coverage.thumbDrags;
            coverage.inputBehindModal += modal;
            break;
        case Kind::TickMain:
            coverage.avalancheBehindModal += modal && scene().main.avalancheTimer.Enabled();
            time().turn(150);
            break;
        case Kind::TickDetail:
            for (int i = 0; i < event.a; ++i) {
                time().turn(50);
                if (i + 1 < event.a && scene().detail.shown)
                    robustness::checkDetailWindow(findings, scene().detail);
            }
            break;
        case Kind::OpenDetail:
            if (mainView().detailButton->isEnabled() && !detailView().isVisible()) {
                session_.apply({velunor::Action::OpenDetail});  // as "Detail" does; the test runs no modal loop
                detailShown_ = true;
                ++coverage.detailOpenings;
            }
            break;
        case Kind::CloseDetail:
            if (detailView().isVisible())
                detailView().close();
            break;
        case Kind::Resize: mainView().resize(event.a, event.b); break;
        }
        flush();

        // One change event per change of the position, none for a request
        // that leaves it as it was; none at all behind the modal window.
        int previous = before;
        for (int position : changes_) {
            if (position == previous)
                findings.add("change event without a change (position ", position, ")");
            previous = position;
        }
        if (modal && scene().main.voltageSelector.Position() != before)
            findings.add("the scroll bar moved from ", before, " to ", scene().main.voltageSelector.Position(),
                         " behind the modal detail window");

        const Findings invariants = robustness::checkAll(scene(), detailShown_);
        if (!invariants.empty())
            findings.add(invariants.text());
        checkDesktop(findings, scene(), mainView(), detailView());
        if (plantedFault)
            plantedFault(findings, mainView(), detailView());
        record();
        return findings;
    }

    Coverage coverage;

private:
    velunor::controls::HandTurnedTime& time()
    {
        return static_cast<velunor::controls::HandTurnedTime&>(session_.time());
    }

    static int keyMove(Qt::Key key, int position)
    {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_PageUp: return -1;
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_PageDown: return +1;
        case Qt::Key_Home: return -position;
        case Qt::Key_End: return 3 - position;
        default: return 0;
        }
    }

    void flush()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    void record()
    {
        ++coverage.steps[std::clamp(scene().main.voltageSelector.Position(), 0, 3)];
        if (detailView().isVisible()) {
            coverage.arrowFrames += scene().detail.closeUpWithArrow.Visible();
            const int primary = scene().detail.primaryElectron.Left();
            coverage.pairHeldFrames += primary >= 123 && primary <= 125;
        }
        const QSize seen = mainView().viewport()->size();
        if (seen.width() < 816 || seen.height() < 498)
            ++coverage.narrowOrLow;
        else
            ++coverage.wideAndHigh;
    }

    QWindow* window1() { return mainView().windowHandle(); }

    void key(Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window1(), &press);
        QCoreApplication::sendEvent(window1(), &release);
    }

    void mouse(QEvent::Type type, QPoint inWindow, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPointF local(inWindow);
        QMouseEvent event(type, local, local, QPointF(mainView().mapToGlobal(inWindow)), button, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(window1(), &event);
    }

    // Presses the thumb, moves it in three steps to the place along the
    // groove, and lets go. Where the thumb is scrolled out of sight nothing
    // is pressed.
    bool drag(int perMille)
    {
        velunor::controls::ScrollBar& bar = *mainView().voltageSelector;
        const QRect thumb = sliderRect(bar);
        const QRect groove = grooveRect(bar);
        const QPoint start = bar.mapTo(&mainView(), thumb.center());
        if (!mainView().rect().contains(start) || mainView().childAt(start) != &bar)
            return false;
        const int centreX = groove.left() + thumb.width() / 2 + (groove.width() - thumb.width()) * perMille / 1000;
        const QPoint target = start + QPoint(centreX - thumb.center().x(), 0);
        mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 3; ++i)
            mouse(QEvent::MouseMove, start + (target - start) * i / 3, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton);
        return true;
    }

    velunor::desktop::Session session_{std::make_unique<velunor::controls::HandTurnedTime>()};
    std::vector<int> changes_;
    bool detailShown_ = false;
};

// Runs the events in fresh windows; returns the index of the first event
// after which a check fails, with what failed.
struct Failure {
    std::size_t index;
    std::string findings;
};

std::optional<Failure> run(const std::vector<Event>& events, Coverage* coverage = nullptr)
{
    Session session;
    Findings start = robustness::checkAll(session.scene(), false);
    checkDesktop(start, session.scene(), session.mainView(), session.detailView());
    if (!start.empty())
        return Failure{0, "before any event:\n" + start.text()};
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Findings findings = session.apply(events[i]);
        if (!findings.empty())
            return Failure{i, findings.text()};
    }
    if (coverage)
        *coverage = session.coverage;
    return std::nullopt;
}

// Cuts the failing prefix down: drops chunks of events, halving the chunk
// size, as long as what is left still fails (within a budget of replays).
std::vector<Event> shrink(std::vector<Event> events, Failure& failure)
{
    events.resize(failure.index + 1);
    int budget = 400;
    for (std::size_t chunk = events.size() / 2; chunk >= 1 && budget > 0; chunk /= 2) {
        for (std::size_t start = 0; start < events.size() && budget > 0;) {
            std::vector<Event> candidate(events.begin(), events.begin() + start);
            candidate.insert(candidate.end(), events.begin() + std::min(events.size(), start + chunk), events.end());
            --budget;
            if (auto found = run(candidate)) {
                candidate.resize(found->index + 1);
                events = std::move(candidate);
                failure = *found;
            } else {
                start += chunk;
            }
        }
    }
    return events;
}

int environmentNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

std::string report(unsigned seed, int count, std::size_t firstFailure, const std::vector<Event>& shortest,
                   const Failure& failure)
{
    std::ostringstream text;
    text << "seed " << seed << ": an invariant broke after event " << firstFailure + 1 << " of " << count
         << " (rerun with VELUNOR_SEED=" << seed << ").\nShortest failing sequence found (" << shortest.size()
         << " events):\n";
    for (std::size_t i = 0; i < shortest.size(); ++i)
        text << "  " << i + 1 << ". " << describe(shortest[i]) << '\n';
    text << "What failed after the last of them:\n" << failure.findings;
    return text.str();
}

TEST(RandomEvents, InvariantsHoldAfterEveryEvent)
{
    std::vector<unsigned> seeds{1, 2, 3, 4};
    if (const int seed = environmentNumber("VELUNOR_SEED", -1); seed >= 0)
        seeds = {static_cast<unsigned>(seed)};
    const int count = environmentNumber("VELUNOR_EVENTS", 2500);

    for (unsigned seed : seeds) {
        const std::vector<Event> events = generate(seed, count);
        Coverage coverage;
        std::optional<Failure> failure = run(events, &coverage);
        if (!failure) {
            SCOPED_TRACE(testing::Message() << "seed " << seed);
            for (int step = 0; step < 4; ++step)
                EXPECT_GT(coverage.steps[step], 0) << "step " << step << " never reached";
            EXPECT_GE(coverage.detailOpenings, 3);
            EXPECT_GT(coverage.arrowFrames, 0) << "the close-up never got as far as the arrow";
            EXPECT_GT(coverage.pairHeldFrames, 0);
            EXPECT_GT(coverage.narrowOrLow, 0);
            EXPECT_GT(coverage.wideAndHigh, 0);
            EXPECT_GE(coverage.thumbDrags, 10);
            EXPECT_GT(coverage.inputBehindModal, 0);
            EXPECT_GT(coverage.avalancheBehindModal, 0);
            continue;
        }
        const std::size_t firstFailure = failure->index;
        const std::vector<Event> shortest = shrink(events, *failure);
        ADD_FAILURE() << report(seed, count, firstFailure, shortest, *failure);
        return;
    }
}

// The events really reach the program: keys and drags move the scroll bar
// while the main window takes input, and none of them do behind the modal
// detail window, whose close-up runs meanwhile with the avalanche behind it.
TEST(RandomEvents, KeysAndDragsReachTheScrollBarOnlyWithoutTheModalWindow)
{
    Session session;
    const velunor::Scene& scene = session.scene();
    EXPECT_TRUE(session.apply({Kind::Key, 7}).empty());  // End
    ASSERT_EQ(scene.main.voltageSelector.Position(), 3);
    EXPECT_TRUE(session.apply({Kind::ThumbDrag, 0}).empty());
    ASSERT_EQ(scene.main.voltageSelector.Position(), 0) << "the thumb drag did not reach the scroll bar";
    EXPECT_TRUE(session.apply({Kind::ThumbDrag, 1000}).empty());
    ASSERT_EQ(scene.main.voltageSelector.Position(), 3);

    EXPECT_TRUE(session.apply({Kind::OpenDetail}).empty());
    ASSERT_TRUE(session.detailView().isVisible());
    const int leadBefore = scene.main.carrier(slot::AvalancheLead1).Left();
    for (const Event& event :
         {Event{Kind::Key, 6}, Event{Kind::ThumbDrag, 0}, Event{Kind::TickMain}, Event{Kind::TickDetail, 8}}) {
        const Findings findings = session.apply(event);
        EXPECT_TRUE(findings.empty()) << describe(event) << ":\n" << findings.text();
    }
    EXPECT_EQ(scene.main.voltageSelector.Position(), 3);
    EXPECT_NE(scene.main.carrier(slot::AvalancheLead1).Left(), leadBefore)
        << "the avalanche stood still behind the detail window";
    EXPECT_EQ(scene.detail.primaryElectron.Left(), 60 + 3 + 8) << "one close-up tick for each 50 ms turned";

    EXPECT_TRUE(session.apply({Kind::CloseDetail}).empty());
    EXPECT_TRUE(session.apply({Kind::Key, 6}).empty());  // Home
    EXPECT_EQ(scene.main.voltageSelector.Position(), 0);
}

// The harness itself: a fault planted in the checks (the detail window open
// while the main window is narrower than 600 px) is found, and the failing
// run is cut down to the few events that it needs: a narrow window, 9 V and
// "Detail", in some order.
TEST(RandomEvents, AFailureIsCutDownToAShortSequence)
{
    plantedFault = [](Findings& findings, MainWindowView& mainView, DetailWindowView& detailView) {
        if (detailView.isVisible() && mainView.width() < 600)
            findings.add("planted fault");
    };
    const std::vector<Event> events = generate(1, 2500);
    std::optional<Failure> failure = run(events);
    ASSERT_TRUE(failure.has_value());
    const std::size_t firstFailure = failure->index;
    const std::vector<Event> shortest = shrink(events, *failure);
    plantedFault = nullptr;

    const std::string text = report(1, 2500, firstFailure, shortest, *failure);
    EXPECT_LE(shortest.size(), 4u) << text;
    EXPECT_LE(shortest.size(), firstFailure + 1);
    EXPECT_NE(failure->findings.find("planted fault"), std::string::npos) << text;
    EXPECT_NE(text.find("VELUNOR_SEED=1"), std::string::npos);
}

}  // namespace

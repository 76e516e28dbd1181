// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// velunor-driver run as its own process: scripts in, scene reports, pictures
// and errors out. Whole scene reports are compared with the ones recorded
// in tests/driver/golden/ (see printsRecordedReport below).
//
// The same tests run against the page's driver (scripts/web-driver, the page
// in headless Chromium) when VELUNOR_DRIVER_COMMAND names it: it speaks the
// same protocol, so it must give the same reports, errors and exit codes.
#include <gtest/gtest.h>

#include "core/texts/lesson_texts.h"
#include "support/qimage_pixels.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

QRect toQt(const velunor::Rect& rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
}

struct DriverRun {
    std::string out;
    std::string err;
    int exitCode = -1;
};

// The driver under test: the desktop's, or the one VELUNOR_DRIVER_COMMAND names.
QString driverCommand()
{
    const QString named = qEnvironmentVariable("VELUNOR_DRIVER_COMMAND");
    return named.isEmpty() ? QStringLiteral(VELUNOR_DRIVER) : named;
}

bool testingThePage()
{
    return !qEnvironmentVariableIsEmpty("VELUNOR_DRIVER_COMMAND");
}

DriverRun runDriver(const std::string& script,
                    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                    const QString& command = driverCommand(), const QStringList& arguments = {})
{
    QProcess driver;
    driver.setProcessEnvironment(environment);
    driver.start(command, arguments);
    if (!driver.waitForStarted())
        return {};
    driver.write(script.data(), static_cast<qint64>(script.size()));
    driver.closeWriteChannel();
    driver.waitForFinished(120000);
    return {driver.readAllStandardOutput().toStdString(), driver.readAllStandardError().toStdString(),
            driver.exitStatus() == QProcess::NormalExit ? driver.exitCode() : -1};
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// One `dump`: the rest of each line by the name it starts with
// ("Form1.Image16" -> "left=436 top=165 visible=1").
using Dump = std::map<std::string, std::string>;

std::vector<Dump> dumpsIn(const std::string& out)
{
    std::vector<Dump> dumps(1);
    for (const std::string& line : linesOf(out)) {
        if (line == "end") {
            dumps.emplace_back();
            continue;
        }
        const auto space = line.find(' ');
        dumps.back()[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
    }
    dumps.pop_back();  // what followed the last "end"
    return dumps;
}

std::vector<Dump> dumpsOf(const std::string& script)
{
    const DriverRun run = runDriver(script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return dumpsIn(run.out);
}

std::string entry(const Dump& dump, const std::string& name)
{
    const auto found = dump.find(name);
    return found == dump.end() ? "<no line>" : found->second;
}

struct Expected {
    std::string name;
    std::string line;
};

void expectLines(const Dump& dump, const std::vector<Expected>& expected)
{
    for (const Expected& line : expected)
        EXPECT_EQ(entry(dump, line.name), line.line) << line.name;
}

std::string form1(const std::string& control)
{
    return "Form1." + control;
}

std::string form2(const std::string& control)
{
    return "Form2." + control;
}

// The recorded scene reports (tests/driver/golden/): NAME.script is a script,
// NAME.txt everything velunor-driver printed for it. They are recorded by
// scripts/update-driver-goldens, on purpose, when a change is meant to move
// what the scene reports; the tests only read them.
std::string recorded(const std::string& file)
{
    QFile text(QStringLiteral(VELUNOR_GOLDEN_DIR "/") + QString::fromStdString(file));
    if (!text.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << text.fileName().toStdString();
        return {};
    }
    return text.readAll().toStdString();
}

// The run ended well and printed the recorded report of `name`, line for
// line. Each line that differs is named with the dump it belongs to.
testing::AssertionResult printsRecordedReport(const DriverRun& run, const std::string& name)
{
    if (run.exitCode != 0)
        return testing::AssertionFailure() << "exit code " << run.exitCode << ": " << run.err;
    const std::string report = recorded(name + ".txt");
    if (!report.empty() && run.out == report)
        return testing::AssertionSuccess();
    const std::vector<std::string> expected = linesOf(report);
    const std::vector<std::string> printed = linesOf(run.out);
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "not the report recorded in " << name << ".txt";
    if (printed.size() != expected.size())
        failure << " (" << printed.size() << " lines instead of " << expected.size() << ")";
    constexpr int Shown = 20;
    int differing = 0;
    int dump = 1;
    for (std::size_t i = 0; i < std::max(expected.size(), printed.size()); ++i) {
        const std::string want = i < expected.size() ? expected[i] : "<no line>";
        const std::string got = i < printed.size() ? printed[i] : "<no line>";
        if (want != got && ++differing <= Shown)
            failure << "\n  dump " << dump << ", line " << i + 1 << ":\n    recorded: " << want
                    << "\n    printed:  " << got;
        dump += want == "end";
    }
    if (differing > Shown)
        failure << "\n  and " << differing - Shown << " more lines";
    return failure;
}

// The recorded script NAME.script gives the recorded report.
void expectRecordedReport(const std::string& name)
{
    EXPECT_TRUE(printsRecordedReport(runDriver(recorded(name + ".script")), name));
}

TEST(DriverScene, AfterStartUpBothWindowsStandAsCreated)
{
    expectRecordedReport("start");
}

// A test name made of the script line: "tick 1.5" -> "tick_1_5".
std::string nameOf(std::string_view line, std::size_t index)
{
    std::string name = std::to_string(index) + "_";
    for (char c : line)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Every way of going from the start straight to 9 V gives the same scene:
// the avalanche lining-up of the start-up trains.
class StraightTo9V : public testing::TestWithParam<const char*> {};

TEST_P(StraightTo9V, LinesTheTrainsUpForTheAvalanche)
{
    EXPECT_TRUE(printsRecordedReport(runDriver(std::string(GetParam()) + "\ndump\n"), "straight-to-9v"));
}

INSTANTIATE_TEST_SUITE_P(Moves, StraightTo9V,
                         testing::Values("key End", "position 3", "position 99", "key Right 3", "key Down 3",
                                         "key PageDown 5"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return nameOf(info.param, info.index);
                         });

TEST(DriverScene, KeysAndThumbMoveTheScrollBarLikeTheDesktop)
{
    const std::vector<Dump> dumps = dumpsOf(
        "key Right 2\ndump\n"
        "key Left\ndump\n"
        "key Up\ndump\n"
        "key End\nkey PageUp\ndump\n"
        "key Home\ndump\n"
        "position -4\ndump\n");
    ASSERT_EQ(dumps.size(), 6u);
    const char* const expected[] = {"position=2", "position=1", "position=0", "position=2", "position=0", "position=0"};
    for (std::size_t i = 0; i < dumps.size(); ++i)
        EXPECT_EQ(entry(dumps[i], form1("ScrollBar1")), expected[i]) << i;
    EXPECT_EQ(entry(dumps[1], form1("Label1")), "caption=\"Napětí: 3V\"");
    EXPECT_EQ(entry(dumps[1], form1("Timer1")), "enabled=1 interval=150");
}

TEST(DriverScene, DriftTicksAt3V)
{
    expectRecordedReport("drift-at-3v");
}

TEST(DriverScene, AvalancheTicksStraightFrom0VTo9V)
{
    expectRecordedReport("avalanche-at-9v");
}

TEST(DriverScene, DetailWindowPlaysItsCloseUpWhileTheAvalancheGoesOn)
{
    expectRecordedReport("detail");
}

TEST(DriverScene, EveryVoltageUpAndDownWithTicks)
{
    expectRecordedReport("every-voltage");
}

// "Detail" closed and at once opened again, forty times, now and then with a
// picture of the hidden window taken in between: shown every time, and every
// report line as velunor-driver gives it. (The page's dialog gets an event
// for each closing after the script has moved on; it must change nothing.)
TEST(DriverScene, DetailClosedAndOpenedAgainAtOnceIsShownEveryTime)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string hidden = folder.filePath(QStringLiteral("hidden.png")).toStdString();
    std::string script = "key End\ndetail open\n";
    for (int round = 0; round < 40; ++round)
        script += std::string("detail close\n") + (round % 8 == 7 ? "render detail " + hidden + "\n" : "") +
                  "detail open\ndump\n";
    const DriverRun desktop =
        runDriver(script, QProcessEnvironment::systemEnvironment(), QStringLiteral(VELUNOR_DRIVER));
    const DriverRun tested = runDriver(script);
    ASSERT_EQ(desktop.exitCode, 0) << desktop.err;
    ASSERT_EQ(tested.exitCode, 0) << tested.err;

    const std::vector<std::string> expected = linesOf(desktop.out);
    const std::vector<std::string> lines = linesOf(tested.out);
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    const std::vector<Dump> dumps = dumpsIn(tested.out);
    ASSERT_EQ(dumps.size(), 40u);
    for (std::size_t round = 0; round < dumps.size(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        expectLines(dumps[round], {{"Form2", "visible=1"}, {form2("Timer1"), "enabled=1 interval=50"}});
    }
}

// Each bad line stops the script there: one error line naming it, exit
// status 2, and nothing of the lines after it runs.
struct BadLine {
    const char* line;
    const char* message;  // a part of the error message
};

void PrintTo(const BadLine& bad, std::ostream* out)
{
    *out << '"' << bad.line << '"';
}

class DriverErrors : public testing::TestWithParam<BadLine> {};

TEST_P(DriverErrors, StopTheScriptAtTheBadLine)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string after = folder.filePath(QStringLiteral("after.png")).toStdString();
    const DriverRun run = runDriver(std::string("# a comment, then a blank line\n\ndump\n") + GetParam().line +
                                    "\nrender main " + after + "\ndump\n");

    EXPECT_EQ(run.exitCode, 2);
    const std::vector<std::string> errors = linesOf(run.err);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().rfind("error: 4: ", 0), 0u) << errors.back();
    EXPECT_NE(errors.back().find(GetParam().message), std::string::npos) << errors.back();
    EXPECT_EQ(dumpsIn(run.out).size(), 1u) << "only the dump before the bad line runs";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(after)));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DriverErrors,
    testing::Values(
        BadLine{"leap", "unknown command"}, BadLine{"Dump", "unknown command"},
        BadLine{"detail shut", "unknown command"}, BadLine{"render both x.png", "unknown command"},
        BadLine{"tick 0", "positive whole number"}, BadLine{"tick -2", "positive whole number"},
        BadLine{"tick 1.5", "positive whole number"}, BadLine{"tick three", "positive whole number"},
        BadLine{"tick 99999999999", "out of range"}, BadLine{"detail tick 0", "positive whole number"},
        BadLine{"key Left +1", "positive whole number"}, BadLine{"position x", "whole number"},
        BadLine{"position 1e3", "whole number"}, BadLine{"position -99999999999", "out of range"},
        BadLine{"key Escape", "unknown key"}, BadLine{"key left", "unknown key"}, BadLine{"key", "missing argument"},
        BadLine{"position", "missing argument"}, BadLine{"render main", "missing argument"},
        BadLine{"render detail", "missing argument"}, BadLine{"detail", "missing argument"},
        BadLine{"dump all", "unexpected argument"}, BadLine{"tick 1 2", "unexpected argument"},
        BadLine{"key End 2 3", "unexpected argument"}, BadLine{"position 1 2", "unexpected argument"},
        BadLine{"detail open now", "unexpected argument"}, BadLine{"jump now", "unexpected argument"},
        BadLine{"back 0", "positive whole number"}, BadLine{"back -1", "positive whole number"},
        BadLine{"back", "cannot go back 1 tick: the history holds 0"},
        BadLine{"labels", "missing argument: labels needs one of on, off"}, BadLine{"labels yes", "unknown command"},
        BadLine{"labels on now", "unexpected argument"}, BadLine{"lang", "missing argument"},
        BadLine{"lang fr", "unknown language 'fr' (expected one of cs, en, sk, de, uk)"},
        BadLine{"lang EN", "unknown language"}, BadLine{"lang de_DE", "unknown language"},
        BadLine{"lang en de", "unexpected argument"},
        BadLine{"guide", "missing argument: guide needs one of start, leave, next, back, answer"},
        BadLine{"guide answer", "missing argument"}, BadLine{"guide answer 0", "answer's number, 1 to 4"},
        BadLine{"guide answer 5", "answer's number, 1 to 4"}, BadLine{"guide answer 1", "the guide is not running"},
        BadLine{"guide start now", "unexpected argument"},
        BadLine{"render main /nonexistent-folder/main.png", "cannot write"},
        BadLine{"render detail /nonexistent-folder/detail.png", "cannot write"},
        BadLine{"tick 2147483647", "N must be at most 1000000"}, BadLine{"detail tick 1000001", "at most 1000000"},
        BadLine{"key Right 1000001", "at most"}),
    [](const testing::TestParamInfo<BadLine>& info) { return nameOf(info.param.line, info.index); });

TEST(DriverScript, EndOfInputExitsCleanly)
{
    const DriverRun empty = runDriver("");
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "");

    const DriverRun skipped = runDriver("# only comments\n\n   \n\t# and blanks\n");
    EXPECT_EQ(skipped.exitCode, 0);
    EXPECT_EQ(skipped.out, "");
}

// A line of 40 MB, a comment or a bad one, is read and answered in
// seconds, the bad one with the error that quotes it whole, by either
// driver. The bound is generous, for a loaded machine: a limit, not a delay.
TEST(DriverScript, AHugeLineIsAnsweredInSeconds)
{
    constexpr qint64 Bound = 60'000;  // milliseconds
    const std::string filler(40'000'000, 'x');
    struct Case {
        const char* what;
        std::string script;
        int exitCode;
        std::string error;  // the error line expected, whole
    };
    // clang-format off
    const Case cases[] = {
        {"a comment", "#" + filler + "\ndump\n", 0, ""},
        {"a bad line", "position 3 " + filler + "\ndump\n", 2,
         "error: 1: unexpected argument '" + filler + "' after position\n"},
    };
    // clang-format on
    const DriverRun plain = runDriver("dump\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QElapsedTimer clock;
        clock.start();
        const DriverRun run = runDriver(c.script);
        const qint64 took = clock.elapsed();
        EXPECT_EQ(run.exitCode, c.exitCode);
        // (Qt may say first that it has no runtime folder.)
        const std::size_t error = run.err.find("error:");
        EXPECT_TRUE(c.error.empty() ? error == std::string::npos
                                    : run.err.ends_with(c.error) && error == run.err.size() - c.error.size())
            << run.err.size() << " bytes on standard error: " << run.err.substr(0, 200);
        EXPECT_EQ(run.out, c.exitCode == 0 ? plain.out : "");
        EXPECT_LT(took, Bound);
    }
}

// The page's driver started on a page that is none of Velunor's, or on no
// page at all, says so in one line and exits 1 at once rather than waiting
// for a program that never starts.
TEST(DriverPage, APageThatIsNotVelunorsFailsAtOnce)
{
    if (!testingThePage())
        GTEST_SKIP() << "the page's driver alone is started on a page";
    QTemporaryDir folder;
    const QString other = folder.filePath(QStringLiteral("other.html"));
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<!doctype html><title>Another page</title><p>Nothing of Velunor here.</p>\n");
    }
    struct Case {
        QString page;
        const char* error;  // a part of the one line
    };
    for (const Case& c : {Case{other, "error: not a Velunor page: file://"},
                          Case{folder.filePath(QStringLiteral("missing.html")), "error: no page at "}}) {
        SCOPED_TRACE(c.page.toStdString());
        QElapsedTimer clock;
        clock.start();
        const DriverRun run = runDriver("dump\n", QProcessEnvironment::systemEnvironment(), driverCommand(), {c.page});
        EXPECT_LT(clock.elapsed(), 30'000);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Going back and jumping to the impact give exactly the scene, and the
// pictures, of the plain ticks that lead there.
struct SameScene {
    const char* what;
    const char* script;
    const char* plain;  // the same scene without back or jump
};

void PrintTo(const SameScene& same, std::ostream* out)
{
    *out << same.what;
}

class DriverTimeBack : public testing::TestWithParam<SameScene> {};

TEST_P(DriverTimeBack, GivesTheSceneOfThePlainTicks)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto run = [&folder](const char* name, const std::string& script) {
        const std::string dir = folder.filePath(QString::fromUtf8(name)).toStdString();
        QDir().mkpath(QString::fromStdString(dir));
        return runDriver(script + "\ndump\nrender main " + dir + "/main.png\nrender detail " + dir + "/detail.png\n");
    };
    const DriverRun tested = run("tested", GetParam().script);
    const DriverRun plain = run("plain", GetParam().plain);
    ASSERT_EQ(tested.exitCode, 0) << tested.err;
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(tested.out, plain.out);
    for (const char* picture : {"main.png", "detail.png"}) {
        const QByteArray expected = contents(folder.filePath(QStringLiteral("plain/") + QString::fromUtf8(picture)));
        EXPECT_FALSE(expected.isEmpty()) << picture;
        EXPECT_EQ(contents(folder.filePath(QStringLiteral("tested/") + QString::fromUtf8(picture))), expected)
            << picture;
    }
}

// The new pair first shows on the 63rd close-up tick after "Detail" and the
// arrow on the 64th (see DetailWindowPlaysItsCloseUpWhileTheAvalancheGoesOn),
// and the cycle is 110 ticks; a jump steps as the program does, the main window's timers ticking
// on every third close-up tick.
INSTANTIATE_TEST_SUITE_P(
    Scripts, DriverTimeBack,
    testing::Values(
        SameScene{"back_one_main_tick", "position 3\ntick 7\nback", "position 3\ntick 6"},
        SameScene{"back_over_both_windows", "key End\ndetail open\ndetail tick 40\ntick 5\ndetail tick 3\nback 4",
                  "key End\ndetail open\ndetail tick 40\ntick 4"},
        SameScene{"back_and_the_same_ticks_again", "position 2\ntick 30\nback 30\ntick 30", "position 2\ntick 30"},
        SameScene{"back_over_no_change", "position 3\ntick 3\nkey End\nposition 3\ndetail close\nback 2",
                  "position 3\ntick"},
        SameScene{"back_as_far_as_is_kept", "position 1\ntick 1300\nback 1200", "position 1\ntick 100"},
        SameScene{"jump", "position 3\ndetail open\njump", "position 3\ndetail open\ndetail tick 62\ntick 20"},
        SameScene{"jump_then_two_ticks_show_the_arrow", "position 3\ndetail open\njump\ndetail tick 2",
                  "position 3\ndetail open\ndetail tick 64\ntick 20"},
        SameScene{"jump_twice", "position 3\ndetail open\ndetail tick 70\njump\njump",
                  "position 3\ndetail open\ndetail tick 282\ntick 70"},
        SameScene{"back_after_jump_undoes_one_step", "position 3\ndetail open\njump\nback",
                  "position 3\ndetail open\ndetail tick 61\ntick 20"},
        SameScene{"jump_without_detail", "position 3\ntick 2\njump", "position 3\ntick 2"}),
    [](const testing::TestParamInfo<SameScene>& info) { return std::string(info.param.what); });

// After `jump` neither the arrow nor the new pair shows; the next close-up
// tick shows the pair at its creation point, the one after it the arrow.
TEST(DriverTimeBack, JumpStopsJustBeforeThePair)
{
    const std::vector<Dump> dumps =
        dumpsOf("key End\ndetail open\ndetail tick 20\njump\ndump\ndetail tick\ndump\ndetail tick\ndump\n");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(entry(dumps[0], form2("Image3")), "left=-51 top=16 visible=0");
    EXPECT_NE(entry(dumps[0], form2("Image5")).rfind("left=114 top=232", 0), 0u);
    EXPECT_EQ(entry(dumps[1], form2("Image3")), "left=-51 top=16 visible=0");
    EXPECT_EQ(entry(dumps[1], form2("Image5")).rfind("left=114 top=232", 0), 0u);
    EXPECT_EQ(entry(dumps[2], form2("Image3")), "left=-51 top=16 visible=1");
}

// A `back` beyond the ticks since the last input is refused like any bad
// line: one error line, exit status 2, nothing after it run.
struct RefusedBack {
    const char* what;
    const char* script;  // the last line is the refused one
    int line;
    const char* message;
};

void PrintTo(const RefusedBack& refused, std::ostream* out)
{
    *out << refused.what;
}

class DriverRefusedBack : public testing::TestWithParam<RefusedBack> {};

TEST_P(DriverRefusedBack, StopsTheScript)
{
    const DriverRun run = runDriver(std::string(GetParam().script) + "\ndump\n");
    EXPECT_EQ(run.exitCode, 2);
    const std::vector<std::string> errors = linesOf(run.err);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "error: " + std::to_string(GetParam().line) + ": " + GetParam().message);
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, DriverRefusedBack,
    testing::Values(
        RefusedBack{"at_the_start", "back", 1,
                    "cannot go back 1 tick: the history holds 0 (the ticks since the last input, at most 1200)"},
        RefusedBack{"across_a_new_position", "position 3\ntick 3\nposition 2\ntick\nback 2", 5,
                    "cannot go back 2 ticks: the history holds 1 (the ticks since the last input, at most 1200)"},
        RefusedBack{"across_detail_closed", "position 3\ndetail open\ndetail tick 5\ndetail close\nback", 5,
                    "cannot go back 1 tick: the history holds 0 (the ticks since the last input, at most 1200)"},
        RefusedBack{"across_detail_opened", "key End\ntick 2\ndetail open\n# a comment\nback", 5,
                    "cannot go back 1 tick: the history holds 0 (the ticks since the last input, at most 1200)"},
        RefusedBack{"beyond_the_history", "position 1\ntick 1250\nback 1201", 3,
                    "cannot go back 1201 ticks: the history holds 1200 (the ticks since the last input, at most 1200)"},
        RefusedBack{"back_twice_too_far", "position 1\ntick 3\nback 2\nback 2", 4,
                    "cannot go back 2 ticks: the history holds 1 (the ticks since the last input, at most 1200)"}),
    [](const testing::TestParamInfo<RefusedBack>& info) { return std::string(info.param.what); });

// A run through every window and timer, rendering both windows; {DIR} is
// replaced with the folder the pictures go to.
std::string renderingScript(const QString& folder)
{
    std::string script =
        "render main {DIR}/start.png\n"
        "render detail {DIR}/detail-hidden.png\n"
        "key End\ntick 20\n"
        "detail open\ndetail tick 66\ntick 3\n"
        "dump\n"
        "render main {DIR}/avalanche.png\n"
        "render detail {DIR}/detail.png\n";
    const std::string dir = folder.toStdString();
    for (auto at = script.find("{DIR}"); at != std::string::npos; at = script.find("{DIR}"))
        script.replace(at, 5, dir);
    return script;
}

TEST(DriverScript, TwoRunsGiveTheSameReportAndPictures)
{
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    const DriverRun one = runDriver(renderingScript(first.path()));
    const DriverRun two = runDriver(renderingScript(second.path()));
    ASSERT_EQ(one.exitCode, 0) << one.err;
    ASSERT_EQ(two.exitCode, 0) << two.err;
    EXPECT_EQ(one.out, two.out);

    for (const char* name : {"start.png", "detail-hidden.png", "avalanche.png", "detail.png"}) {
        const QByteArray a = contents(first.filePath(QString::fromUtf8(name)));
        EXPECT_FALSE(a.isEmpty()) << name;
        EXPECT_EQ(a, contents(second.filePath(QString::fromUtf8(name)))) << name;
    }
}

TEST(DriverScript, RendersTheClientAreasAsTheyStand)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const DriverRun run = runDriver(renderingScript(folder.path()));
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const QImage start(folder.filePath(QStringLiteral("start.png")));
    const QImage avalanche(folder.filePath(QStringLiteral("avalanche.png")));
    EXPECT_EQ(start.size(), QSize(816, 498));
    EXPECT_EQ(avalanche.size(), QSize(816, 498));
    EXPECT_EQ(QImage(folder.filePath(QStringLiteral("detail-hidden.png"))).size(), QSize(129, 337));
    EXPECT_EQ(QImage(folder.filePath(QStringLiteral("detail.png"))).size(), QSize(129, 337));

    // The circuit's panel (client columns 288-488, rows 320-496) has its red
    // current-flow dashes only at 9 V.
    using testing_support::colours::Red;
    EXPECT_EQ(testing_support::countPixels(start, 288, 488, 320, 496, Red), 0);
    EXPECT_GT(testing_support::countPixels(avalanche, 288, 488, 320, 496, Red), 0);
}

// The labels are a way of showing the scene, no part of it: on, the main
// window's picture grows by the strip below it and shows the band diagram's
// labels, and is otherwise as it was; the scene report is the same; off
// again, every picture is byte for byte as before.
TEST(DriverLabels, ShowTheStripAndTheLabelsAndChangeNothingElse)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto file = [&folder](const char* name) { return folder.filePath(QString::fromUtf8(name)); };
    const std::string dir = folder.path().toStdString();
    const DriverRun run = runDriver("position 3\ntick 5\ndump\nrender main " + dir + "/off.png\nrender detail " + dir +
                                    "/detail-off.png\nlabels on\ndump\nrender main " + dir + "/on.png\nrender detail " +
                                    dir + "/detail-on.png\nlabels off\nlabels off\ndump\n" + "render main " + dir +
                                    "/off-again.png\nlabels on\ndetail open\nrender main " + dir + "/close-up.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Dump> dumps = dumpsIn(run.out);
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[1], dumps[0]);
    EXPECT_EQ(dumps[2], dumps[0]);

    const QImage off = QImage(file("off.png")).convertToFormat(QImage::Format_RGB32);
    const QImage on = QImage(file("on.png")).convertToFormat(QImage::Format_RGB32);
    const QImage closeUp = QImage(file("close-up.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(off.size(), QSize(816, 498));
    ASSERT_EQ(on.size(), QSize(816, 498 + velunor::StripHeight));
    EXPECT_EQ(contents(file("off-again.png")), contents(file("off.png")));
    EXPECT_EQ(contents(file("detail-on.png")), contents(file("detail-off.png"))) << "the detail window has none";

    // Above the strip only the labels' boxes differ.
    std::vector<QRect> labelled;
    for (const velunor::BandLabel& label : velunor::bandLabels(velunor::AvalancheStep))
        labelled.push_back(toQt(label.box));
    const velunor::RegionMark mark = velunor::depletionRegionMark(velunor::AvalancheStep);
    labelled.push_back(toQt(mark.name));
    for (const velunor::Rect& part : mark.bracket)
        labelled.push_back(toQt(part));
    int outside = 0;
    int inside = 0;
    for (int y = 0; y < off.height(); ++y)
        for (int x = 0; x < off.width(); ++x)
            if (off.pixel(x, y) != on.pixel(x, y))
                (std::any_of(labelled.begin(), labelled.end(), [&](const QRect& box) { return box.contains(x, y); })
                     ? inside
                     : outside)++;
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 0);

    // The strip: the legend's symbols, and a caption that follows the scene.
    const velunor::StripLayout layout = velunor::stripLayout();
    using testing_support::colours::Orange;
    const QRect electron = toQt(layout.legend[0].symbolBox);
    EXPECT_GT(
        testing_support::countPixels(on, electron.left(), electron.right(), electron.top(), electron.bottom(), Orange),
        0);
    const QRect caption = toQt(layout.caption);
    EXPECT_NE(on.copy(caption), closeUp.copy(caption)) << "the close-up has a caption of its own";
}

// The labels speak the language chosen: in English rather than Czech the
// main window's picture differs in the strip, the depletion region's name,
// the read-out and the button alone.
TEST(DriverLabels, InAnotherLanguageOnlyTheWordsDiffer)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto file = [&folder](const char* name) { return folder.filePath(QString::fromUtf8(name)); };
    const std::string dir = folder.path().toStdString();
    const DriverRun run = runDriver("labels on\nkey End\ntick 7\nrender main " + dir +
                                    "/cs.png\nlang en\nrender main " + dir + "/en.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage czech = QImage(file("cs.png")).convertToFormat(QImage::Format_RGB32);
    const QImage english = QImage(file("en.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(czech.size(), QSize(816, 498 + velunor::StripHeight));
    ASSERT_EQ(english.size(), czech.size());

    const velunor::StripLayout layout = velunor::stripLayout();
    const QRect words[] = {toQt(velunor::depletionRegionMark(velunor::AvalancheStep).name),
                           {57, 390, 182 - 57, 19} /* the read-out */,
                           {56, 459, 75, 25} /* the button */,
                           {0, 498, 816, velunor::StripHeight}};
    int outside = 0;
    for (int y = 0; y < czech.height(); ++y)
        for (int x = 0; x < czech.width(); ++x)
            if (czech.pixel(x, y) != english.pixel(x, y) &&
                std::none_of(std::begin(words), std::end(words), [&](const QRect& box) { return box.contains(x, y); }))
                ++outside;
    EXPECT_EQ(outside, 0);
    for (const QRect& box : {toQt(layout.caption), toQt(layout.legend[0].nameBox), words[0]})
        EXPECT_NE(czech.copy(box), english.copy(box)) << box.x() << ", " << box.y();
}

// Plays `script` with the desktop's driver, writing into `desktop`, and with
// the driver under test (the page's), writing into `page`: each "{DIR}" in
// it is the run's own folder.
void renderWithBothDrivers(const std::string& script, const QTemporaryDir& desktop, const QTemporaryDir& page)
{
    ASSERT_TRUE(desktop.isValid() && page.isValid());
    const auto inFolder = [&script](const QTemporaryDir& folder) {
        std::string text = script;
        for (auto at = text.find("{DIR}"); at != std::string::npos; at = text.find("{DIR}"))
            text.replace(at, 5, folder.path().toStdString());
        return text;
    };
    const DriverRun fromDesktop =
        runDriver(inFolder(desktop), QProcessEnvironment::systemEnvironment(), QStringLiteral(VELUNOR_DRIVER));
    const DriverRun fromPage = runDriver(inFolder(page));
    ASSERT_EQ(fromDesktop.exitCode, 0) << fromDesktop.err;
    ASSERT_EQ(fromPage.exitCode, 0) << fromPage.err;
}

// The page shows the program's own pixels: its pictures equal the desktop's
// byte for byte. Left out are the three things the browser draws itself,
// text and controls that cannot equal Qt's: the read-out (as far as the
// panel's bevel, however wide the browser's text), the scroll bar, the
// button, and the letters "P" and "N" over the band diagram.
TEST(DriverPictures, ThePageShowsTheDesktopsPixelsBesideItsControls)
{
    if (!testingThePage())
        GTEST_SKIP() << "compares the page's pictures with the desktop's: run against scripts/web-driver";
    const QRect drawnByTheBrowser[] = {
        {57, 390, 182 - 57, 19}, {32, 417, 121, 17}, {56, 459, 75, 25}, {32, 8, 40, 42}, {768, 8, 40, 42}};
    const std::string script =
        "render main {DIR}/0.png\nrender detail {DIR}/detail-hidden.png\n"
        "key Right\ntick 5\nrender main {DIR}/3.png\n"
        "key Right\ntick 17\nrender main {DIR}/6.png\n"
        "key End\ntick 21\nrender main {DIR}/9.png\n"
        "detail open\ndetail tick 66\ntick 2\nrender main {DIR}/9-detail.png\nrender detail {DIR}/detail.png\n"
        "detail close\nkey Home\nrender main {DIR}/back-to-0.png\n";
    QTemporaryDir desktop;
    QTemporaryDir page;
    renderWithBothDrivers(script, desktop, page);
    if (::testing::Test::HasFatalFailure())
        return;

    for (const char* name :
         {"0.png", "3.png", "6.png", "9.png", "9-detail.png", "back-to-0.png", "detail-hidden.png", "detail.png"}) {
        const QImage expected = QImage(desktop.filePath(QString::fromUtf8(name))).convertToFormat(QImage::Format_RGB32);
        const QImage shown = QImage(page.filePath(QString::fromUtf8(name))).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), expected.size()) << name;
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x) {
                const bool skipped = std::any_of(std::begin(drawnByTheBrowser), std::end(drawnByTheBrowser),
                                                 [x, y](const QRect& area) { return area.contains(x, y); });
                if (!skipped && expected.pixel(x, y) != shown.pixel(x, y) && differing++ == 0)
                    first = QPoint(x, y);
            }
        EXPECT_EQ(differing, 0) << name << ": first at " << first.x() << ", " << first.y();
    }
}

// With the labels on as well: the band diagram's labels, the legend's
// names and the caption are text the browser draws; everything else, the
// depletion region's bracket and the strip's symbols among it, is the
// program's, byte for byte.
TEST(DriverPictures, ThePageShowsTheLabelsAsTheDesktopBesideTheirTexts)
{
    if (!testingThePage())
        GTEST_SKIP() << "compares the page's pictures with the desktop's: run against scripts/web-driver";
    const std::string script =
        "labels on\nrender main {DIR}/0.png\nkey Right\ntick 5\nrender main {DIR}/3.png\n"
        "key End\ntick 21\nrender main {DIR}/9.png\ndetail open\nrender main {DIR}/9-detail.png\n";
    QTemporaryDir desktop;
    QTemporaryDir page;
    renderWithBothDrivers(script, desktop, page);
    if (::testing::Test::HasFatalFailure())
        return;

    const velunor::StripLayout strip = velunor::stripLayout();
    for (const auto& [name, step] :
         {std::pair{"0.png", 0}, std::pair{"3.png", 1}, std::pair{"9.png", 3}, std::pair{"9-detail.png", 3}}) {
        std::vector<QRect> drawnByTheBrowser{{57, 390, 182 - 57, 19}, {32, 417, 121, 17}, {56, 459, 75, 25},
                                             {32, 8, 40, 42},         {768, 8, 40, 42},   toQt(strip.caption)};
        for (const velunor::BandLabel& label : velunor::bandLabels(step))
            drawnByTheBrowser.push_back(toQt(label.box));
        drawnByTheBrowser.push_back(toQt(velunor::depletionRegionMark(step).name));
        for (const velunor::LegendEntry& entry : strip.legend)
            drawnByTheBrowser.push_back(toQt(entry.nameBox));

        const QImage expected = QImage(desktop.filePath(QString::fromUtf8(name))).convertToFormat(QImage::Format_RGB32);
        const QImage shown = QImage(page.filePath(QString::fromUtf8(name))).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(expected.size(), QSize(816, 498 + velunor::StripHeight)) << name;
        ASSERT_EQ(shown.size(), expected.size()) << name;
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x) {
                const bool skipped = std::any_of(drawnByTheBrowser.begin(), drawnByTheBrowser.end(),
                                                 [x, y](const QRect& area) { return area.contains(x, y); });
                if (!skipped && expected.pixel(x, y) != shown.pixel(x, y) && differing++ == 0)
                    first = QPoint(x, y);
            }
        EXPECT_EQ(differing, 0) << name << ": first at " << first.x() << ", " << first.y();
    }
}

// The driver's pictures are at scale factor 1 by its protocol: Qt's scaling
// variables change nothing, not a byte of a picture, and make no noise.
struct Scaling {
    const char* what;
    std::vector<std::pair<const char*, const char*>> environment;
};

void PrintTo(const Scaling& scaling, std::ostream* out)
{
    *out << scaling.what;
}

class DriverUnderScaling : public testing::TestWithParam<Scaling> {};

TEST_P(DriverUnderScaling, RendersAsWithoutIt)
{
    QTemporaryDir plainFolder;
    QTemporaryDir scaledFolder;
    ASSERT_TRUE(plainFolder.isValid() && scaledFolder.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                       plainFolder.path());  // Qt's complaint about it is no line of ours
    const DriverRun plain = runDriver(renderingScript(plainFolder.path()), environment);
    for (const auto& [name, value] : GetParam().environment)
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    const DriverRun scaled = runDriver(renderingScript(scaledFolder.path()), environment);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(scaled.exitCode, 0);
    EXPECT_EQ(scaled.err, "");
    EXPECT_EQ(scaled.out, plain.out);
    for (const char* name : {"start.png", "detail-hidden.png", "avalanche.png", "detail.png"}) {
        const QByteArray picture = contents(plainFolder.filePath(QString::fromUtf8(name)));
        EXPECT_FALSE(picture.isEmpty()) << name;
        EXPECT_EQ(contents(scaledFolder.filePath(QString::fromUtf8(name))), picture) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Variables, DriverUnderScaling,
    testing::Values(
        Scaling{"factor_37", {{"QT_SCALE_FACTOR", "37"}}}, Scaling{"factor_16", {{"QT_SCALE_FACTOR", "16"}}},
        Scaling{"factor_2", {{"QT_SCALE_FACTOR", "2"}}}, Scaling{"factor_0", {{"QT_SCALE_FACTOR", "0"}}},
        Scaling{"factor_nan", {{"QT_SCALE_FACTOR", "nan"}}}, Scaling{"factor_inf", {{"QT_SCALE_FACTOR", "inf"}}},
        Scaling{"factor_tiny", {{"QT_SCALE_FACTOR", "1e-300"}}},
        Scaling{"screen_factors", {{"QT_SCREEN_SCALE_FACTORS", "3"}}}, Scaling{"font_dpi", {{"QT_FONT_DPI", "100000"}}},
        Scaling{"unrounded_small_factor",
                {{"QT_SCALE_FACTOR", "1.1"}, {"QT_SCALE_FACTOR_ROUNDING_POLICY", "PassThrough"}}}),
    [](const testing::TestParamInfo<Scaling>& info) { return std::string(info.param.what); });

// The driver's edges, each run from a shell that sets up its standard streams
// or its environment: the exit status, the one line on standard error, and
// what is written where.
enum class Driver { Both, Desktop, Page };

struct Edge {
    const char* what;
    const char* shell;  // run by /bin/sh with $0 the driver, in an empty folder
    std::string_view script;
    const char* environment;  // "NAME=VALUE", or nullptr
    int exitCode;
    const char* error;  // a part of the one line expected on standard error; nullptr for none
    Driver driver = Driver::Both;
};

void PrintTo(const Edge& edge, std::ostream* out)
{
    *out << edge.what;
}

class DriverEdges : public testing::TestWithParam<Edge> {};

TEST_P(DriverEdges, ExitAndReportAsDocumented)
{
    const Edge& edge = GetParam();
    if (edge.driver != Driver::Both && (edge.driver == Driver::Page) != testingThePage())
        GTEST_SKIP() << "an edge of the " << (testingThePage() ? "desktop's" : "page's") << " driver only";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());  // Qt's complaint about it is no line of ours
    if (edge.environment) {
        const QStringList pair = QString::fromUtf8(edge.environment).split(u'=');
        environment.insert(pair[0], pair[1]);
    }
    QProcess shell;
    shell.setProcessEnvironment(environment);
    shell.setWorkingDirectory(folder.path());
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromUtf8(edge.shell), driverCommand()});
    ASSERT_TRUE(shell.waitForStarted());
    shell.write(edge.script.data(), static_cast<qint64>(edge.script.size()));
    shell.closeWriteChannel();
    ASSERT_TRUE(shell.waitForFinished(120000));

    EXPECT_EQ(shell.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(shell.exitCode(), edge.exitCode);
    const std::vector<std::string> errors = linesOf(shell.readAllStandardError().toStdString());
    if (!edge.error) {
        EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.front());
        EXPECT_NE(errors.front().find(edge.error), std::string::npos) << errors.front();
    }
    // Nothing lands in the folder but what the script meant to write.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{}) << edge.what;
}

using namespace std::string_view_literals;

INSTANTIATE_TEST_SUITE_P(
    Streams, DriverEdges,
    testing::Values(
        // A closed standard input is an empty script, not whatever Qt opens next.
        Edge{"closed_stdin", "exec \"$0\" <&-", "", nullptr, 0, nullptr},
        Edge{"closed_stdout_unused", "exec \"$0\" >&-", "key End\ntick 3\n", nullptr, 0, nullptr},
        Edge{"closed_stdout_dump", "exec \"$0\" >&-", "dump\ntick\n", nullptr, 2, "error: 1: cannot write"},
        Edge{"full_stdout_dump", "exec \"$0\" >/dev/full", "tick\ndump\n", nullptr, 2, "error: 2: cannot write"},
        Edge{"render_to_full_device", "exec \"$0\" >/dev/null", "render main /dev/full\n", nullptr, 2,
             "error: 1: cannot write '/dev/full'"},
        // A NUL byte neither cuts the file name short nor the message.
        Edge{"nul_in_file_name", "exec \"$0\"", "render main a\0b.png\n"sv, nullptr, 2,
             "error: 1: the line holds a NUL byte: 'render main a\\0b.png'"},
        Edge{"nul_in_command", "exec \"$0\"", "# x\njump\0over\n"sv, nullptr, 2,
             "error: 2: the line holds a NUL byte: 'jump\\0over'"},
        // No plugin of that name: one line, status 1, no abort.
        Edge{"unknown_platform_plugin", "exec \"$0\"", "dump\n", "QT_QPA_PLATFORM=nonsense", 1,
             "no Qt platform plugin named \"nonsense\"", Driver::Desktop},
        // The help, from the table of commands, needs no platform.
        Edge{"help", "exec \"$0\" --help >/dev/null", "", "QT_QPA_PLATFORM=nonsense", 0, nullptr, Driver::Desktop},
        // The page's driver without a browser to run the page in.
        Edge{"no_browser", "exec \"$0\"", "dump\n", "VELUNOR_CHROMIUM=/nonexistent/chromium", 1,
             "cannot start the browser", Driver::Page}),
    [](const testing::TestParamInfo<Edge>& info) { return std::string(info.param.what); });

}  // namespace

namespace {

// The texts are Czech whatever the locale, and `lang` changes the words
// alone: the same scene, the same pictures but for the read-out.
TEST(DriverLanguage, CzechWhateverTheLocaleAndLangChangesTheWordsAlone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string dir = folder.path().toStdString();
    const std::string script = "key End\ntick 3\ndump\nrender main " + dir +
                               "/cs.png\n"
                               "lang en\ndump\nrender main " +
                               dir +
                               "/en.png\n"
                               "tick 2\nlang de\ndump\nback 2\nlang cs\ndump\nrender main " +
                               dir + "/cs-again.png\n";
    QProcessEnvironment german = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        german.insert(QString::fromUtf8(variable), QStringLiteral("de_DE.UTF-8"));
    const DriverRun run = runDriver(script, german);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Dump> dumps = dumpsIn(run.out);
    ASSERT_EQ(dumps.size(), 4u);

    EXPECT_EQ(entry(dumps[0], form1("Label1")), "caption=\"Napětí: 9V\"");
    EXPECT_EQ(entry(dumps[1], form1("Label1")), "caption=\"Voltage: 9 V\"");
    EXPECT_EQ(entry(dumps[2], form1("Label1")), "caption=\"Spannung: 9 V\"");
    Dump english = dumps[1];
    english[form1("Label1")] = entry(dumps[0], form1("Label1"));
    EXPECT_EQ(english, dumps[0]) << "nothing but the read-out changed";
    EXPECT_EQ(dumps[3], dumps[0]) << "back over the two ticks, in Czech again";

    const QByteArray czech = contents(folder.filePath(QStringLiteral("cs.png")));
    EXPECT_NE(czech, contents(folder.filePath(QStringLiteral("en.png"))));
    EXPECT_EQ(czech, contents(folder.filePath(QStringLiteral("cs-again.png"))));

    // The locale leaves no trace: the same bytes as without it.
    QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        plain.remove(QString::fromUtf8(variable));
    const DriverRun withoutLocale = runDriver("key End\ntick 3\ndump\nrender main " + dir + "/plain.png\n", plain);
    ASSERT_EQ(withoutLocale.exitCode, 0) << withoutLocale.err;
    ASSERT_EQ(dumpsIn(withoutLocale.out).size(), 1u);
    EXPECT_EQ(dumpsIn(withoutLocale.out)[0], dumps[0]);
    EXPECT_EQ(contents(folder.filePath(QStringLiteral("plain.png"))), czech);
}

}  // namespace

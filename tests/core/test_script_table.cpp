// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The driver's script commands as one table: each has its help, is written
// as its synopsis says, and asks the lesson for a command of the vocabulary
// or reports; the loop that runs a line is the same for every host.
#include <gtest/gtest.h>

#include "core/scene/scene_report.h"
#include "core/script/script.h"
#include "core/script/script_table.h"
#include "core/time/lesson.h"

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using velunor::Action;
using velunor::Command;
using velunor::Lesson;
using velunor::driver::Output;
using velunor::driver::ScriptCommand;

// The synopsis with an example for each placeholder.
std::string example(const ScriptCommand& command)
{
    const std::map<std::string, std::string> examples{{"NAME", "End"},   {"[N]", "2"},   {"N", "-1"},
                                                      {"FILE", "a.png"}, {"CODE", "de"}, {"NUMBER", "2"}};
    std::istringstream words(velunor::driver::synopsis(command));
    std::string line;
    for (std::string word; words >> word;)
        line += (line.empty() ? "" : " ") + (examples.contains(word) ? examples.at(word) : word);
    return line;
}

TEST(ScriptTable, EveryCommandHasHelpParsesAsWrittenAndAsksOrReports)
{
    const std::string help = velunor::driver::help();
    std::set<std::string_view> names;
    for (const ScriptCommand& command : velunor::driver::commands()) {
        SCOPED_TRACE(std::string(command.name));
        EXPECT_TRUE(names.insert(command.name).second);
        EXPECT_FALSE(command.help.empty());
        EXPECT_EQ(command.help.find('\n'), std::string_view::npos);
        EXPECT_NE(help.find("  " + velunor::driver::synopsis(command) + "  "), std::string::npos);
        EXPECT_NE(help.find(command.help), std::string::npos);

        const auto parsed = velunor::driver::parseLine(example(command));
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->command, &command);
        if (command.request) {
            const velunor::driver::Request request = command.request(parsed->arguments);
            EXPECT_TRUE(velunor::valid(request.command));
            EXPECT_GE(request.times, 1);
        }
        // Without an argument it takes, a line is no command.
        if (!command.parameters.empty() && command.parameters.front() != velunor::driver::Parameter::Count) {
            EXPECT_THROW(velunor::driver::parseLine(std::string(command.name)), velunor::driver::ScriptError);
        }
    }
}

TEST(ScriptTable, LinesAskTheVocabulary)
{
    struct Case {
        const char* line;
        Command command;
        int times;
    };
    // clang-format off
    const Case cases[] = {
        {"key PageDown 3", Command::pressKey(velunor::ScrollKey::PageDown), 3},
        {"position -4", Command::setPosition(-4), 1},
        {"tick", {Action::FireMainTimers}, 1},
        {"tick 7", {Action::FireMainTimers}, 7},
        {"tick 1000000", {Action::FireMainTimers}, 1'000'000},  // the most a line asks for
        {"detail open", {Action::OpenDetail}, 1},
        {"detail close", {Action::CloseDetail}, 1},
        {"detail tick 2", {Action::FireDetailTimer}, 2},
        {"back 5", Command::goBack(5), 1},
        {"jump", {Action::JumpToImpact}, 1},
        {"labels on", Command::showLabels(true), 1},
        {"labels off", Command::showLabels(false), 1},
        {"lang sk", Command::setLanguage(velunor::Language::Slovak), 1},
        {"guide start", {Action::StartGuide}, 1},
        {"guide leave", {Action::LeaveGuide}, 1},
        {"guide next", {Action::NextStop}, 1},
        {"guide back", {Action::PreviousStop}, 1},
        {"guide answer 3", Command::answer(3), 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto parsed = velunor::driver::parseLine(c.line);
        ASSERT_TRUE(parsed && parsed->command->request);
        const velunor::driver::Request request = parsed->command->request(parsed->arguments);
        EXPECT_EQ(request.command, c.command);
        EXPECT_EQ(request.times, c.times);
    }
}

// A host that applies each command to a lesson of its own and notes what
// reached it.
class RecordingHost : public velunor::driver::ScriptHost {
public:
    const Lesson& lesson() const override { return lesson_; }
    void apply(const Command& command) override
    {
        lesson_.apply(command);
        applied.push_back(command);
    }
    void render(Output which, const std::string& file) override { rendered.push_back({which, file}); }
    void settle() override { ++settled; }

    Lesson lesson_;
    std::vector<Command> applied;
    std::vector<std::pair<Output, std::string>> rendered;
    int settled = 0;
};

void run(RecordingHost& host, std::ostream& output, const std::string& line)
{
    velunor::driver::runLine(*velunor::driver::parseLine(line), host, output);
}

TEST(ScriptTable, OneLoopRunsALineForEveryHost)
{
    RecordingHost host;
    std::ostringstream output;
    run(host, output, "key End 3");
    run(host, output, "tick 4");
    std::vector<Command> expectedCommands(3, Command::pressKey(velunor::ScrollKey::End));
    expectedCommands.insert(expectedCommands.end(), 4, Command{Action::FireMainTimers});
    EXPECT_EQ(host.applied, expectedCommands);
    EXPECT_EQ(host.settled, 2);
    EXPECT_EQ(output.str(), "");

    // Beyond the history: refused before anything of it reaches the host.
    host.applied.clear();
    try {
        run(host, output, "back 5");
        ADD_FAILURE() << "back 5 with 4 ticks kept";
    } catch (const velunor::driver::ScriptError& error) {
        EXPECT_EQ(error.message(), velunor::driver::cannotGoBack(5, 4));
    }
    EXPECT_TRUE(host.applied.empty());
    run(host, output, "back 4");
    EXPECT_EQ(host.applied, std::vector<Command>{Command::goBack(4)});

    // The report is the lesson's, written by the loop; the pictures are the host's.
    host.applied.clear();
    std::ostringstream expected;
    velunor::writeSceneReport(expected, host.lesson().scene());
    run(host, output, "dump");
    run(host, output, "render detail d.png");
    EXPECT_EQ(output.str(), expected.str());
    EXPECT_TRUE(host.applied.empty());
    EXPECT_EQ(host.rendered, (std::vector<std::pair<Output, std::string>>{{Output::RenderDetail, "d.png"}}));
}

}  // namespace

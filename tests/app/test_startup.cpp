// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The line the program says when it cannot open its windows names the
// display Qt tried: Qt's -display option before DISPLAY, the platform of
// -platform before QT_QPA_PLATFORM.
#include <gtest/gtest.h>

#include "app/startup.h"

#include <optional>
#include <string>
#include <vector>

namespace {

struct Start {
    const char* what;
    std::vector<const char*> arguments;  // after the program's name
    const char* platform;                // QT_QPA_PLATFORM, nullptr: unset
    const char* display;                 // DISPLAY
    const char* wayland;                 // WAYLAND_DISPLAY
    const char* noDisplay;               // the line when nothing names a display; nullptr: none
    const char* x;                       // the line when the X platform cannot start
    const char* waylandLine;             // the line when the Wayland platform cannot start
};

constexpr char Unset[] = "no display: DISPLAY and WAYLAND_DISPLAY are unset";

TEST(DisplayLine, NamesTheDisplayQtTried)
{
    // clang-format off
    const Start starts[] = {
        {"nothing at all", {}, nullptr, nullptr, nullptr, Unset, "no display: DISPLAY is unset",
         R"(cannot open the Wayland display "wayland-0")"},
        {"-display alone", {"-display", ":97"}, nullptr, nullptr, nullptr, nullptr,
         R"(cannot open the X display ":97")", R"(cannot open the Wayland display "wayland-0")"},
        {"--display over DISPLAY", {"--display", ":98"}, nullptr, ":97", nullptr, nullptr,
         R"(cannot open the X display ":98")", R"(cannot open the Wayland display "wayland-0")"},
        {"the last -display counts", {"-display", ":1", "-style", "Fusion", "-display", ":2"}, nullptr, ":0",
         nullptr, nullptr, R"(cannot open the X display ":2")", R"(cannot open the Wayland display "wayland-0")"},
        {"DISPLAY alone", {}, nullptr, ":97", nullptr, nullptr, R"(cannot open the X display ":97")",
         R"(cannot open the Wayland display "wayland-0")"},
        {"an empty DISPLAY is none", {}, nullptr, "", nullptr, Unset, "no display: DISPLAY is unset",
         R"(cannot open the Wayland display "wayland-0")"},
        {"-display without its value", {"-display"}, nullptr, nullptr, nullptr, Unset,
         "no display: DISPLAY is unset", R"(cannot open the Wayland display "wayland-0")"},
        {"WAYLAND_DISPLAY", {}, nullptr, nullptr, "velunor-1", nullptr, "no display: DISPLAY is unset",
         R"(cannot open the Wayland display "velunor-1")"},
        // A platform chosen outright may need no display: Qt is let try.
        {"-platform offscreen", {"-platform", "offscreen"}, nullptr, nullptr, nullptr, nullptr,
         "no display: DISPLAY is unset", R"(cannot open the Wayland display "wayland-0")"},
        {"QT_QPA_PLATFORM", {}, "xcb", nullptr, nullptr, nullptr, "no display: DISPLAY is unset",
         R"(cannot open the Wayland display "wayland-0")"},
    };
    // clang-format on
    for (const Start& start : starts) {
        SCOPED_TRACE(start.what);
        const velunor::DisplayChoice choice =
            velunor::displayChoice(start.arguments, start.platform, start.display, start.wayland);
        EXPECT_EQ(velunor::noDisplayAtAll(choice),
                  start.noDisplay ? std::optional<std::string>(start.noDisplay) : std::nullopt);
        EXPECT_EQ(velunor::cannotStart("xcb", choice), start.x);
        EXPECT_EQ(velunor::cannotStart("wayland", choice), start.waylandLine);
    }
}

TEST(DisplayLine, ThePlatformComesFromTheCommandLineFirst)
{
    const std::vector<const char*> arguments{"--platform", "wayland", "-platform", "offscreen"};
    EXPECT_EQ(velunor::displayChoice(arguments, "xcb", nullptr, nullptr).platform, "offscreen");
    EXPECT_EQ(velunor::displayChoice({}, "xcb", nullptr, nullptr).platform, "xcb");
    EXPECT_EQ(velunor::cannotStart("eglfs", {}), R"(the Qt platform plugin "eglfs" cannot start)");
}

}  // namespace

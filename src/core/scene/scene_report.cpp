// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/scene/scene_report.h"

#include <ostream>
#include <string>
#include <string_view>
#include <variant>

namespace velunor {
namespace {

char flag(bool value)
{
    return value ? '1' : '0';
}

template <class W>
void writePictures(std::ostream& output, std::string_view windowName, const W& window)
{
    // Walks the window type's control table in its own order and writes only the entries whose
    // field holds a Picture; other entries are skipped. So each picture appears once, in table
    // order.
    for (const ControlDescription<W>& control : W::description()) {
        const auto* field = std::get_if<ControlField<W, Picture>>(&control.field);
        if (!field)
            continue;
        // The table entry reaches the picture inside the given window, so one table serves every
        // scene.
        const Picture& picture = field->of(window);
        output << windowName << '.' << control.properties.reportName << " left=" << picture.Left()
               << " top=" << picture.Top() << " visible=" << flag(picture.Visible()) << '\n';
    }
}

void writeTimer(std::ostream& output, std::string_view name, const Timer& timer)
{
    output << name << " enabled=" << flag(timer.Enabled()) << " interval=" << timer.Interval() << '\n';
}

// The caption in double quotes, with any quote or backslash in it escaped.
std::string quoted(std::string_view text)
{
    // A caption say "hi" becomes "say \"hi\"", so the closing quote of the report always ends the
    // caption.
    std::string result = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            result += '\\';
        result += c;
    }
    return result + '"';
}

}  // namespace

// The lines come in the same fixed order for every scene, each ending in a newline, so two reports
// compare line by line; booleans are written as 1 or 0.
void writeSceneReport(std::ostream& output, const Scene& scene)
{
    const MainWindow& main = scene.main;
    writePictures(output, "Form1", main);
    output << "Form1.Label1 caption=" << quoted(main.voltageReadout.Caption()) << '\n';
    output << "Form1.ScrollBar1 position=" << main.voltageSelector.Position() << '\n';
    output << "Form1.Button1 enabled=" << flag(main.detailButton.Enabled()) << '\n';
    writeTimer(output, "Form1.Timer1", main.driftTimer);
    writeTimer(output, "Form1.Timer3", main.avalancheTimer);
    output << "Form1.FlowPhase value=" << main.dashPhase << '\n';

    writePictures(output, "Form2", scene.detail);
    writeTimer(output, "Form2.Timer1", scene.detail.closeUpTimer);
    // Written after the detail window's pictures and timer, whether the window is shown or not.
    output << "Form2 visible=" << flag(scene.detail.shown) << '\n';
    output << "end\n";
}

}  // namespace velunor

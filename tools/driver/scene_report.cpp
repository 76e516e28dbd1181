// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "driver/scene_report.h"

#include "detail_window/detail_window.h"
#include "main_window/main_window.h"

#include <ostream>
#include <string_view>
#include <variant>

namespace driver {
namespace {

char flag(bool value)
{
    return value ? '1' : '0';
}

// Every picture of the window, in creation order, named as its form names it.
template <class F>
void writePictures(std::ostream& output, std::string_view formName, const F& form)
{
    for (const controls::ControlDescription<F>& control : F::description()) {
        const auto* field = std::get_if<controls::Picture* F::*>(&control.field);
        if (!field)
            continue;
        const controls::Picture& picture = *(form.**field);
        output << formName << '.' << control.properties.name << " left=" << picture.Left()
               << " top=" << picture.Top() << " visible=" << flag(picture.Visible()) << '\n';
    }
}

void writeTimer(std::ostream& output, std::string_view name, const controls::Timer& timer)
{
    output << name << " enabled=" << flag(timer.Enabled()) << " interval=" << timer.Interval() << '\n';
}

// The caption in double quotes, with any quote or backslash in it escaped.
std::string quotedUtf8(const QString& text)
{
    std::string quoted = "\"";
    for (char c : text.toStdString()) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

void writeSceneReport(std::ostream& output)
{
    writePictures(output, "Form1", *Form1);
    output << "Form1.Label1 caption=" << quotedUtf8(Form1->Label1->Caption()) << '\n';
    output << "Form1.ScrollBar1 position=" << Form1->ScrollBar1->Position() << '\n';
    output << "Form1.Button1 enabled=" << flag(Form1->Button1->Enabled()) << '\n';
    writeTimer(output, "Form1.Timer1", *Form1->Timer1);
    writeTimer(output, "Form1.Timer3", *Form1->Timer3);
    output << "Form1.FlowPhase value=" << FlowPhase << '\n';

    writePictures(output, "Form2", *Form2);
    writeTimer(output, "Form2.Timer1", *Form2->Timer1);
    output << "Form2 visible=" << flag(Form2->isVisible()) << '\n';
    output << "end\n";
}

}  // namespace driver

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// libFuzzer target for the driver's script parser: one line of any bytes.
// The parser must either give a command with arguments the command can take,
// or throw a ScriptError whose message is whole (no NUL byte, not empty);
// nothing else may escape it, and a line holding a NUL byte is never parsed.
//
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DVELUNOR_FUZZ=ON
//   cmake --build build-fuzz --target parse_line_fuzzer
//   mkdir -p corpus && build-fuzz/tests/fuzz/parse_line_fuzzer -max_total_time=60 corpus
#include "core/script/script.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view line(reinterpret_cast<const char*>(data), size);
    line = line.substr(0, line.find('\n'));
    try {
        const std::optional<velunor::driver::ParsedLine> parsed = velunor::driver::parseLine(line);
        if (!parsed)
            return 0;
        if (line.find('\0') != std::string_view::npos || !parsed->command || parsed->arguments.count < 1)
            __builtin_trap();
    } catch (const velunor::driver::ScriptError& error) {
        if (error.message().empty() || error.message().find('\0') != std::string::npos)
            __builtin_trap();
    }
    return 0;
}

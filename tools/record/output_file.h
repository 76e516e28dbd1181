// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "record/gif_writer.h"

#include <stdexcept>
#include <string>

namespace velunor::record {

// An output that is refused before anything is written.
struct OutputRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The file a recording is written to, all or nothing. The bytes go to a file
// without a name in the target's folder (or, where the file system has no
// such files, a hidden one beside the target), which commit() renames to the
// target. Until then, and whenever writing fails, the target stays as it was
// and nothing else is left in the folder.
class OutputFile final : public ByteSink {
public:
    // Throws OutputRefused when `path` exists and is no regular file, a
    // symbolic link to none included (a device, a pipe, a folder, a socket),
    // when it is a file that may not be written, or when no file can be made
    // in its folder. A symbolic link to a regular file has its target replaced.
    explicit OutputFile(const std::string& path);
    // Without commit(), leaves no trace.
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Throws WriteError.
    void write(const std::uint8_t* bytes, std::size_t length) override;

    // Makes sure the bytes are on the disk and gives the file the target's
    // name, in place of what had it. Throws WriteError; the target then
    // stays as it was.
    void commit();

private:
    std::string hiddenNameBeside() const;
    std::string linkIntoFolder();

    std::string target_;      // the path, a symbolic link to a regular file followed
    int descriptor_ = -1;     // open until committed
    std::string named_;       // the written file's hidden name, once it has one
};

}  // namespace velunor::record

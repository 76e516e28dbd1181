// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "record/gif_writer.h"

#include <sys/types.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace velunor::record {

// An output that is refused before anything is written.
struct OutputRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The calls OutputFile makes of the file system, each as the system's call
// of that name: a result of -1 with errno set says it failed. systemCalls()
// are the system's own; a test puts others in their place to make one of
// them fail as a full disk, a failing stick or a file system without some
// feature would.
struct FileCalls {
    // open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, mode): a file without a name.
    std::function<int(const char* folder, int flags, mode_t mode)> openUnnamed;
    std::function<int(char* pattern, int flags)> mkostemp;
    std::function<int(int descriptor, uid_t owner, gid_t group)> fchown;
    std::function<int(int descriptor, mode_t mode)> fchmod;
    std::function<ssize_t(int descriptor, const void* bytes, std::size_t length)> write;
    std::function<int(int descriptor)> fsync;
    std::function<int(int descriptor)> close;
    std::function<int(int fromFolder, const char* from, int toFolder, const char* to, int flags)> linkat;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;
};
FileCalls systemCalls();

// The file a recording is written to, all or nothing. The bytes go to a file
// without a name in the target's folder, or, where the file system has no
// such files (FAT on a USB stick), to a hidden one beside the target
// (".NAME.XXXXXX", NAME cut short where the whole would be too long a name),
// which commit() renames to the target. Until then, and whenever writing
// fails, the target stays as it was and nothing else is left in the folder.
// The hidden file is removed by the destructor: a process killed outright
// (SIGKILL, a power cut) leaves it behind.
//
// A file that is replaced passes its owner and group (where the user may give
// them: root may, others keep a group of their own) and its permissions on to
// the new one. The new file is another file all the same: hard links to the
// old one keep the old recording, and its extended attributes stay with it.
//
// An output that is a symbolic link to a regular file keeps the link: the
// file it points to is replaced, in its own folder, as cp does.
class OutputFile final : public ByteSink {
public:
    // Throws OutputRefused, leaving nothing behind, when `path` exists and is
    // no regular file, a symbolic link to none or to nothing included (a
    // device, a pipe, a folder, a socket), when it is a file that may not be
    // written, or when no file can be made in its folder. A file system that
    // keeps no permissions (FAT) is no reason to refuse.
    explicit OutputFile(const std::string& path, FileCalls calls = systemCalls());
    // Without commit(), leaves no trace.
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Throws WriteError.
    void write(const std::uint8_t* bytes, std::size_t length) override;

    // Makes sure the bytes are on the disk and gives the file the target's
    // name, in place of what had it. `beforeNaming`, once the bytes are on
    // the disk, may throw to give up: the target then stays as it was.
    // Throws WriteError; the target then stays as it was.
    void commit(const std::function<void()>& beforeNaming = {});

    // The target: the path given, or the file a symbolic link there points to.
    const std::string& target() const { return target_; }

private:
    std::string hiddenNameBeside() const;
    std::string linkIntoFolder();
    void discard() noexcept;

    FileCalls calls_;
    std::string target_;   // the path, a symbolic link to a regular file followed
    int descriptor_ = -1;  // open until committed
    std::string named_;    // the written file's hidden name, once it has one
};

}  // namespace velunor::record

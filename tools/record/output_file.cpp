// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "record/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <utility>

namespace velunor::record {
namespace {

std::string reason(int error)
{
    return std::strerror(error);
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What fchmod fails with on a file system that keeps no permissions: FAT
// refuses (EPERM), a FUSE file system may not know the call (ENOSYS), others
// say so (ENOTSUP, which is EOPNOTSUPP on Linux).
bool keepsNoPermissions(int error)
{
    return error == ENOSYS || error == EPERM || error == ENOTSUP;
}

std::string whatItIs(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    return "something else";
}

}  // namespace

FileCalls systemCalls()
{
    return {
        .openUnnamed = [](const char* folder, int flags, mode_t mode) { return ::open(folder, flags, mode); },
        .mkostemp = [](char* pattern, int flags) { return ::mkostemp(pattern, flags); },
        .fchown = [](int descriptor, uid_t owner, gid_t group) { return ::fchown(descriptor, owner, group); },
        .fchmod = [](int descriptor, mode_t mode) { return ::fchmod(descriptor, mode); },
        .write = [](int descriptor, const void* bytes,
                    std::size_t length) { return ::write(descriptor, bytes, length); },
        .fsync = [](int descriptor) { return ::fsync(descriptor); },
        .close = [](int descriptor) { return ::close(descriptor); },
        .linkat = [](int fromFolder, const char* from, int toFolder, const char* to,
                     int flags) { return ::linkat(fromFolder, from, toFolder, to, flags); },
        .rename = [](const char* from, const char* to) { return ::rename(from, to); },
        .unlink = [](const char* path) { return ::unlink(path); },
    };
}

OutputFile::OutputFile(const std::string& path, FileCalls calls) : calls_(std::move(calls)), target_(path)
{
    struct stat status {};
    const bool exists = ::stat(path.c_str(), &status) == 0;
    if (!exists && errno != ENOENT)
        throw OutputRefused(reason(errno));
    struct stat link {};
    if (!exists && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        throw OutputRefused("it is a symbolic link to nothing, not a regular file");
    if (exists && !S_ISREG(status.st_mode))
        throw OutputRefused("it is " + whatItIs(status.st_mode) + ", not a regular file");
    if (exists && ::access(path.c_str(), W_OK) != 0)
        throw OutputRefused(reason(errno));
    if (exists) {
        const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
        if (!real)
            throw OutputRefused(reason(errno));
        target_ = real.get();
    }

    const std::string folder = folderOf(target_);
    descriptor_ = calls_.openUnnamed(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        std::string name = hiddenNameBeside() + "XXXXXX";
        descriptor_ = calls_.mkostemp(name.data(), O_CLOEXEC);
        if (descriptor_ >= 0) {
            named_ = name;
            if (!exists) {
                const mode_t mask = ::umask(0);
                ::umask(mask);
                status.st_mode = 0666 & ~mask;
            }
        }
    }
    if (descriptor_ < 0)
        throw OutputRefused(reason(errno));
    // An earlier file's owner and group pass on to the new one where the user
    // may give them (before its permissions, whose set-user-ID bit a change
    // of owner would clear): root gives both, others at most a group they
    // belong to, and a file system that keeps no owners (FAT) none. What
    // cannot be kept is no reason to refuse.
    if (exists && calls_.fchown(descriptor_, status.st_uid, status.st_gid) != 0)
        calls_.fchown(descriptor_, static_cast<uid_t>(-1), status.st_gid);
    // An earlier file's permissions pass on to the new one; a file system
    // that keeps none (FAT) cannot take them, and needs none.
    if ((exists || !named_.empty()) && calls_.fchmod(descriptor_, status.st_mode & 07777) != 0 &&
        !keepsNoPermissions(errno)) {
        const int error = errno;
        discard();
        throw OutputRefused(reason(error));
    }
}

OutputFile::~OutputFile()
{
    discard();
}

void OutputFile::discard() noexcept
{
    if (descriptor_ >= 0)
        calls_.close(std::exchange(descriptor_, -1));
    if (!named_.empty())
        calls_.unlink(std::exchange(named_, std::string()).c_str());
}

void OutputFile::write(const std::uint8_t* bytes, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = calls_.write(descriptor_, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw WriteError(reason(errno));
        if (written == 0)
            throw WriteError(reason(ENOSPC));
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

void OutputFile::commit(const std::function<void()>& beforeNaming)
{
    if (calls_.fsync(descriptor_) != 0)
        throw WriteError(reason(errno));
    if (beforeNaming)
        beforeNaming();
    if (named_.empty())
        named_ = linkIntoFolder();
    if (calls_.close(std::exchange(descriptor_, -1)) != 0)
        throw WriteError(reason(errno));
    // What took the target's name meanwhile is not replaced either.
    struct stat status {};
    if (::stat(target_.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        throw WriteError("it is " + whatItIs(status.st_mode) + " now, not a regular file");
    if (calls_.rename(named_.c_str(), target_.c_str()) != 0)
        throw WriteError(reason(errno));
    named_.clear();
}

// ".NAME.", to which the hidden file's name adds up to 8 characters. A name
// so long that the hidden one would be too long for the file system is cut
// short, at a character's start, so that a name of any length the file
// system takes can be written.
std::string OutputFile::hiddenNameBeside() const
{
    const std::string folder = folderOf(target_);
    std::string name = nameOf(target_);
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t room = static_cast<std::size_t>(std::max(longest > 0 ? longest : 255, 16L)) - 10;
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return (folder == "/" ? "" : folder) + "/." + name + ".";
}

// The file without a name gets a hidden one beside the target, so that it
// can be renamed over the target.
std::string OutputFile::linkIntoFolder()
{
    std::random_device random;
    const std::string proc = "/proc/self/fd/" + std::to_string(descriptor_);
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", random());
        const std::string name = hiddenNameBeside() + suffix;
        if (calls_.linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return name;
        error = errno;
        if (error == EEXIST)
            continue;
        // Without /proc: the same by the descriptor, where that is allowed.
        if (calls_.linkat(descriptor_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)
            return name;
        error = errno;
    }
    throw WriteError(reason(error));
}

}  // namespace velunor::record

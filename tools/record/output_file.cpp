// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "record/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

OutputFile::OutputFile(const std::string& path)
    : target_(path)
{
    struct stat status {};
    const bool exists = ::stat(path.c_str(), &status) == 0;
    if (!exists && errno != ENOENT)
        throw OutputRefused(reason(errno));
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
    descriptor_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        std::string name = hiddenNameBeside() + "XXXXXX";
        descriptor_ = ::mkostemp(name.data(), O_CLOEXEC);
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
    // An earlier file's permissions pass on to the new one.
    if ((exists || !named_.empty()) && ::fchmod(descriptor_, status.st_mode & 07777) != 0)
        throw OutputRefused(reason(errno));
}

OutputFile::~OutputFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    if (!named_.empty())
        ::unlink(named_.c_str());
}

void OutputFile::write(const std::uint8_t* bytes, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(descriptor_, bytes, length);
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

void OutputFile::commit()
{
    if (::fsync(descriptor_) != 0)
        throw WriteError(reason(errno));
    if (named_.empty())
        named_ = linkIntoFolder();
    if (::close(std::exchange(descriptor_, -1)) != 0)
        throw WriteError(reason(errno));
    // What took the target's name meanwhile is not replaced either.
    struct stat status {};
    if (::stat(target_.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        throw WriteError("it is " + whatItIs(status.st_mode) + " now, not a regular file");
    if (::rename(named_.c_str(), target_.c_str()) != 0)
        throw WriteError(reason(errno));
    named_.clear();
}

std::string OutputFile::hiddenNameBeside() const
{
    const std::string folder = folderOf(target_);
    return (folder == "/" ? "" : folder) + "/." + nameOf(target_) + ".";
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
        if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return name;
        error = errno;
        if (error == EEXIST)
            continue;
        // Without /proc: the same by the descriptor, where that is allowed.
        if (::linkat(descriptor_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)
            return name;
        error = errno;
    }
    throw WriteError(reason(error));
}

}  // namespace velunor::record

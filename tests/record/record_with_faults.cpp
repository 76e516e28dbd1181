// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// velunor-record as it is, but for file-system calls that fail on purpose,
// or a signal that the process sends itself at a chosen call, as
// VELUNOR_RECORD_FAULTS lists them, separated by commas:
//
//   CALL=ERROR     the call fails with that errno (EIO, ENOSPC, ...); CALL is
//                  one of unnamed (open with O_TMPFILE), mkostemp, fchown, fchmod,
//                  write, fsync, close (the descriptor is closed all the
//                  same, as on Linux), linkat, rename
//   CALL=SIGNAL    the call first sends the process SIGINT, SIGTERM or
//                  SIGHUP, then runs as ever (write: the first write)
//
// So a test runs the real program on a file system without files without a
// name, or one that keeps no permissions, or a disk that fails at the end,
// and interrupts it at a known moment rather than after some time.
#include "record/output_file.h"
#include "record/recorder.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace {

using velunor::record::FileCalls;

const std::map<std::string, int> Errors{
    {"EIO", EIO},         {"ENOSPC", ENOSPC},         {"ENOSYS", ENOSYS}, {"EPERM", EPERM},
    {"ENOTSUP", ENOTSUP}, {"EOPNOTSUPP", EOPNOTSUPP}, {"EISDIR", EISDIR}, {"EINVAL", EINVAL},
    {"EDQUOT", EDQUOT},   {"EROFS", EROFS},
};
const std::map<std::string, int> Signals{{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};

// What one call does besides its work: fail with `error`, or first send `signal`.
struct Fault {
    int error = 0;
    int signal = 0;
};

// Wraps `call` so that it fails, or signals first, as `fault` says.
template <class Result, class... Arguments>
std::function<Result(Arguments...)> faulty(std::function<Result(Arguments...)> call, Fault fault,
                                           bool runAnyway = false)
{
    auto once = std::make_shared<bool>(false);
    return [call = std::move(call), fault, runAnyway, once](Arguments... arguments) -> Result {
        if (fault.signal && !*once) {
            *once = true;
            ::kill(::getpid(), fault.signal);
        }
        if (!fault.error)
            return call(arguments...);
        if (runAnyway)
            call(arguments...);
        errno = fault.error;
        return -1;
    };
}

}  // namespace

int main(int argc, char** argv)
{
    FileCalls calls = velunor::record::systemCalls();
    std::istringstream faults(std::getenv("VELUNOR_RECORD_FAULTS") ? std::getenv("VELUNOR_RECORD_FAULTS") : "");
    for (std::string item; std::getline(faults, item, ',');) {
        const auto equals = item.find('=');
        const std::string call = item.substr(0, equals);
        const std::string what = equals == std::string::npos ? "" : item.substr(equals + 1);
        Fault fault;
        if (Errors.contains(what))
            fault.error = Errors.at(what);
        else if (Signals.contains(what))
            fault.signal = Signals.at(what);
        else {
            std::fprintf(stderr, "record_with_faults: unknown fault '%s'\n", item.c_str());
            return 99;
        }
        if (call == "unnamed")
            calls.openUnnamed = faulty(calls.openUnnamed, fault);
        else if (call == "mkostemp")
            calls.mkostemp = faulty(calls.mkostemp, fault);
        else if (call == "fchown")
            calls.fchown = faulty(calls.fchown, fault);
        else if (call == "fchmod")
            calls.fchmod = faulty(calls.fchmod, fault);
        else if (call == "write")
            calls.write = faulty(calls.write, fault);
        else if (call == "fsync")
            calls.fsync = faulty(calls.fsync, fault);
        else if (call == "close")
            calls.close = faulty(calls.close, fault, true);
        else if (call == "linkat")
            calls.linkat = faulty(calls.linkat, fault);
        else if (call == "rename")
            calls.rename = faulty(calls.rename, fault);
        else {
            std::fprintf(stderr, "record_with_faults: unknown call '%s'\n", call.c_str());
            return 99;
        }
    }
    return velunor::record::runRecorder(argc, argv, calls);
}

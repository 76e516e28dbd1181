// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// velunor-record: writes an animated GIF of a Velunor scene, painted by the
// program's own code on Qt's offscreen platform, so it needs no display.
//
//   velunor-record --voltage 0|3|6|9 [--seconds S] [--scale K] [--lang L] [--force-name] OUTPUT.gif
//   velunor-record --detail [--scale K] [--lang L] [--force-name] OUTPUT.gif
//
// The read-out is in Czech, whatever the locale, unless --lang chooses
// cs, en, sk or de.
//
// The main window: the scene right after the scroll bar is set to the
// voltage, then one frame after each 150 ms tick, round(S / 0.15) frames in
// all, each shown for 15/100 s. The detail window at 9 V: one cycle of 110
// ticks of 50 ms (5/100 s each), from the tick in which the primary electron
// comes in at the left, so that the GIF loops seamlessly.
//
// Exits 0 when the GIF is written; 2 with one line on standard error for a
// bad command line (an OUTPUT not ending in .gif without --force-name among
// them) or an output file that cannot be written (one that exists and is no
// regular file, a missing folder; nothing is written then); 1 with one line
// if writing fails later, a full disk say. The GIF is written to a file
// without a name beside OUTPUT and given that name once it is complete and
// on the disk: until then, and on any failure, an earlier OUTPUT stays as it
// was, and no part of a GIF is left behind.
#include "common/display_scale.h"
#include "record/frame_store.h"
#include "record/gif_encoding.h"
#include "record/gif_writer.h"
#include "record/options.h"
#include "record/output_file.h"
#include "record/scene.h"

#include <QApplication>
#include <QElapsedTimer>

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace {

void complain(const std::string& message)
{
    std::fprintf(stderr, "velunor-record: %s\n", message.c_str());
}

// Qt's own chatter (the offscreen platform's notes, a missing runtime folder)
// would only clutter a command-line tool's output; real errors pass.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        complain(message.toStdString());
}

// A progress line on a terminal, once a recording has taken a second.
class Progress {
public:
    Progress() : shown_(isatty(STDERR_FILENO) == 1) { clock_.start(); }
    ~Progress() { clear(); }

    void report(const char* what, int done, int total)
    {
        if (!shown_ || clock_.elapsed() < 1000 || clock_.elapsed() - last_ < 100)
            return;
        last_ = clock_.elapsed();
        std::fprintf(stderr, "\rvelunor-record: %s frame %d of %d\033[K", what, done, total);
        std::fflush(stderr);
        drawn_ = true;
    }

    void clear()
    {
        if (drawn_) {
            std::fputs("\r\033[K", stderr);
            std::fflush(stderr);
            drawn_ = false;
        }
    }

private:
    bool shown_;
    bool drawn_ = false;
    QElapsedTimer clock_;
    qint64 last_ = -1000;
};

// Everything that decides how the windows are painted is the program's own:
// the offscreen platform at scale 1, whatever the desktop's settings.
void prepareHeadlessPainting()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    velunor::tools::clearDisplayScaling();
    qInstallMessageHandler(quietMessages);
}

}  // namespace

int main(int argc, char** argv)
{
    const velunor::record::ParseResult parsed = velunor::record::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (std::holds_alternative<velunor::record::Help>(parsed)) {
        std::fputs(velunor::record::usageText, stdout);
        return 0;
    }
    if (const auto* error = std::get_if<velunor::record::UsageError>(&parsed)) {
        complain(error->message + " (see velunor-record --help)");
        return 2;
    }
    const velunor::record::Options& options = std::get<velunor::record::Options>(parsed);

    prepareHeadlessPainting();
    // Qt sees none of the arguments: they are all ours.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);

    std::optional<velunor::record::OutputFile> file;
    try {
        file.emplace(options.output);
    } catch (const velunor::record::OutputRefused& refused) {
        complain("cannot write '" + options.output + "': " + refused.what());
        return 2;
    }

    try {
        const velunor::record::Take take = options.detail ? velunor::record::detailTake() : velunor::record::mainWindowTake(options.milliseconds);
        Progress progress;
        velunor::record::FrameStore frames(take.size);
        const velunor::record::FrameSink keep = [&](const QImage& frame) {
            frames.add(frame);
            progress.report("painting", frames.count(), take.frames);
        };
        if (options.detail)
            velunor::record::playDetailCycle(take, keep, options.language);
        else
            velunor::record::playMainWindow(options.step, take, keep, options.language);

        velunor::record::writeGif(frames, take.centiseconds, options.scale, *file,
                         [&](int written) { progress.report("writing", written, take.frames); });
        progress.clear();
        file->commit();
    } catch (const velunor::record::WriteError& error) {
        complain("cannot write '" + options.output + "': " + error.what());
        return 1;
    } catch (const std::exception& error) {
        complain(error.what());
        return 1;
    }
    return 0;
}

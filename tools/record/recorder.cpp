// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "record/recorder.h"
#include "common/display_scale.h"
#include "record/frame_store.h"
#include "record/gif_encoding.h"
#include "record/gif_writer.h"
#include "record/held_signals.h"
#include "record/options.h"
#include "record/output_file.h"
#include "record/recorded_scene.h"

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

namespace velunor::record {

int runRecorder(int argc, char** argv, const FileCalls& calls)
{
    // Before Qt starts a thread: every thread holds them back.
    HeldSignals held;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParseResult parsed = parseOptions(arguments);
    if (std::holds_alternative<Help>(parsed)) {
        std::fputs(usageText, stdout);
        return 0;
    }
    const Language language = messageLanguage(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        std::fprintf(stderr, "%s\n",
                     text(language, Message::CommandLineError, {"velunor-record", describe(*error, language)}).c_str());
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    const auto cannotWrite = [&](const char* reason) {
        complain(text(language, Message::CannotWriteFile, {options.output, reason}));
    };

    prepareHeadlessPainting();
    // Qt sees none of the arguments: they are all ours.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);

    std::optional<OutputFile> file;
    try {
        file.emplace(options.output, calls);
    } catch (const OutputRefused& refused) {
        cannotWrite(refused.what());
        return 2;
    }

    try {
        const Take take = options.detail ? detailTake() : mainWindowTake(options.milliseconds, options.labels);
        Progress progress;
        FrameStore frames(take.size);
        const FrameSink keep = [&](const QImage& frame) {
            held.stopIfArrived();
            frames.add(frame);
            progress.report("painting", frames.count(), take.frames);
        };
        if (options.detail)
            playDetailCycle(take, keep, options.language);
        else
            playMainWindow(options.step, options.labels, take, keep, options.language);

        // The caption's text brings hundreds of shades of grey.
        const PaletteChoice choice = options.labels ? PaletteChoice::ShadesApart : PaletteChoice::MostFrequent;
        writeGif(
            frames, take.centiseconds, options.scale, *file,
            [&](int written) {
                held.stopIfArrived();
                progress.report("writing", written, take.frames);
            },
            choice);
        progress.clear();
        file->commit([&] { held.stopIfArrived(); });
    } catch (const Interrupted& interrupted) {
        // Nothing of the GIF is left, then the program ends as the signal asked.
        file.reset();
        HeldSignals::endAs(interrupted.signal);
    } catch (const WriteError& error) {
        cannotWrite(error.what());
        return 1;
    } catch (const std::exception& error) {
        complain(error.what());
        return 1;
    }
    return 0;
}

}  // namespace velunor::record

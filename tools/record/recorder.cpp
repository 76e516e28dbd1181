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
#include "record/video_encoding.h"
#include "worksheet/worksheet_pdf.h"

#include "controls/window_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>

#include <unistd.h>

#include <algorithm>
#include <cmath>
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

// The longest recording, in the main window's ticks: 600 s.
constexpr int MaxMainTicks = 4000;

// Seconds to two decimals at most ("54", "2.5"), with the language's
// decimal separator.
std::string secondsText(double seconds, velunor::Language language)
{
    char number[32];
    std::snprintf(number, sizeof number, "%g", std::round(seconds * 100) / 100);
    std::string written = number;
    if (const auto point = written.find('.'); point != std::string::npos)
        written.replace(point, 1, velunor::text(language, velunor::Message::DecimalSeparator));
    return written;
}

// The smallest frame of the shape width : height (both even, as video
// wants them) that holds a picture of `size`.
QSize frameAround(QSize size, std::pair<int, int> shape)
{
    const auto [across, down] = shape;
    QSize framed = size;
    if (static_cast<long>(size.width()) * down >= static_cast<long>(size.height()) * across)
        framed.setHeight(static_cast<int>((static_cast<long>(size.width()) * down + across - 1) / across));
    else
        framed.setWidth(static_cast<int>((static_cast<long>(size.height()) * across + down - 1) / down));
    return {framed.width() + framed.width() % 2, framed.height() + framed.height() % 2};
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
    const bool video = options.format != OutputFormat::Gif;
    if (video && !options.worksheet && !videoAvailable()) {
        complain(std::string(text(language, Message::NoVideoLibraries)));
        return 2;
    }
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

    // Writes the output with `write` and gives it its name once it is whole:
    // the exit status. A signal that arrives meanwhile leaves nothing of it
    // and ends the program as the signal asked.
    const auto writeOutput = [&](const auto& write) {
        try {
            write();
            file->commit([&] { held.stopIfArrived(); });
        } catch (const Interrupted& interrupted) {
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
    };

    if (options.worksheet)
        return writeOutput([&] {
            const QByteArray pdf = worksheet::worksheetPdf(options.language, !options.noQuestions);
            held.stopIfArrived();
            file->write(reinterpret_cast<const std::uint8_t*>(pdf.constData()), static_cast<std::size_t>(pdf.size()));
        });

    return writeOutput([&] {
        Take take = options.detail ? detailTake() : mainWindowTake(options.milliseconds, options.labels);
        const int tickMilliseconds = take.centiseconds * 10;
        if (!options.detail && !options.exactLength) {
            // Whole cycles of the scene, as near the length asked for as
            // they come, so that the last frame leads into the first.
            if (const auto loop = mainWindowLoop(options.step, MaxMainTicks)) {
                const int cycles = std::clamp((take.frames + loop->period / 2) / loop->period, 1,
                                              std::max(1, MaxMainTicks / loop->period));
                take.lead = loop->lead;
                if (cycles * loop->period != take.frames)
                    complain(text(language, Message::WholeCycles,
                                  {std::to_string(options.step * 3),
                                   secondsText(loop->period * tickMilliseconds / 1000.0, language),
                                   secondsText(cycles * loop->period * tickMilliseconds / 1000.0, language),
                                   secondsText(options.milliseconds / 1000.0, language)}));
                take.frames = cycles * loop->period;
            } else {
                complain(std::string(text(language, Message::NoLoop)));
            }
        }
        const Look look{options.labels, options.noControls,
                        (options.holdImpactMilliseconds + tickMilliseconds / 2) / tickMilliseconds};

        const QRgb background = velunor::controls::systemColours().window;
        const QSize picture = options.detail ? detailFrameSize(options.labels) : take.size;
        const QSize size = options.frame ? frameAround(picture, *options.frame) : picture;
        Progress progress;
        FrameStore frames(size);
        const FrameSink keep = [&](const QImage& frame) {
            held.stopIfArrived();
            if (frame.size() == size) {
                frames.add(frame);
            } else {
                // Centred on a frame of the window's colour.
                QImage framed(size, QImage::Format_RGB32);
                framed.fill(background);
                QPainter painter(&framed);
                painter.drawImage((size.width() - frame.width()) / 2, (size.height() - frame.height()) / 2, frame);
                painter.end();
                frames.add(framed);
            }
            progress.report("painting", frames.count(), take.frames);
        };
        if (options.detail)
            playDetailCycle(take, keep, options.language, look);
        else
            playMainWindow(options.step, look, take, keep, options.language);

        const auto written = [&](int count) {
            held.stopIfArrived();
            progress.report(video ? "encoding" : "writing", count, frames.count());
        };
        if (video) {
            writeVideo(frames, options.format == OutputFormat::WebM ? VideoKind::WebM : VideoKind::Mp4,
                       tickMilliseconds, options.scale, background, *file, written);
        } else {
            // The caption's text brings hundreds of shades of grey.
            const PaletteChoice choice = options.labels ? PaletteChoice::ShadesApart : PaletteChoice::MostFrequent;
            writeGif(frames, take.centiseconds, options.scale, *file, written, choice);
        }
        progress.clear();
    });
}

}  // namespace velunor::record

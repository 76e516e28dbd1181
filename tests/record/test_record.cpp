// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// velunor-record run as its own process. Its GIFs are decoded with giflib,
// every frame composited as a viewer shows it, and compared with what
// velunor-driver paints for the same scene at the same tick.
#include <gtest/gtest.h>

#include "support/pixels.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gif_lib.h>
#include <unistd.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ProcessRun {
    int exitCode = -1;
    std::string err;
};

ProcessRun runProcess(const QString& program, const QStringList& arguments, const std::string& input = {})
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {};
    if (!input.empty())
        process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    process.waitForFinished(300000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError().toStdString()};
}

ProcessRun record(const QStringList& arguments)
{
    return runProcess(QStringLiteral(VELUNOR_RECORD), arguments);
}

// The driver paints the scene after each command of the script; the PNGs are
// read back in order.
std::vector<QImage> driverFrames(const QTemporaryDir& folder, const std::vector<std::string>& setUp,
                                 const std::string& tick, const std::string& window, int ticksBefore,
                                 int frames)
{
    std::ostringstream script;
    for (const std::string& line : setUp)
        script << line << '\n';
    if (ticksBefore > 0)
        script << tick << ' ' << ticksBefore << '\n';
    std::vector<QString> files;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame > 0)
            script << tick << '\n';
        files.push_back(folder.filePath(QStringLiteral("driver-%1.png").arg(frame)));
        script << "render " << window << ' ' << files.back().toStdString() << '\n';
    }
    const ProcessRun run = runProcess(QStringLiteral(VELUNOR_DRIVER), {}, script.str());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<QImage> images;
    for (const QString& file : files)
        images.push_back(QImage(file).convertToFormat(QImage::Format_RGB32));
    return images;
}

// A GIF as a viewer plays it.
struct Gif {
    QSize size;
    std::vector<QImage> frames;  // composited
    std::vector<int> delays;     // hundredths of a second
    std::optional<int> loops;    // NETSCAPE2.0 loop count, 0 = forever
};

Gif decodeGif(const QString& path)
{
    Gif result;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    if (!gif) {
        ADD_FAILURE() << "cannot open " << path.toStdString() << ": " << GifErrorString(error);
        return result;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        ADD_FAILURE() << "cannot decode " << path.toStdString() << ": " << GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return result;
    }
    result.size = QSize(gif->SWidth, gif->SHeight);
    auto colourOf = [](const ColorMapObject* map, int index) {
        const GifColorType& c = map->Colors[index];
        return qRgb(c.Red, c.Green, c.Blue);
    };
    QImage canvas(result.size, QImage::Format_RGB32);
    canvas.fill(gif->SColorMap ? colourOf(gif->SColorMap, gif->SBackGroundColor) : qRgb(0, 0, 0));

    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &control);
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& desc = image.ImageDesc;
        const QImage before = canvas.copy();
        for (int y = 0; y < desc.Height; ++y)
            for (int x = 0; x < desc.Width; ++x) {
                const int index = image.RasterBits[y * desc.Width + x];
                EXPECT_LT(index, map->ColorCount);
                if (index != control.TransparentColor && index < map->ColorCount)
                    canvas.setPixel(desc.Left + x, desc.Top + y, colourOf(map, index));
            }
        result.frames.push_back(canvas.copy());
        result.delays.push_back(control.DelayTime);
        if (control.DisposalMode == DISPOSE_BACKGROUND)
            for (int y = 0; y < desc.Height; ++y)
                for (int x = 0; x < desc.Width; ++x)
                    canvas.setPixel(desc.Left + x, desc.Top + y, colourOf(gif->SColorMap, gif->SBackGroundColor));
        else if (control.DisposalMode == DISPOSE_PREVIOUS)
            canvas = before;
    }

    // The loop extension comes before the first image.
    if (gif->ImageCount > 0) {
        const SavedImage& first = gif->SavedImages[0];
        for (int b = 0; b + 1 < first.ExtensionBlockCount; ++b) {
            const ExtensionBlock& block = first.ExtensionBlocks[b];
            const ExtensionBlock& data = first.ExtensionBlocks[b + 1];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0" &&
                data.Function == CONTINUE_EXT_FUNC_CODE && data.ByteCount == 3 && data.Bytes[0] == 1)
                result.loops = data.Bytes[1] | data.Bytes[2] << 8;
        }
    }
    DGifCloseFile(gif, &error);
    return result;
}

bool isArtworkColour(QRgb colour)
{
    for (QRgb artwork : testing_support::colours::ProgramColours)
        if ((colour & 0xffffff) == artwork)
            return true;
    return false;
}

// A colour the eye takes for the same: no channel off by more than 24.
bool isNear(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 24 && std::abs(qGreen(a) - qGreen(b)) <= 24 &&
           std::abs(qBlue(a) - qBlue(b)) <= 24;
}

// The GIF frame shows the painted frame, each pixel as a scale x scale block:
// artwork colours exactly, any other colour exactly or, for at most 0.5 % of
// the pixels, a near colour.
testing::AssertionResult showsFrame(const QImage& gifFrame, const QImage& painted, int scale)
{
    if (gifFrame.size() != painted.size() * scale)
        return testing::AssertionFailure() << "size " << gifFrame.width() << "x" << gifFrame.height();
    int approximated = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x) {
            const QRgb want = painted.pixel(x, y) & 0xffffff;
            const QRgb got = gifFrame.pixel(x * scale, y * scale) & 0xffffff;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    if ((gifFrame.pixel(x * scale + dx, y * scale + dy) & 0xffffff) != got)
                        return testing::AssertionFailure() << "block at " << x << "," << y << " is not one colour";
            if (got == want)
                continue;
            if (isArtworkColour(want) || !isNear(got, want))
                return testing::AssertionFailure() << "pixel " << x << "," << y << " is "
                                                   << testing_support::describe(got) << " instead of "
                                                   << testing_support::describe(want);
            ++approximated;
        }
    if (approximated * 200 > painted.width() * painted.height())
        return testing::AssertionFailure() << approximated << " pixels approximated";
    return testing::AssertionSuccess();
}

struct MainCase {
    int volts;
    const char* seconds;  // nullptr: the default length
    int scale;
    int frames;           // expected
    int firstDelay;       // hundredths of a second
};

void PrintTo(const MainCase& c, std::ostream* out)
{
    *out << c.volts << " V, " << (c.seconds ? c.seconds : "default") << " s, scale " << c.scale;
}

class MainWindowRecording : public testing::TestWithParam<MainCase> {};

// The scene right after the thumb is set to the voltage, then one frame per
// 150 ms tick; at 0 V, where nothing moves, one frame for the whole time.
TEST_P(MainWindowRecording, ShowsTheDriversSceneAtEveryTick)
{
    const MainCase c = GetParam();
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("main.gif"));
    QStringList arguments{QStringLiteral("--voltage"), QString::number(c.volts)};
    if (c.seconds)
        arguments << QStringLiteral("--seconds") << QString::fromLatin1(c.seconds);
    arguments << QStringLiteral("--scale") << QString::number(c.scale) << output;
    const ProcessRun run = record(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");  // nothing said when standard error is no terminal

    const Gif gif = decodeGif(output);
    ASSERT_EQ(static_cast<int>(gif.frames.size()), c.frames);
    EXPECT_EQ(gif.loops, 0);
    EXPECT_EQ(gif.delays.front(), c.firstDelay);
    for (std::size_t i = 1; i < gif.delays.size(); ++i)
        EXPECT_EQ(gif.delays[i], 15) << "frame " << i;

    const std::vector<QImage> painted =
        driverFrames(folder, {"position " + std::to_string(c.volts / 3)}, "tick", "main", 0, c.frames);
    for (int i = 0; i < c.frames; ++i)
        EXPECT_TRUE(showsFrame(gif.frames[i], painted[i], c.scale)) << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(Voltages, MainWindowRecording,
                         testing::Values(MainCase{9, "1.5", 1, 10, 15},  // 10 ticks of 150 ms
                                         MainCase{9, "0.6", 2, 4, 15},
                                         MainCase{6, "0.05", 1, 1, 15},  // under one tick: still a frame
                                         MainCase{3, nullptr, 1, 67, 15},  // 10 s: 66.7 ticks
                                         MainCase{0, "3", 1, 1, 300}),
                         [](const testing::TestParamInfo<MainCase>& info) {
                             const MainCase& c = info.param;
                             std::string name = std::to_string(c.volts) + "V_" +
                                                (c.seconds ? c.seconds + std::string("s") : "default_length") +
                                                "_scale" + std::to_string(c.scale);
                             for (char& c : name)
                                 if (c == '.')
                                     c = '_';
                             return name;
                         });

class DetailRecording : public testing::TestWithParam<int> {};

// One cycle of 110 ticks of 50 ms from the tick in which the primary electron
// comes in at the left again: the 105th after the window is shown, since the
// first showing starts at the cycle's fifth tick. The tick after the last
// frame shows the first frame again.
TEST_P(DetailRecording, IsOneSeamlessCycle)
{
    const int scale = GetParam();
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("detail.gif"));
    const ProcessRun run = record({QStringLiteral("--detail"), QStringLiteral("--scale"), QString::number(scale), output});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const Gif gif = decodeGif(output);
    ASSERT_EQ(gif.frames.size(), 110u);
    EXPECT_EQ(gif.loops, 0);
    for (std::size_t i = 0; i < gif.delays.size(); ++i)
        EXPECT_EQ(gif.delays[i], 5) << "frame " << i;

    const std::vector<QImage> painted =
        driverFrames(folder, {"position 3", "detail open"}, "detail tick", "detail", 105, 111);
    for (int i = 0; i < 110; ++i)
        EXPECT_TRUE(showsFrame(gif.frames[i], painted[i], scale)) << "frame " << i;
    EXPECT_TRUE(showsFrame(gif.frames[0], painted[110], scale)) << "the tick after the last frame";
    EXPECT_NE(painted[109], painted[110]);
}

INSTANTIATE_TEST_SUITE_P(Scales, DetailRecording, testing::Values(1, 2));

struct BadInput {
    const char* name;
    QStringList arguments;  // "OUT" stands for a file in an empty folder
};

void PrintTo(const BadInput& input, std::ostream* out)
{
    *out << input.arguments.join(QLatin1Char(' ')).toStdString();
}

class BadInputs : public testing::TestWithParam<BadInput> {};

TEST_P(BadInputs, SayWhatIsWrongInOneLineAndWriteNothing)
{
    QTemporaryDir folder;
    QStringList arguments = GetParam().arguments;
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("OUT"), folder.filePath(QStringLiteral("out.gif")));
    const ProcessRun run = record(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.starts_with("velunor-record: ")) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{}) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, BadInputs,
    testing::Values(BadInput{"UnknownOption", {"--voltage", "9", "--speed", "2", "OUT"}},
                    BadInput{"VoltageNotAStep", {"--voltage", "5", "OUT"}},
                    BadInput{"VoltageAboveRange", {"--voltage", "12", "OUT"}},
                    BadInput{"VoltageNotANumber", {"--voltage=nine", "OUT"}},
                    BadInput{"NoVoltage", {"OUT"}},
                    BadInput{"SecondsZero", {"--voltage", "9", "--seconds", "0", "OUT"}},
                    BadInput{"SecondsNegative", {"--voltage", "9", "--seconds", "-1", "OUT"}},
                    BadInput{"SecondsTooMany", {"--voltage", "9", "--seconds", "600.5", "OUT"}},
                    BadInput{"SecondsNotANumber", {"--voltage", "9", "--seconds", "1e1", "OUT"}},
                    BadInput{"ScaleZero", {"--voltage", "9", "--scale", "0", "OUT"}},
                    BadInput{"ScaleFive", {"--detail", "--scale=5", "OUT"}},
                    BadInput{"DetailWithVoltage", {"--detail", "--voltage", "9", "OUT"}},
                    BadInput{"NoOutput", {"--voltage", "9"}},
                    BadInput{"TwoOutputs", {"--voltage", "9", "OUT", "OUT"}},
                    BadInput{"MissingFolder", {"--voltage", "9", "OUT/missing/x.gif"}},
                    BadInput{"FolderNobodyCanWrite", {"--voltage", "9", "/proc/velunor-record-test.gif"}},
                    BadInput{"OutputIsAFolder", {"--voltage", "9", "OUT/.."}}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

TEST(BadOutput, AFolderWithoutWritePermissionIsRefused)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder; /proc stands in for it above";
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    const ProcessRun run = record({QStringLiteral("--voltage"), QStringLiteral("0"), folder.filePath(QStringLiteral("x.gif"))});
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.starts_with("velunor-record: cannot write")) << run.err;
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// The GIF is written beside the target and renamed into place: a run that is
// stopped leaves the file of that name as it was.
TEST(Interruption, LeavesTheRequestedFileAsItWas)
{
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("out.gif"));
    {
        QFile old(output);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier recording");
    }
    QProcess process;
    process.start(QStringLiteral(VELUNOR_RECORD), {QStringLiteral("--voltage"), QStringLiteral("9"),
                                                   QStringLiteral("--seconds"), QStringLiteral("600"), output});
    ASSERT_TRUE(process.waitForStarted());
    // Well into the painting of 4000 frames.
    process.waitForFinished(1500);
    ASSERT_EQ(process.state(), QProcess::Running);
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10000));

    QFile old(output);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("an earlier recording"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("out.gif")});
}

// On a terminal a recording that takes a while says how far it is, and
// clears its line at the end.
TEST(Progress, IsShownOnATerminalOnly)
{
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("out.gif"));
    const QString command = QStringLiteral("'%1' --voltage 9 --seconds 60 '%2'").arg(QStringLiteral(VELUNOR_RECORD), output);
    QProcess script;
    script.start(QStringLiteral("script"), {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
    ASSERT_TRUE(script.waitForFinished(120000));
    EXPECT_EQ(script.exitCode(), 0);
    const QByteArray shown = script.readAllStandardOutput();
    EXPECT_TRUE(shown.contains("velunor-record: ") && shown.contains(" frame ")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("\r\033[K")) << shown.toStdString();
    EXPECT_TRUE(QFile::exists(output));
}

}  // namespace

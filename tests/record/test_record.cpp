// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// velunor-record run as its own process. Its GIFs are decoded with giflib,
// every frame composited as a viewer shows it, and compared with what
// velunor-driver paints for the same scene at the same tick. Writing fails
// on a small file system made full, and in-process with faults put into the
// writing: the file of that name stays as it was.
#include <gtest/gtest.h>

#include "record/frame_store.h"
#include "record/gif_encoding.h"
#include "record/output_file.h"
#include "support/qimage_pixels.h"

#include "core/guide/glossary.h"
#include "core/guide/guide_tour.h"
#include "core/worksheet/worksheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gif_lib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The recorder tells its errors in the locale's language where no --lang
// says otherwise: the tests read them in English unless they choose.
class EnglishLocale : public testing::Environment {
public:
    void SetUp() override
    {
        for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            qunsetenv(variable);
        qputenv("LANG", "en_GB.UTF-8");
    }
};
[[maybe_unused]] const testing::Environment* const englishLocale = testing::AddGlobalTestEnvironment(new EnglishLocale);

// Sets the locale's variables for as long as it lives.
class LocaleSet {
public:
    explicit LocaleSet(const char* locale)
    {
        for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            before_.push_back({variable, qgetenv(variable), qEnvironmentVariableIsSet(variable)});
            if (locale)
                qputenv(variable, locale);
            else
                qunsetenv(variable);
        }
    }
    ~LocaleSet()
    {
        for (const Variable& variable : before_)
            if (variable.set)
                qputenv(variable.name, variable.value);
            else
                qunsetenv(variable.name);
    }
    LocaleSet(const LocaleSet&) = delete;
    LocaleSet& operator=(const LocaleSet&) = delete;

private:
    struct Variable {
        const char* name;
        QByteArray value;
        bool set;
    };
    std::vector<Variable> before_;
};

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
                                 const std::string& tick, const std::string& window, int ticksBefore, int frames)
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
                return testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is " << testing_support::describe(got) << " instead of "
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
    int frames;                  // expected
    int firstDelay;              // hundredths of a second
    const char* lang = nullptr;  // --lang
    bool germanLocale = false;   // run in a German locale
    bool labels = false;         // --labels
};

void PrintTo(const MainCase& c, std::ostream* out)
{
    *out << c.volts << " V, " << (c.seconds ? c.seconds : "default") << " s, scale " << c.scale
         << (c.lang ? c.lang : "") << (c.germanLocale ? " in a German locale" : "") << (c.labels ? ", labels" : "");
}

class MainWindowRecording : public testing::TestWithParam<MainCase> {};

// The scene right after the thumb is set to the voltage, then one frame per
// 150 ms tick; at 0 V, where nothing moves, one frame for the whole time.
TEST_P(MainWindowRecording, ShowsTheDriversSceneAtEveryTick)
{
    const MainCase c = GetParam();
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("main.gif"));
    // Exactly as long as asked, from the tick the voltage is set.
    QStringList arguments{QStringLiteral("--voltage"), QString::number(c.volts), QStringLiteral("--exact-length")};
    if (c.seconds)
        arguments << QStringLiteral("--seconds") << QString::fromLatin1(c.seconds);
    if (c.labels)
        arguments << QStringLiteral("--labels");
    arguments << QStringLiteral("--scale") << QString::number(c.scale) << output;
    if (c.lang)
        arguments << QStringLiteral("--lang") << QString::fromLatin1(c.lang);
    std::optional<LocaleSet> german;
    if (c.germanLocale)
        german.emplace("de_DE.UTF-8");
    const ProcessRun run = record(arguments);
    german.reset();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");  // nothing said when standard error is no terminal

    const Gif gif = decodeGif(output);
    ASSERT_EQ(static_cast<int>(gif.frames.size()), c.frames);
    EXPECT_EQ(gif.size, QSize(816, c.labels ? 612 : 498) * c.scale);
    EXPECT_EQ(gif.loops, 0);
    EXPECT_EQ(gif.delays.front(), c.firstDelay);
    for (std::size_t i = 1; i < gif.delays.size(); ++i)
        EXPECT_EQ(gif.delays[i], 15) << "frame " << i;

    std::vector<std::string> setUp{"position " + std::to_string(c.volts / 3)};
    if (c.labels)
        setUp.insert(setUp.begin(), "labels on");
    if (c.lang)
        setUp.insert(setUp.begin(), std::string("lang ") + c.lang);
    const std::vector<QImage> painted = driverFrames(folder, setUp, "tick", "main", 0, c.frames);
    for (int i = 0; i < c.frames; ++i)
        EXPECT_TRUE(showsFrame(gif.frames[i], painted[i], c.scale)) << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Voltages, MainWindowRecording,
    testing::Values(MainCase{9, "1.5", 1, 10, 15},                                // 10 ticks of 150 ms
                    MainCase{9, "0.6", 2, 4, 15}, MainCase{6, "0.05", 1, 1, 15},  // under one tick: still a frame
                    MainCase{3, nullptr, 1, 67, 15},                              // 10 s: 66.7 ticks
                    MainCase{0, "3", 1, 1, 300}, MainCase{9, "0.6", 1, 4, 15, nullptr, false, true},  // with the strip
                    MainCase{3, "0.3", 2, 2, 15, nullptr, false, true},
                    // The strip's texts in English, whatever the locale.
                    MainCase{9, "0.3", 1, 2, 15, "en", true, true},
                    // The read-out in the language asked for, Czech whatever the locale.
                    MainCase{9, "0.3", 1, 2, 15, "de"}, MainCase{3, "0.3", 2, 2, 15, "sk", true},
                    MainCase{9, "0.3", 1, 2, 15, "uk", false, true}, MainCase{9, "0.3", 1, 2, 15, nullptr, true}),
    [](const testing::TestParamInfo<MainCase>& info) {
        const MainCase& c = info.param;
        std::string name = std::to_string(c.volts) + "V_" +
                           (c.seconds ? c.seconds + std::string("s") : "default_length") + "_scale" +
                           std::to_string(c.scale) + (c.lang ? std::string("_") + c.lang : "") +
                           (c.germanLocale ? "_german_locale" : "") + (c.labels ? "_labels" : "");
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
    const ProcessRun run =
        record({QStringLiteral("--detail"), QStringLiteral("--scale"), QString::number(scale), output});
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
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{})
        << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, BadInputs,
    testing::Values(BadInput{"UnknownOption", {"--voltage", "9", "--speed", "2", "OUT"}},
                    BadInput{"VoltageNotAStep", {"--voltage", "5", "OUT"}},
                    BadInput{"VoltageAboveRange", {"--voltage", "12", "OUT"}},
                    BadInput{"VoltageNotANumber", {"--voltage=nine", "OUT"}}, BadInput{"NoVoltage", {"OUT"}},
                    BadInput{"SecondsZero", {"--voltage", "9", "--seconds", "0", "OUT"}},
                    BadInput{"SecondsNegative", {"--voltage", "9", "--seconds", "-1", "OUT"}},
                    BadInput{"SecondsTooMany", {"--voltage", "9", "--seconds", "600.5", "OUT"}},
                    BadInput{"SecondsNotANumber", {"--voltage", "9", "--seconds", "1e1", "OUT"}},
                    BadInput{"ScaleZero", {"--voltage", "9", "--scale", "0", "OUT"}},
                    BadInput{"ScaleFive", {"--detail", "--scale=5", "OUT"}},
                    BadInput{"UnknownLanguage", {"--voltage", "9", "--lang", "fr", "OUT"}},
                    BadInput{"LanguageAsALocale", {"--detail", "--lang=de_DE", "OUT"}},
                    BadInput{"NoLanguage", {"--voltage", "9", "OUT", "--lang"}},
                    BadInput{"DetailWithVoltage", {"--detail", "--voltage", "9", "OUT"}},
                    BadInput{"NoOutput", {"--voltage", "9"}}, BadInput{"TwoOutputs", {"--voltage", "9", "OUT", "OUT"}},
                    BadInput{"MissingFolder", {"--voltage", "9", "OUT/missing/x.gif"}},
                    BadInput{"FolderNobodyCanWrite", {"--voltage", "9", "/proc/velunor-record-test.gif"}},
                    BadInput{"OutputIsAFolder", {"--voltage", "9", "OUT/.."}},
                    BadInput{"NameNotGif", {"--voltage", "9", "OUT.png"}},
                    BadInput{"NameWithGifInside", {"--voltage", "9", "OUT.part"}},
                    BadInput{"VoltageTwice", {"--voltage", "3", "--voltage", "6", "OUT"}},
                    BadInput{"ScaleTwiceOneWithEquals", {"--detail", "--scale=2", "--scale", "2", "OUT"}},
                    BadInput{"LanguageTwice", {"--voltage", "9", "--lang=en", "--lang=de", "OUT"}},
                    BadInput{"NameNotAVideo", {"--voltage", "9", "OUT.mkv"}},
                    BadInput{"NoControlsInTheDetail", {"--detail", "--no-controls", "OUT"}},
                    BadInput{"ExactLengthOfTheDetail", {"--detail", "--exact-length", "OUT"}},
                    BadInput{"HoldImpactInTheMainWindow", {"--voltage", "9", "--hold-impact", "1", "OUT"}},
                    BadInput{"HoldImpactTooShort", {"--detail", "--hold-impact", "0.1", "OUT"}},
                    BadInput{"HoldImpactTooLong", {"--detail", "--hold-impact=10.5", "OUT"}},
                    BadInput{"HoldImpactNotANumber", {"--detail", "--hold-impact", "1s", "OUT"}},
                    BadInput{"FrameNotAShape", {"--voltage", "9", "--frame", "16x9", "OUT"}},
                    BadInput{"FrameZero", {"--voltage", "9", "--frame", "16:0", "OUT"}},
                    BadInput{"FrameTooLarge", {"--detail", "--frame=101:1", "OUT"}},
                    BadInput{"FrameNegative", {"--detail", "--frame=-16:9", "OUT"}},
                    BadInput{"FrameTwice", {"--detail", "--frame=16:9", "--frame=4:3", "OUT"}},
                    BadInput{"WorksheetWithAVoltage", {"--worksheet", "OUT.pdf", "--voltage", "9"}},
                    BadInput{"WorksheetWithLabels", {"--labels", "--worksheet=OUT.pdf"}},
                    BadInput{"WorksheetNotAPdf", {"--worksheet", "OUT"}},
                    BadInput{"WorksheetAndARecording", {"--worksheet", "OUT.pdf", "OUT"}},
                    BadInput{"WorksheetEmptyName", {"--worksheet="}},
                    BadInput{"NoQuestionsWithoutAWorksheet", {"--voltage", "9", "--no-questions", "OUT"}}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// The line speaks the language of a valid --lang wherever it stands, else
// the locale's, else Czech.
TEST(BadInputs, SpeakTheLanguageAskedFor)
{
    struct Case {
        QStringList arguments;
        const char* locale;  // all of the locale's variables; nullptr: none set
        std::string line;
    };
    const Case cases[] = {
        {{"--voltage", "5", "--lang", "uk", "out.gif"},
         "en_GB.UTF-8",
         "--voltage має бути 0, 3, 6 або 9, а не «5» (див. «velunor-record --help»)"},
        {{"--detail", "--no-controls", "--lang=cs", "out.gif"},
         "de_DE.UTF-8",
         "--no-controls vynechá ovládací panel hlavního okna: nebere --detail (viz „velunor-record --help“)"},
        {{"--speed", "2"}, "uk_UA.UTF-8", "невідомий параметр «--speed» (див. «velunor-record --help»)"},
        {{"--voltage", "9", "--lang", "fr", "out.gif"},
         "sk_SK.UTF-8",
         "neznámy jazyk „fr“ pre --lang: očakáva sa jeden z cs, en, sk, de, uk (pozri „velunor-record --help“)"},
        {{"--voltage", "9"}, nullptr, "chybí výstupní soubor (viz „velunor-record --help“)"},
        {{"--voltage", "9", "a.gif", "b.gif"},
         "en_US.UTF-8",
         "one output file only, not 'a.gif' and 'b.gif' (see 'velunor-record --help')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        ProcessRun run;
        {
            const LocaleSet locale(c.locale);
            run = record(c.arguments);
        }
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "velunor-record: " + c.line + "\n");
    }
}

TEST(BadOutput, AFolderWithoutWritePermissionIsRefused)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder; /proc stands in for it above";
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    const ProcessRun run =
        record({QStringLiteral("--voltage"), QStringLiteral("0"), folder.filePath(QStringLiteral("x.gif"))});
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.starts_with("velunor-record: cannot write")) << run.err;
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

testing::AssertionResult saysOneLine(const ProcessRun& run, const std::string& part)
{
    if (!run.err.starts_with("velunor-record: ") || run.err.find('\n') != run.err.size() - 1)
        return testing::AssertionFailure() << "not one line: " << run.err;
    if (run.err.find(part) == std::string::npos)
        return testing::AssertionFailure() << "no '" << part << "' in: " << run.err;
    return testing::AssertionSuccess();
}

// Any name ending in .gif, in any case, is taken; --force-name takes others.
TEST(OutputNames, EndInGifOrAreForced)
{
    struct Name {
        QStringList options;
        const char* name;
    };
    for (const Name& name : {Name{{}, "upper.GIF"}, Name{{QStringLiteral("--force-name")}, "slide.png"},
                             Name{{QStringLiteral("--force-name")}, "no-extension"}}) {
        SCOPED_TRACE(name.name);
        QTemporaryDir folder;
        const QString output = folder.filePath(QString::fromLatin1(name.name));
        const ProcessRun run =
            record(name.options + QStringList{QStringLiteral("--voltage"), QStringLiteral("0"),
                                              QStringLiteral("--seconds"), QStringLiteral("0.15"), output});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(contents(output).startsWith("GIF89a"));
        EXPECT_EQ(entriesOf(folder.path()), QStringList{QString::fromLatin1(name.name)});
    }
}

// An output that exists and is no regular file is refused, a symbolic link
// to one too: the recorder would otherwise put a regular file in its place
// (run as root with /dev/null, a system's device).
enum class Node { Device, Pipe, Folder, Socket, Nothing };

struct NotAFile {
    const char* what;
    Node node;
    bool linked;  // out.gif is a symbolic link to the node
};

void PrintTo(const NotAFile& output, std::ostream* out)
{
    *out << output.what;
}

class NotAFileOutputs : public testing::TestWithParam<NotAFile> {
protected:
    void TearDown() override
    {
        if (socket_ >= 0)
            ::close(socket_);
    }

    // Makes the node at `path`; false where that is not permitted here.
    bool make(Node node, const std::string& path)
    {
        switch (node) {
        case Node::Device:  // what /dev/full is
            return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
        case Node::Pipe: return ::mkfifo(path.c_str(), 0666) == 0;
        case Node::Folder: return ::mkdir(path.c_str(), 0777) == 0;
        case Node::Nothing:  // a symbolic link to it leads nowhere
            return true;
        case Node::Socket: {
            socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            if (socket_ < 0 || path.size() >= sizeof address.sun_path)
                return false;
            std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
            return ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        }
        }
        return false;
    }

    int socket_ = -1;
};

TEST_P(NotAFileOutputs, AreRefusedAndLeftAsTheyWere)
{
    const NotAFile output = GetParam();
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("out.gif")).toStdString();
    const std::string node = output.linked ? folder.filePath(QStringLiteral("node")).toStdString() : path;
    if (!make(output.node, node))
        GTEST_SKIP() << "cannot make the node here: " << std::strerror(errno);
    if (output.linked) {
        ASSERT_EQ(::symlink("node", path.c_str()), 0);
    }
    struct stat before {};
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);
    const QStringList entries = entriesOf(folder.path());

    const ProcessRun run = record({QStringLiteral("--voltage"), QStringLiteral("9"), QStringLiteral("--seconds"),
                                   QStringLiteral("0.15"), QString::fromStdString(path)});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(saysOneLine(run, "not a regular file"));
    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(entriesOf(folder.path()), entries);
}

INSTANTIATE_TEST_SUITE_P(Nodes, NotAFileOutputs,
                         testing::Values(NotAFile{"device", Node::Device, false}, NotAFile{"pipe", Node::Pipe, false},
                                         NotAFile{"folder", Node::Folder, false},
                                         NotAFile{"socket", Node::Socket, false},
                                         NotAFile{"link_to_device", Node::Device, true},
                                         NotAFile{"link_to_pipe", Node::Pipe, true},
                                         NotAFile{"link_to_nothing", Node::Nothing, true}),
                         [](const testing::TestParamInfo<NotAFile>& info) { return std::string(info.param.what); });

// A disk that fills up while the GIF is written: on a small file system the
// test mounts, filled until only so much room is left.
enum class Room { None, Half, AllButTheLastPage };

struct FullDiskCase {
    const char* what;
    QStringList recording;
    Room room;
};

void PrintTo(const FullDiskCase& c, std::ostream* out)
{
    *out << c.what;
}

class FullDisk : public testing::TestWithParam<FullDiskCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(disk_.isValid());
        if (::mount("tmpfs", QFile::encodeName(disk_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    "size=512k,mode=0700") != 0)
            GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
        mounted_ = true;
    }

    void TearDown() override
    {
        if (mounted_)
            ::umount2(QFile::encodeName(disk_.path()).constData(), MNT_DETACH);
    }

    struct Space {
        unsigned long long free = 0;
        unsigned long long page = 0;
    };

    Space space() const
    {
        struct statvfs status {};
        if (::statvfs(QFile::encodeName(disk_.path()).constData(), &status) != 0)
            return {};
        return {static_cast<unsigned long long>(status.f_bavail) * status.f_frsize, status.f_frsize};
    }

    QTemporaryDir disk_;
    bool mounted_ = false;
};

TEST_P(FullDisk, FailsWithOneLineAndLeavesTheEarlierFileAsItWas)
{
    const FullDiskCase c = GetParam();
    // How large the new GIF would be (the same command writes the same file).
    QTemporaryDir elsewhere;
    const QString probe = elsewhere.filePath(QStringLiteral("probe.gif"));
    ASSERT_EQ(record(c.recording + QStringList{probe}).exitCode, 0);
    const auto size = static_cast<unsigned long long>(QFileInfo(probe).size());

    // An earlier recording under the name.
    const QString output = disk_.filePath(QStringLiteral("old.gif"));
    ASSERT_EQ(record({QStringLiteral("--voltage"), QStringLiteral("0"), QStringLiteral("--seconds"),
                      QStringLiteral("1"), output})
                  .exitCode,
              0);
    const QByteArray earlier = contents(output);
    ASSERT_TRUE(earlier.startsWith("GIF89a"));

    const Space before = space();
    ASSERT_GT(before.page, 0u);
    const unsigned long long pages = (size + before.page - 1) / before.page;
    const unsigned long long room = (c.room == Room::None   ? 0
                                     : c.room == Room::Half ? pages / 2
                                                            : pages - 1) *
                                    before.page;
    ASSERT_GT(before.free, room);
    {
        QFile filler(disk_.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        ASSERT_TRUE(filler.resize(0));
        const QByteArray zeros(static_cast<qsizetype>(before.page), '\0');
        for (unsigned long long left = before.free - room; left > 0; left -= before.page)
            ASSERT_EQ(filler.write(zeros), zeros.size());
        ASSERT_TRUE(filler.flush());
    }
    ASSERT_EQ(space().free, room);

    const ProcessRun run = record(c.recording + QStringList{output});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(saysOneLine(run, "cannot write '" + output.toStdString() + "': No space left on device"));
    EXPECT_EQ(contents(output), earlier);
    EXPECT_EQ(entriesOf(disk_.path()), (QStringList{QStringLiteral("filler"), QStringLiteral("old.gif")}));
}

const QStringList ShortStill{QStringLiteral("--voltage"), QStringLiteral("0"), QStringLiteral("--seconds"),
                             QStringLiteral("1")};
const QStringList Avalanche{QStringLiteral("--voltage"), QStringLiteral("9"), QStringLiteral("--seconds"),
                            QStringLiteral("3"), QStringLiteral("--exact-length")};

INSTANTIATE_TEST_SUITE_P(Room, FullDisk,
                         testing::Values(FullDiskCase{"no_room_at_all", ShortStill, Room::None},
                                         FullDiskCase{"room_for_half", Avalanche, Room::Half},
                                         FullDiskCase{"room_for_all_but_the_end", Avalanche, Room::AllButTheLastPage}),
                         [](const testing::TestParamInfo<FullDiskCase>& info) { return std::string(info.param.what); });

// Collects the bytes.
class Collected final : public velunor::record::ByteSink {
public:
    void write(const std::uint8_t* bytes, std::size_t length) override
    {
        this->bytes.append(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length));
    }
    QByteArray bytes;
};

// Passes the first `limit` bytes on, then fails as a full disk would.
class FailingAfter final : public velunor::record::ByteSink {
public:
    FailingAfter(velunor::record::ByteSink& next, std::size_t limit) : next_(next), limit_(limit) {}

    void write(const std::uint8_t* bytes, std::size_t length) override
    {
        const std::size_t passing = std::min(length, limit_ - passed_);
        if (passing > 0)
            next_.write(bytes, passing);
        passed_ += passing;
        if (passing < length)
            throw velunor::record::WriteError("a fault put in at byte " + std::to_string(limit_));
    }

private:
    velunor::record::ByteSink& next_;
    std::size_t limit_;
    std::size_t passed_ = 0;
};

// A small recording: a red square moving over white, then standing still.
velunor::record::FrameStore smallRecording()
{
    velunor::record::FrameStore frames(QSize(40, 30));
    for (int x : {2, 10, 18, 18}) {
        QImage frame(40, 30, QImage::Format_RGB32);
        frame.fill(qRgb(255, 255, 255));
        for (int y = 10; y < 16; ++y)
            for (int dx = 0; dx < 6; ++dx)
                frame.setPixel(x + dx, y, qRgb(255, 0, 0));
        frames.add(frame);
    }
    return frames;
}

// A write that fails anywhere, from the header to the trailer's last byte,
// fails the whole GIF, and the file of that name stays as it was with
// nothing beside it; without a fault the file holds the whole GIF.
TEST(InjectedFaults, FailTheGifAndLeaveTheEarlierFileAsItWas)
{
    const velunor::record::FrameStore frames = smallRecording();
    Collected whole;
    velunor::record::writeGif(frames, 15, 2, whole);
    const auto size = static_cast<std::size_t>(whole.bytes.size());
    ASSERT_GT(size, 100u);

    for (std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{12}, size / 2, size - 1, size}) {
        SCOPED_TRACE(testing::Message() << "fault at byte " << limit << " of " << size);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("out.gif"));
        {
            QFile earlier(path);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("an earlier recording");
        }
        {
            velunor::record::OutputFile file(path.toStdString());
            FailingAfter sink(file, limit);
            if (limit < size) {
                EXPECT_THROW(velunor::record::writeGif(frames, 15, 2, sink), velunor::record::WriteError);
            } else {
                velunor::record::writeGif(frames, 15, 2, sink);
                file.commit();
            }
        }
        EXPECT_EQ(contents(path), limit < size ? QByteArray("an earlier recording") : whole.bytes);
        EXPECT_EQ(entriesOf(folder.path()), QStringList{QStringLiteral("out.gif")});
    }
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
    process.start(QStringLiteral(VELUNOR_RECORD),
                  {QStringLiteral("--voltage"), QStringLiteral("9"), QStringLiteral("--seconds"), QStringLiteral("600"),
                   QStringLiteral("--exact-length"), output});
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

// ---- The safe write under failing calls and signals ----------------------
//
// record_with_faults is velunor-record with file-system calls that fail, or
// signal the process, as VELUNOR_RECORD_FAULTS says (see its source).

struct Ended {
    int exitCode = -1;  // when it exited
    int signal = 0;     // when a signal ended it
    std::string err;
};

// Runs record_with_faults with `faults` and `arguments`, its standard error
// kept, and tells how it ended.
Ended recordWithFaults(const std::string& faults, const QStringList& arguments)
{
    QTemporaryDir scratch;
    const std::string errors = scratch.filePath(QStringLiteral("stderr")).toStdString();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> words{VELUNOR_RECORD_WITH_FAULTS};
    for (const QString& argument : arguments)
        words.push_back(QFile::encodeName(argument).toStdString());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment{"VELUNOR_RECORD_FAULTS=" + faults};
    for (char** variable = environ; *variable; ++variable)
        if (!std::string_view(*variable).starts_with("VELUNOR_RECORD_FAULTS="))
            environment.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    Ended ended;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
        return ended;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status))
        ended.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        ended.signal = WTERMSIG(status);
    ended.err = contents(QString::fromStdString(errors)).toStdString();
    return ended;
}

// A folder with an earlier recording in it, as out.gif.
struct EarlierRecording {
    EarlierRecording()
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    }
    // Nothing but out.gif in the folder, as it was before.
    testing::AssertionResult leftAsItWas() const
    {
        if (entriesOf(folder.path()) != QStringList{QStringLiteral("out.gif")})
            return testing::AssertionFailure()
                   << "the folder holds " << entriesOf(folder.path()).join(u' ').toStdString();
        if (contents(path) != bytes)
            return testing::AssertionFailure() << "out.gif was changed";
        return testing::AssertionSuccess();
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("out.gif"));
    QByteArray bytes = "an earlier recording";
};

const QStringList OneStillFrame{QStringLiteral("--voltage"), QStringLiteral("0"), QStringLiteral("--seconds"),
                                QStringLiteral("0.15")};
const QStringList SomeAvalanche{QStringLiteral("--voltage"), QStringLiteral("9"), QStringLiteral("--seconds"),
                                QStringLiteral("0.6"), QStringLiteral("--exact-length")};

// Without files without a name (FAT, many FUSE file systems) the GIF is
// written to a hidden file beside the target.
constexpr char NoUnnamedFiles[] = "unnamed=EOPNOTSUPP,";

struct FailingCall {
    const char* faults;  // VELUNOR_RECORD_FAULTS
    const char* reason;  // strerror of the fault
};

void PrintTo(const FailingCall& c, std::ostream* out)
{
    *out << c.faults;
}

class FailingCalls : public testing::TestWithParam<FailingCall> {};

// A disk that fails as the GIF is made sure of and given its name: exit
// status 1 with one line, the earlier file as it was, nothing beside it.
TEST_P(FailingCalls, FailWithOneLineAndLeaveTheEarlierFileAsItWas)
{
    const FailingCall c = GetParam();
    const EarlierRecording earlier;
    const Ended ended = recordWithFaults(c.faults, SomeAvalanche + QStringList{earlier.path});
    EXPECT_EQ(ended.exitCode, 1) << ended.err;
    EXPECT_TRUE(
        saysOneLine({ended.exitCode, ended.err}, "cannot write '" + earlier.path.toStdString() + "': " + c.reason));
    EXPECT_TRUE(earlier.leftAsItWas());
}

INSTANTIATE_TEST_SUITE_P(
    Calls, FailingCalls,
    testing::Values(FailingCall{"write=EIO", "Input/output error"}, FailingCall{"fsync=EIO", "Input/output error"},
                    FailingCall{"fsync=ENOSPC", "No space left on device"},
                    FailingCall{"linkat=ENOSPC", "No space left on device"},
                    FailingCall{"linkat=EIO", "Input/output error"}, FailingCall{"close=EIO", "Input/output error"},
                    FailingCall{"close=EDQUOT", "Disk quota exceeded"}, FailingCall{"rename=EIO", "Input/output error"},
                    FailingCall{"rename=ENOSPC", "No space left on device"},
                    FailingCall{"unnamed=EOPNOTSUPP,write=ENOSPC", "No space left on device"},
                    FailingCall{"unnamed=EOPNOTSUPP,fsync=EIO", "Input/output error"},
                    FailingCall{"unnamed=EOPNOTSUPP,close=EIO", "Input/output error"},
                    FailingCall{"unnamed=EOPNOTSUPP,rename=EIO", "Input/output error"},
                    FailingCall{"unnamed=EOPNOTSUPP,rename=ENOSPC", "No space left on device"}),
    [](const testing::TestParamInfo<FailingCall>& info) {
        std::string name = info.param.faults;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// A USB stick's FAT: no files without a name, and no permissions to keep
// (fchmod fails as vfat, a FUSE file system or others fail it). The GIF is
// written all the same, and nothing else is left.
TEST(FileSystemsWithoutPermissions, TakeTheGif)
{
    for (const char* faults :
         {"unnamed=EOPNOTSUPP,fchmod=ENOSYS", "unnamed=EOPNOTSUPP,fchmod=EPERM", "unnamed=EISDIR,fchmod=ENOTSUP",
          "unnamed=EINVAL,fchmod=ENOSYS", "fchmod=EPERM", "unnamed=EOPNOTSUPP,fchown=EPERM", "fchown=EPERM"}) {
        for (const bool earlier : {false, true}) {
            SCOPED_TRACE(testing::Message() << faults << (earlier ? ", over an earlier file" : ""));
            QTemporaryDir folder;
            const QString output = folder.filePath(QStringLiteral("anim.gif"));
            if (earlier) {
                QFile file(output);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("an earlier recording");
            }
            const Ended ended = recordWithFaults(faults, OneStillFrame + QStringList{output});
            EXPECT_EQ(ended.exitCode, 0) << ended.err;
            EXPECT_EQ(ended.err, "");
            EXPECT_TRUE(contents(output).startsWith("GIF89a"));
            EXPECT_EQ(entriesOf(folder.path()), QStringList{QStringLiteral("anim.gif")});
        }
    }
}

// A hidden file that cannot be prepared for real reasons is no output:
// exit status 2, and it is taken away again.
TEST(FileSystemsWithoutPermissions, ARealFailureRefusesTheOutputAndLeavesNothing)
{
    for (const char* faults : {"unnamed=EOPNOTSUPP,fchmod=EIO", "unnamed=EOPNOTSUPP,fchmod=EROFS"}) {
        SCOPED_TRACE(faults);
        const EarlierRecording earlier;
        const Ended ended = recordWithFaults(faults, OneStillFrame + QStringList{earlier.path});
        EXPECT_EQ(ended.exitCode, 2) << ended.err;
        EXPECT_TRUE(saysOneLine({ended.exitCode, ended.err}, "cannot write '" + earlier.path.toStdString() + "': "));
        EXPECT_TRUE(earlier.leftAsItWas());
    }
    QTemporaryDir folder;
    const Ended ended =
        recordWithFaults("unnamed=EOPNOTSUPP,fchmod=EIO", OneStillFrame + QStringList{folder.filePath("new.gif")});
    EXPECT_EQ(ended.exitCode, 2) << ended.err;
    EXPECT_EQ(entriesOf(folder.path()), QStringList{});
}

struct Interruption {
    std::string faults;
    int signal;
};

void PrintTo(const Interruption& c, std::ostream* out)
{
    *out << c.faults;
}

class Interruptions : public testing::TestWithParam<Interruption> {};

// SIGINT (Ctrl+C), SIGTERM or SIGHUP while painting or in the middle of
// writing, with or without files without a name: the program ends as the
// signal asks, the earlier file stays as it was and nothing is left beside
// it, the hidden file it was writing included. The signal is sent at a call,
// so no timing is involved.
TEST_P(Interruptions, LeaveTheEarlierFileAsItWasAndNothingBesideIt)
{
    const Interruption c = GetParam();
    const EarlierRecording earlier;
    const Ended ended = recordWithFaults(c.faults, SomeAvalanche + QStringList{earlier.path});
    EXPECT_EQ(ended.signal, c.signal) << "exit status " << ended.exitCode << ": " << ended.err;
    EXPECT_EQ(ended.err, "");
    EXPECT_TRUE(earlier.leftAsItWas());
}

// Every signal on both ways of writing (a file without a name, and the hidden
// named file of a FAT stick), at every moment: as the file is made, in the
// middle of writing (a write, a fsync that would fail never reached), while
// the GIF is made sure of before it takes the name, and before the first
// frame is painted, then stopped while painting.
std::vector<Interruption> interruptions()
{
    std::vector<Interruption> all;
    const std::pair<const char*, int> stops[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
    for (const auto& [name, number] : stops)
        for (const std::string& way : {std::string(), std::string(NoUnnamedFiles)}) {
            const std::string at = "=" + std::string(name);
            all.push_back({way + "write" + at, number});
            all.push_back({way + "write" + at + ",fsync=EIO", number});
            all.push_back({way + "fsync" + at, number});
            if (way.empty()) {
                all.push_back({"unnamed" + at, number});
                all.push_back({"unnamed" + at + ",write=EIO", number});
            } else {
                all.push_back({way + "mkostemp" + at, number});
                all.push_back({way + "mkostemp" + at + ",write=EIO", number});
            }
        }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Signals, Interruptions, testing::ValuesIn(interruptions()),
                         [](const testing::TestParamInfo<Interruption>& info) {
                             std::string name = info.param.faults;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// An output that is a symbolic link to a regular file keeps the link: the
// file it points to gets the GIF, in its own folder, as cp would write it.
TEST(SymbolicLinkOutput, KeepsTheLinkAndReplacesTheFileItPointsTo)
{
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "without files without a name" : "with files without a name");
        QTemporaryDir slides;
        QTemporaryDir elsewhere;
        const QString real = elsewhere.filePath(QStringLiteral("avalanche.gif"));
        {
            QFile file(real);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("an earlier recording");
        }
        const std::string link = slides.filePath(QStringLiteral("slide.gif")).toStdString();
        ASSERT_EQ(::symlink(real.toStdString().c_str(), link.c_str()), 0);

        const Ended ended = recordWithFaults(hidden ? "unnamed=EOPNOTSUPP" : "",
                                             OneStillFrame + QStringList{QString::fromStdString(link)});
        EXPECT_EQ(ended.exitCode, 0) << ended.err;
        struct stat status {};
        ASSERT_EQ(::lstat(link.c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the link was replaced";
        EXPECT_EQ(QFile::symLinkTarget(QString::fromStdString(link)), real);
        EXPECT_TRUE(contents(real).startsWith("GIF89a"));
        EXPECT_EQ(entriesOf(slides.path()), QStringList{QStringLiteral("slide.gif")});
        EXPECT_EQ(entriesOf(elsewhere.path()), QStringList{QStringLiteral("avalanche.gif")});
    }
}

// A file that is replaced passes its permissions, and its owner and group
// where the user may give them (root may), on to the new one, with or
// without files without a name. Hard links to it keep the old recording: the
// new file is another file.
TEST(ReplacedFile, KeepsItsOwnerAndPermissions)
{
    const bool root = ::geteuid() == 0;
    for (const char* way : {"", NoUnnamedFiles}) {
        SCOPED_TRACE(*way ? "without files without a name" : "with files without a name");
        const EarlierRecording earlier;
        const std::string path = QFile::encodeName(earlier.path).toStdString();
        ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
        if (root) {
            ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
        }
        const std::string link = QFile::encodeName(earlier.folder.filePath(QStringLiteral("link.gif"))).toStdString();
        ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);

        const Ended ended = recordWithFaults(way, OneStillFrame + QStringList{earlier.path});
        EXPECT_EQ(ended.exitCode, 0) << ended.err;
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_TRUE(contents(earlier.path).startsWith("GIF89a"));
        EXPECT_EQ(after.st_mode & 07777, 0604u);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_NE(after.st_ino, before.st_ino);
        EXPECT_EQ(contents(QString::fromStdString(link)), earlier.bytes) << "the hard link keeps the old recording";
    }
}

// Names as long as the file system takes (255 bytes on ext4 and tmpfs) are
// written like any other, with or without files without a name; a longer
// one is refused before anything is painted.
TEST(OutputNames, AsLongAsTheFileSystemTakesAreWritten)
{
    QTemporaryDir folder;
    const long longest = ::pathconf(QFile::encodeName(folder.path()).constData(), _PC_NAME_MAX);
    if (longest < 64 || longest > 1024)
        GTEST_SKIP() << "names of up to " << longest << " bytes here";
    const auto ofLength = [](std::size_t bytes, const std::string& unit) {
        std::string name;
        while (name.size() + unit.size() + 4 <= bytes)
            name += unit;
        name += std::string(bytes - 4 - name.size(), 'a');
        return name + ".gif";
    };
    const auto size = static_cast<std::size_t>(longest);
    for (const std::string& name : {ofLength(size - 10, "a"), ofLength(size - 9, "a"), ofLength(size, "a"),
                                    ofLength(size, "\xc4\x8d"), ofLength(size - 1, "\xc4\x8d")})
        for (const char* way : {"", NoUnnamedFiles}) {
            SCOPED_TRACE(testing::Message() << name.size() << " bytes, " << (*way ? "named" : "unnamed"));
            const QString output = folder.filePath(QFile::decodeName(name.c_str()));
            const Ended ended = recordWithFaults(way, OneStillFrame + QStringList{output});
            EXPECT_EQ(ended.exitCode, 0) << ended.err;
            EXPECT_TRUE(contents(output).startsWith("GIF89a"));
            EXPECT_EQ(entriesOf(folder.path()), QStringList{QFile::decodeName(name.c_str())});
            QFile::remove(output);
        }
    // One byte more: refused at once, never reaching a write that would fail.
    const QString tooLong = folder.filePath(QFile::decodeName(ofLength(size + 1, "a").c_str()));
    const Ended ended = recordWithFaults("write=EIO", SomeAvalanche + QStringList{tooLong});
    EXPECT_EQ(ended.exitCode, 2) << ended.err;
    EXPECT_TRUE(saysOneLine({ended.exitCode, ended.err}, "File name too long"));
    EXPECT_EQ(entriesOf(folder.path()), QStringList{});
}

// On a terminal a recording that takes a while says how far it is, and
// clears its line at the end.
TEST(Progress, IsShownOnATerminalOnly)
{
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("out.gif"));
    const QString command =
        QStringLiteral("'%1' --voltage 9 --seconds 60 --exact-length '%2'").arg(QStringLiteral(VELUNOR_RECORD), output);
    QProcess script;
    script.start(QStringLiteral("script"), {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
    ASSERT_TRUE(script.waitForFinished(120000));
    EXPECT_EQ(script.exitCode(), 0);
    const QByteArray shown = script.readAllStandardOutput();
    EXPECT_TRUE(shown.contains("velunor-record: ") && shown.contains(" frame ")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("\r\033[K")) << shown.toStdString();
    EXPECT_TRUE(QFile::exists(output));
}

// ---- Recordings that loop, and frames for slides ----------------------------

// The driver's pictures after `script`, one for each "render" line that
// names "@" as its file.
std::vector<QImage> driverRenders(const QTemporaryDir& folder, const std::string& script)
{
    std::string filled;
    std::vector<QString> files;
    for (std::size_t at = 0; at < script.size(); ++at) {
        if (script[at] != '@') {
            filled += script[at];
            continue;
        }
        files.push_back(folder.filePath(QStringLiteral("render-%1.png").arg(files.size())));
        filled += files.back().toStdString();
    }
    const ProcessRun run = runProcess(QStringLiteral(VELUNOR_DRIVER), {}, filled);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<QImage> images;
    for (const QString& file : files)
        images.push_back(QImage(file).convertToFormat(QImage::Format_RGB32));
    return images;
}

int pixelsChanged(const QImage& before, const QImage& after)
{
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* is = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < before.width(); ++x)
            changed += was[x] != is[x] ? 1 : 0;
    }
    return changed;
}

struct LoopCase {
    int volts;
    const char* seconds;
    int lead;    // ticks from the voltage's setting to the first frame
    int frames;  // whole cycles of 360 ticks
    bool said;   // one line says that the length differs from the one asked for
};

void PrintTo(const LoopCase& c, std::ostream* out)
{
    *out << c.volts << " V, " << c.seconds << " s";
}

class LoopingRecording : public testing::TestWithParam<LoopCase> {};

// The main window's scene comes back to where it was every 360 ticks (54 s),
// at 9 V only once the avalanche has settled, 78 ticks after the voltage is
// set. The recording is whole cycles from there: the tick after its last
// frame shows its first, so the seam changes no more pixels than an
// ordinary tick, and no carrier jumps.
TEST_P(LoopingRecording, IsWholeCyclesWhoseSeamIsAnOrdinaryTick)
{
    const LoopCase c = GetParam();
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("loop.gif"));
    const ProcessRun run = record({QStringLiteral("--voltage"), QString::number(c.volts), QStringLiteral("--seconds"),
                                   QString::fromLatin1(c.seconds), output});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    if (c.said)
        EXPECT_TRUE(saysOneLine(run, "comes back every 54 s")) << run.err;
    else
        EXPECT_EQ(run.err, "");

    const Gif gif = decodeGif(output);
    // A frame that shows no change adds its time to the one before.
    int centiseconds = 0;
    for (int delay : gif.delays)
        centiseconds += delay;
    EXPECT_EQ(centiseconds, c.frames * 15);

    const std::string position = "position " + std::to_string(c.volts / 3) + "\n";
    const std::vector<QImage> painted =
        driverRenders(folder, position + (c.lead > 0 ? "tick " + std::to_string(c.lead) + "\n" : "") +
                                  "render main @\ntick " + std::to_string(c.frames) + "\nrender main @\n");
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_TRUE(showsFrame(gif.frames.front(), painted[0], 1));
    EXPECT_EQ(painted[1], painted[0]) << "the tick after the last frame";

    int mostInATick = 0;
    for (std::size_t i = 1; i < gif.frames.size(); ++i)
        mostInATick = std::max(mostInATick, pixelsChanged(gif.frames[i - 1], gif.frames[i]));
    EXPECT_LE(pixelsChanged(gif.frames.back(), gif.frames.front()), mostInATick);
}

INSTANTIATE_TEST_SUITE_P(Voltages, LoopingRecording,
                         testing::Values(LoopCase{9, "10", 78, 360, true},  // the nearest whole cycle
                                         LoopCase{3, "54", 0, 360, false}),
                         [](const testing::TestParamInfo<LoopCase>& info) {
                             return std::to_string(info.param.volts) + "V_" + info.param.seconds + "s";
                         });

// --no-controls: the window's colour where the control panel was, the rest
// as the window shows it. --frame 16:9: the picture centred on a frame of
// that shape in the window's colour.
TEST(FramesForSlides, WithoutControlsOnASixteenByNineFrame)
{
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("slide.gif"));
    const ProcessRun run = record({QStringLiteral("--voltage"), QStringLiteral("9"), QStringLiteral("--exact-length"),
                                   QStringLiteral("--seconds"), QStringLiteral("0.3"), QStringLiteral("--no-controls"),
                                   QStringLiteral("--frame"), QStringLiteral("16:9"), output});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Gif gif = decodeGif(output);
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.size, QSize(886, 498));  // 498 * 16 / 9, even

    std::vector<QImage> painted = driverRenders(folder, "position 3\nrender main @\ntick\nrender main @\n");
    ASSERT_EQ(painted.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        QImage expected = painted[static_cast<std::size_t>(i)];
        for (int y = 377; y < 498; ++y)
            for (int x = 0; x < 185; ++x)
                expected.setPixel(x, y, qRgb(255, 255, 255));
        EXPECT_TRUE(showsFrame(gif.frames[static_cast<std::size_t>(i)].copy(35, 0, 816, 498), expected, 1))
            << "frame " << i;
        for (int y = 0; y < 498; ++y)
            for (int x : {0, 34, 851, 885})
                ASSERT_EQ(gif.frames[static_cast<std::size_t>(i)].pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    }
}

// --labels for the close-up: the detail window centred above the main
// window's strip, with its legend and the close-up's caption.
// --hold-impact: the three frames with the red arrow last that long together.
TEST(FramesForSlides, CloseUpWithLabelsAndItsImpactHeld)
{
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("impact.gif"));
    const ProcessRun run = record({QStringLiteral("--detail"), QStringLiteral("--labels"), QStringLiteral("--lang"),
                                   QStringLiteral("en"), QStringLiteral("--hold-impact"), QStringLiteral("1"), output});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Gif gif = decodeGif(output);
    ASSERT_EQ(gif.frames.size(), 110u);
    EXPECT_EQ(gif.size, QSize(816, 451));

    const std::vector<QImage> painted =
        driverRenders(folder,
                      "lang en\nlabels on\nposition 3\ndetail open\ndetail tick 105\nrender detail @\n"
                      "render main @\ndetail tick 69\nrender detail @\n");
    ASSERT_EQ(painted.size(), 3u);
    for (auto [frame, detail] : {std::pair{0, 0}, std::pair{69, 2}}) {
        QImage expected(816, 451, QImage::Format_RGB32);
        expected.fill(qRgb(255, 255, 255));
        QPainter painter(&expected);
        painter.drawImage(343, 0, painted[static_cast<std::size_t>(detail)]);
        painter.drawImage(0, 337, painted[1], 0, 498, 816, 114);
        painter.end();
        EXPECT_TRUE(showsFrame(gif.frames[static_cast<std::size_t>(frame)], expected, 1)) << "frame " << frame;
    }
    // Ticks 69 to 71 of the cycle show the arrow: 20 ticks of 5/100 s.
    for (int i = 0; i < 110; ++i)
        EXPECT_EQ(gif.delays[static_cast<std::size_t>(i)], i == 69 || i == 70 ? 35 : i == 71 ? 30 : 5) << i;
}

// ---- Videos -------------------------------------------------------------

struct VideoCase {
    const char* name;
    QStringList arguments;  // besides the output
    const char* extension;
    const char* codec;
    const char* pixelFormat;
    QSize size;                         // as the file holds it
    const char* frameRate;              // ffprobe's r_frame_rate
    int frames;                         // ticks
    std::vector<std::string> painting;  // the driver's script up to the first frame
    const char* tick;                   // the driver's command for one tick
    const char* window;
    // Measured between the decoded frames and the program's pixels.
    double meanPerChannel;  // at most
    int maxPerChannel;      // at most
    double shareOffBy16;    // of the pixels, at most
};

void PrintTo(const VideoCase& c, std::ostream* out)
{
    *out << c.name;
}

struct Decoded {
    QJsonObject stream;
    std::vector<qint64> timestamps;  // in the stream's time base
    QByteArray rgb;                  // every frame, rgb24
};

Decoded decodeVideo(const QString& path)
{
    Decoded decoded;
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-of"), QStringLiteral("json"),
                 QStringLiteral("-show_streams"), QStringLiteral("-show_entries"), QStringLiteral("packet=pts"), path});
    probe.waitForFinished(120000);
    const QJsonObject json = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
    const QJsonArray streams = json[QStringLiteral("streams")].toArray();
    if (streams.size() != 1) {
        ADD_FAILURE() << "ffprobe finds " << streams.size() << " streams";
        return decoded;
    }
    decoded.stream = streams[0].toObject();
    for (const QJsonValue packet : json[QStringLiteral("packets")].toArray())
        decoded.timestamps.push_back(packet.toObject()[QStringLiteral("pts")].toInteger());
    std::sort(decoded.timestamps.begin(), decoded.timestamps.end());

    QProcess decode;
    decode.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                                            QStringLiteral("-f"), QStringLiteral("rawvideo"),
                                            QStringLiteral("-pix_fmt"), QStringLiteral("rgb24"), QStringLiteral("-")});
    decode.waitForFinished(120000);
    decoded.rgb = decode.readAllStandardOutput();
    return decoded;
}

class VideoRecording : public testing::TestWithParam<VideoCase> {};

// ffprobe reads the file as a presentation program needs it; every frame
// starts at its tick exactly; the decoded frames are the program's pixels
// within what the format loses (lossless VP9 in 4:4:4 next to nothing,
// H.264 in 4:2:0 the colours at sharp edges between colours).
TEST_P(VideoRecording, HoldsTheProgramsFramesAtTheirTicks)
{
#ifndef VELUNOR_RECORD_VIDEO
    GTEST_SKIP() << "velunor-record was built without FFmpeg";
#endif
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        GTEST_SKIP() << "no ffprobe (scripts/setup test installs ffmpeg)";
    const VideoCase c = GetParam();
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("video.") + QLatin1String(c.extension));
    const ProcessRun run = record(c.arguments + QStringList{output});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const Decoded video = decodeVideo(output);
    const QJsonObject& stream = video.stream;
    EXPECT_EQ(stream[QStringLiteral("codec_name")].toString().toStdString(), c.codec);
    EXPECT_EQ(stream[QStringLiteral("pix_fmt")].toString().toStdString(), c.pixelFormat);
    EXPECT_EQ(stream[QStringLiteral("width")].toInt(), c.size.width());
    EXPECT_EQ(stream[QStringLiteral("height")].toInt(), c.size.height());
    EXPECT_EQ(stream[QStringLiteral("r_frame_rate")].toString().toStdString(), c.frameRate);
    EXPECT_EQ(stream[QStringLiteral("color_space")].toString().toStdString(), "bt709");
    if (QLatin1String(c.extension) == QLatin1String("mp4")) {
        EXPECT_EQ(stream[QStringLiteral("profile")].toString().toStdString(), "High");
        EXPECT_EQ(c.size.width() % 2 + c.size.height() % 2, 0);
        // faststart: the index before the frames.
        const QByteArray bytes = contents(output);
        const qsizetype moov = bytes.indexOf("moov"), mdat = bytes.indexOf("mdat");
        EXPECT_TRUE(moov > 0 && moov < mdat) << moov << " " << mdat;
    }

    // Frame k starts at k ticks exactly.
    const QStringList timeBase = stream[QStringLiteral("time_base")].toString().split(QLatin1Char('/'));
    ASSERT_EQ(timeBase.size(), 2);
    const qint64 perSecond = timeBase[1].toLongLong() / timeBase[0].toLongLong();
    const QStringList rate = QString::fromLatin1(c.frameRate).split(QLatin1Char('/'));
    ASSERT_EQ(static_cast<int>(video.timestamps.size()), c.frames);
    const qint64 first = video.timestamps.front();
    for (int k = 0; k < c.frames; ++k)
        ASSERT_EQ((video.timestamps[static_cast<std::size_t>(k)] - first) * rate[0].toLongLong(),
                  k * perSecond * rate[1].toLongLong())
            << "frame " << k;

    const int frameBytes = c.size.width() * c.size.height() * 3;
    ASSERT_EQ(video.rgb.size(), static_cast<qsizetype>(frameBytes) * c.frames);
    const std::vector<QImage> painted = driverFrames(folder, c.painting, c.tick, c.window, 0, c.frames);
    std::array<double, 3> sum{};
    std::array<int, 3> most{};
    long offBy16 = 0, pixels = 0;
    for (int k = 0; k < c.frames; ++k) {
        const QImage& want = painted[static_cast<std::size_t>(k)];
        const auto* got =
            reinterpret_cast<const unsigned char*>(video.rgb.constData()) + static_cast<std::ptrdiff_t>(k) * frameBytes;
        for (int y = 0; y < c.size.height(); ++y)
            for (int x = 0; x < c.size.width(); ++x) {
                // Beyond the picture: the padding, in the window's colour.
                const QRgb colour = x < want.width() && y < want.height() ? want.pixel(x, y) : qRgb(255, 255, 255);
                const unsigned char* pixel = got + (static_cast<std::ptrdiff_t>(y) * c.size.width() + x) * 3;
                const std::array<int, 3> off{std::abs(pixel[0] - qRed(colour)), std::abs(pixel[1] - qGreen(colour)),
                                             std::abs(pixel[2] - qBlue(colour))};
                for (std::size_t channel = 0; channel < 3; ++channel) {
                    sum[channel] += off[channel];
                    most[channel] = std::max(most[channel], off[channel]);
                }
                offBy16 += *std::max_element(off.begin(), off.end()) > 16 ? 1 : 0;
                ++pixels;
            }
    }
    for (std::size_t channel = 0; channel < 3; ++channel) {
        EXPECT_LE(sum[channel] / static_cast<double>(pixels), c.meanPerChannel) << "channel " << channel;
        EXPECT_LE(most[channel], c.maxPerChannel) << "channel " << channel;
    }
    EXPECT_LE(static_cast<double>(offBy16) / static_cast<double>(pixels), c.shareOffBy16);
}

const QStringList ShortAvalancheWithLabels{
    QStringLiteral("--voltage"), QStringLiteral("9"),   QStringLiteral("--exact-length"),
    QStringLiteral("--seconds"), QStringLiteral("1.5"), QStringLiteral("--labels"),
    QStringLiteral("--lang"),    QStringLiteral("en")};
const std::vector<std::string> AvalancheWithLabels{"lang en", "labels on", "position 3"};
const std::vector<std::string> CloseUp{"position 3", "detail open", "detail tick 105"};

// The bounds are what was measured, rounded up a little.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Formats, VideoRecording, testing::Values(
    VideoCase{"webm_main", ShortAvalancheWithLabels, "webm", "vp9", "yuv444p", {816, 612}, "20/3", 10,
              AvalancheWithLabels, "tick", "main", 0.05, 2, 0},
    VideoCase{"mp4_main", ShortAvalancheWithLabels, "mp4", "h264", "yuv420p", {816, 612}, "20/3", 10,
              AvalancheWithLabels, "tick", "main", 0.5, 170, 0.01},
    // 129 x 337, padded to even sizes.
    VideoCase{"mp4_detail", {QStringLiteral("--detail")}, "mp4", "h264", "yuv420p", {130, 338}, "20/1", 110,
              CloseUp, "detail tick", "detail", 0.5, 170, 0.01},
    VideoCase{"webm_detail", {QStringLiteral("--detail")}, "webm", "vp9", "yuv444p", {129, 337}, "20/1", 110,
              CloseUp, "detail tick", "detail", 0.05, 2, 0}),
    [](const testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace

// ---- The worksheet ---------------------------------------------------------------

namespace {

// The PDF's text as pdftotext reads it, every run of white space one space.
std::string pdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    std::string text, out = process.readAllStandardOutput().toStdString();
    for (char c : out) {
        const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!space)
            text += c;
        else if (!text.empty() && text.back() != ' ')
            text += ' ';
    }
    return text;
}

std::string spaced(std::string_view text)
{
    std::string result;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)) || (!result.empty() && result.back() != ' '))
            result += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
    return result;
}

}  // namespace

// The worksheet's texts are real text, in each language: pdftotext finds
// the title, the captions, the glossary and, unless left out, the questions.
TEST(Worksheet, TextsAreRealTextInEachLanguage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    using namespace velunor;
    QTemporaryDir folder;
    for (Language language : {Language::Czech, Language::English, Language::German})
        for (bool questions : {true, false}) {
            const std::string code(languageCode(language));
            SCOPED_TRACE(code + (questions ? " with questions" : " without"));
            const QString pdf = folder.filePath(QString::fromStdString(code) + QStringLiteral(".pdf"));
            QStringList arguments{QStringLiteral("--worksheet"), pdf, QStringLiteral("--lang"),
                                  QString::fromStdString(code)};
            if (!questions)
                arguments << QStringLiteral("--no-questions");
            const ProcessRun run = ::record(arguments);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(run.err, "");
            const std::string all = pdfText(pdf);
            const auto shows = [&](std::string_view wanted) { return all.find(spaced(wanted)) != std::string::npos; };
            EXPECT_TRUE(shows(text(language, Message::WorksheetTitle))) << all;
            EXPECT_TRUE(shows(text(language, Message::CaptionAt9V, {"9"}))) << all;
            EXPECT_TRUE(shows(text(language, Message::CaptionAt0V, {"0"})));
            for (const glossary::Entry& entry : glossary::entries())
                EXPECT_TRUE(shows(text(language, entry.name))) << text(language, entry.name);
            const guide::Stop& asking = guide::stops()[static_cast<std::size_t>(guide::stopIndex("knee"))];
            ASSERT_TRUE(asking.asks);
            EXPECT_EQ(shows(text(language, asking.question.text)), questions);
            EXPECT_TRUE(shows("GPL-3.0-or-later"));
        }
}

// Each picture is the core's render, every pixel a whole 3 x 3 block of
// device pixels at 600 dpi: so pdfimages takes it out, and so pdftoppm
// prints it there, with no smoothing.
TEST(Worksheet, PicturesAreSharpAtPrintResolution)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "pdftoppm and pdfimages (poppler-utils) are not installed";
    using namespace velunor;
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
    ASSERT_EQ(::record({QStringLiteral("--worksheet"), pdf, QStringLiteral("--lang=en")}).exitCode, 0);
    const worksheet::Sheet sheet = worksheet::makeSheet({Language::English, true, "1"});
    const auto& pictures = sheet.pages.at(0).pictures;

    // The core's picture, each pixel a factor x factor block.
    const auto blocks = [](const worksheet::PictureItem& item) {
        QImage image(item.image.width() * item.factor, item.image.height() * item.factor, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, item.image.pixel(x / item.factor, y / item.factor));
        return image;
    };

    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, folder.filePath(QStringLiteral("img"))});
    ASSERT_TRUE(images.waitForFinished(60000));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE("picture " + std::to_string(i));
        const QImage taken = QImage(folder.filePath(QStringLiteral("img-%1.png").arg(i, 3, 10, QLatin1Char('0'))))
                                 .convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(taken == blocks(pictures[i])) << "the PDF holds the render losslessly, in whole blocks";
    }

    // Printed at 600 dpi: the band diagram at 9 V, where it lies on the page.
    const worksheet::PictureItem& item = pictures[3];
    const QImage expected = blocks(item);
    const double unit = worksheet::PrintDpi / 72.0;
    const int left = static_cast<int>(std::lround(item.x * unit)), top = static_cast<int>(std::lround(item.y * unit));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-f"), QStringLiteral("1"),
                  QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-x"), QString::number(left),
                  QStringLiteral("-y"), QString::number(top), QStringLiteral("-W"), QString::number(expected.width()),
                  QStringLiteral("-H"), QString::number(expected.height()), QStringLiteral("-png"), pdf,
                  folder.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(120000));
    const QImage printed = QImage(folder.filePath(QStringLiteral("page-1.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(printed.size(), expected.size());
    // The labels are text drawn over the picture; everywhere else the
    // printed pixel is the picture's.
    long same = 0;
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width(); ++x)
            same += printed.pixel(x, y) == expected.pixel(x, y) ? 1 : 0;
    EXPECT_GT(static_cast<double>(same), 0.97 * printed.width() * printed.height());
}

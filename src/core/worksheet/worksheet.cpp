// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/worksheet/worksheet.h"

#include "core/guide/glossary.h"
#include "core/guide/guide_tour.h"
#include "core/layout/layout.h"
#include "core/pictures/compositor.h"
#include "core/scene/detail_window_scene.h"
#include "core/scene/main_window_scene.h"
#include "core/scene/voltage_steps.h"
#include "core/texts/lesson_texts.h"
#include "core/time/lesson.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>

namespace velunor::worksheet {

namespace {

// The colours the windows take from a desktop without a theme.
constexpr SystemColours PaperColours{rgb(255, 255, 255), rgb(239, 239, 239), rgb(255, 255, 255), rgb(159, 159, 159)};

// The part of the main window a worksheet shows: the band diagram's panel.
constexpr Rect BandDiagramArea{0, 0, 816, 305};

// The widths of Liberation Sans's letters (as Helvetica's), in thousandths
// of the font's size, for the printable ASCII characters from the space.
constexpr std::array<int, 95> AsciiWidths{
    278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // space to /
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0 to ?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @ to O
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P to _
    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // ` to o
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};      // p to ~

// The width of a character beyond ASCII: letters with marks as the widest
// plain letters, Cyrillic a little wider, dashes and the like a whole em.
int widthOf(char32_t c)
{
    // Printable ASCII indexes the table directly, with the space at entry 0.
    if (c >= 0x20 && c < 0x7f)
        return AsciiWidths[c - 0x20];
    // This covers the Cyrillic block, U+0400 to U+04FF.
    if (c >= 0x400 && c < 0x500)
        return 722;
    if (c >= 0x2000)
        return 1000;
    // Anything else gets this width, including control characters and accented Latin letters below
    // U+0400.
    return 667;
}

char32_t nextCharacter(std::string_view text, std::size_t& at)
{
    const auto byte = static_cast<unsigned char>(text[at++]);
    // The UTF-8 lead byte gives the number of continuation bytes and the payload bits it carries.
    // An ASCII byte, or a stray continuation byte, is taken as a whole character.
    int more = byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : byte >= 0xc0 ? 1 : 0;
    char32_t c = more == 3 ? byte & 0x07u : more == 2 ? byte & 0x0fu : more == 1 ? byte & 0x1fu : byte;
    // Decoding stops at the end of the text even if the sequence is cut short, so `at` never
    // passes text.size().
    for (; more > 0 && at < text.size(); --more)
        c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3fu);
    return c;
}

// The whole window is composed on the paper colours. The detail window is returned whole, but only
// the band diagram's panel of the main window is kept.
Image composed(const Lesson& lesson, bool detail)
{
    std::vector<Layer> layers;
    if (detail) {
        const Size size = detailWindowSize();
        layersOf(lesson.scene().detail, DetailWindow::description(), size, PaperColours, layers);
        Compositor compositor(size, PaperColours);
        compositor.compose(layers);
        return compositor.image();
    }
    const Size size = mainWindowSize();
    layersOf(lesson.scene().main, MainWindow::description(), size, PaperColours, layers);
    Compositor compositor(size, PaperColours);
    compositor.compose(layers);
    const Image& whole = compositor.image();
    // This copies each row of the panel out of the whole window, starting at the panel's left
    // edge.
    Image part(BandDiagramArea.width, BandDiagramArea.height);
    for (int y = 0; y < part.height(); ++y)
        std::copy_n(whole.row(y + BandDiagramArea.top) + BandDiagramArea.left, part.width(), part.row(y));
    return part;
}

// The lesson at the guide's stop `id`, as the guide shows it.
Lesson lessonAt(std::string_view id, Language language)
{
    Lesson lesson;
    lesson.setLanguage(language);
    lesson.startGuide();
    // The guide steps from its first stop until the stop with this id is current. An id that is
    // never met leaves the lesson wherever nextStop() stopped.
    while (lesson.guide() && lesson.guide()->current().id != id && lesson.nextStop()) {}
    return lesson;
}

// Lays blocks out from the top of a page down, and on a new page where a
// block does not fit.
class Flow {
public:
    // The sheet always has a current page, so page() can use back() from the start.
    explicit Flow(Sheet& sheet) : sheet_(sheet) { newPage(); }

    Page& page() { return sheet_.pages.back(); }
    double y() const { return y_; }
    void advance(double by) { y_ += by; }
    // Makes room for `height` points, on a new page where they do not fit.
    void need(double height)
    {
        // A block taller than a whole page still gets a fresh page, but the flow does not split
        // it.
        if (y_ + height > ContentBottom)
            newPage();
    }
    void newPage()
    {
        sheet_.pages.emplace_back();
        y_ = Margin;
    }

    // Lines of `style` at x, from y on; returns the height they took.
    double lines(Style style, double x, double y, double width, std::string_view text)
    {
        const Font font = fontOf(style);
        // The first baseline sits one font size below the block's top.
        double baseline = y + font.size;
        for (std::string& line : wrap(text, font.size, font.bold, width)) {
            page().texts.push_back({x, baseline, font.size, font.bold, std::move(line), style});
            baseline += font.lineHeight;
        }
        // The height runs from y to a quarter of a size below the last baseline. For two Body
        // lines from y 100, the baselines are 109 and 120, so the height is 120 + 2.25 - 100 =
        // 22.25.
        return baseline - font.lineHeight + font.size * 0.25 - y;
    }
    // Lines of `style` across the page; the flow moves below them.
    void paragraph(Style style, std::string_view text, double after = 4)
    {
        const Font font = fontOf(style);
        // The room needed is counted from the same wrap as lines() at the full width, so the check
        // and the drawing break alike.
        need(font.lineHeight * static_cast<double>(wrap(text, font.size, font.bold, ContentWidth).size()));
        y_ += lines(style, Margin, y_, ContentWidth, text) + after;
    }

private:
    Sheet& sheet_;
    double y_ = Margin;
};

// The band diagram at `step` with its labels as text over it, at (x, y).
void bandDiagram(Page& page, const Lesson& lesson, Language language, int step, double x, double y)
{
    // The scale turns picture pixels into points; at VoltageFactor 3 a pixel is 0.36 pt.
    const double scale = pointsPerPixel(VoltageFactor);
    page.pictures.push_back({x, y, VoltageFactor, composed(lesson, false)});
    // Label boxes are in the picture's pixels. A label's baseline lies one font size below the box
    // top, and `drop` pixels lower again for subscripts.
    const auto label = [&](Rect box, const FontDescription& font, std::string text, double drop = 0) {
        const double size = font.pixelHeight * scale;
        page.texts.push_back({x + box.left * scale, y + box.top * scale + size + drop * scale, size, font.bold,
                              std::move(text), Style::Label});
    };
    for (const BandLabel& band : bandLabels(step)) {
        label(band.box, LessonFont, std::string(BandLabelLetter));
        const double letter = textWidth(BandLabelLetter, LessonFont.pixelHeight * scale, false) / scale;
        // The subscript starts where the letter ends, with the letter's width measured in points
        // and turned back into whole pixels. Its drop lowers it by the difference of the two
        // fonts' heights, plus SubscriptDrop.
        label({band.box.left + static_cast<int>(letter + 0.5), band.box.top, 0, 0}, SubscriptFont,
              std::string(band.subscript), SubscriptDrop + LessonFont.pixelHeight - SubscriptFont.pixelHeight);
    }
    const RegionMark mark = depletionRegionMark(step);
    const std::string name(text(language, Message::DepletionRegion));
    const double nameWidth = textWidth(name, LessonFont.pixelHeight * scale, false) / scale;
    // The region's name is centred in its box by the measured width.
    label({mark.name.left + static_cast<int>((mark.name.width - nameWidth) / 2), mark.name.top, 0, 0}, LessonFont,
          name);
    for (const Rect& bar : mark.bracket)
        page.boxes.push_back({x + bar.left * scale, y + bar.top * scale, bar.width * scale, bar.height * scale, true});
    // The P and N letters are labelled only while their label has a font.
    for (const Label* letter : {&lesson.scene().main.letterP, &lesson.scene().main.letterN})
        if (letter->font)
            label({letter->place.x, letter->place.y, 0, 0}, *letter->font, letter->caption);
}

}  // namespace

Font fontOf(Style style)
{
    // Each font's line height is about 1.2 times its size; the Title's is exactly so (15 to 18).
    switch (style) {
    case Style::Title: return {15, true, 18};
    case Style::Heading: return {11.5, true, 14};
    case Style::Subheading: return {9, true, 11};
    case Style::Body: return {9, false, 11};
    case Style::Caption: return {8, false, 9.6};
    case Style::Footer: return {7.5, false, 9};
    case Style::Label: return {5.4, false, 6.5};
    }
    // A value outside the enum falls back to Body.
    return {9, false, 11};
}

double textWidth(std::string_view text, double size, bool bold)
{
    // Widths add up in thousandths of an em and are scaled by the size once at the end.
    long thousandths = 0;
    for (std::size_t at = 0; at < text.size();)
        thousandths += widthOf(nextCharacter(text, at));
    // Bold letters are up to a tenth wider; a little more in hand for the
    // makers' rounding.
    return static_cast<double>(thousandths) * size / 1000.0 * (bold ? 1.1 : 1.02);
}

// Lines break only at spaces. A single word wider than `width` takes a line of its own and is
// never cut.
std::vector<std::string> wrap(std::string_view text, double size, bool bold, double width)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        // When no space is left, find gives npos; clamping it to the end takes the last word.
        const std::size_t space = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, space - at);
        at = space + 1;
        // Runs of spaces, or a leading or trailing space, give empty words, which are skipped, so
        // lines hold single spaces.
        if (word.empty())
            continue;
        std::string longer = line.empty() ? std::string(word) : line + ' ' + std::string(word);
        // The test is skipped on an empty line, so every line gets at least one word.
        if (!line.empty() && textWidth(longer, size, bold) > width) {
            lines.push_back(std::move(line));
            line = std::string(word);
        } else {
            line = std::move(longer);
        }
    }
    // Empty text still gives one empty line, so callers multiplying line counts by line height
    // reserve one line for it.
    if (!line.empty() || lines.empty())
        lines.push_back(std::move(line));
    return lines;
}

Sheet makeSheet(const Request& request)
{
    const Language language = request.language;
    Sheet sheet;
    sheet.language = language;
    Flow flow(sheet);

    // Title, and a line for the student's name.
    flow.paragraph(Style::Title, text(language, Message::WorksheetTitle), 6);
    {
        const Font body = fontOf(Style::Body);
        const std::string name(text(language, Message::WorksheetName));
        flow.lines(Style::Body, Margin, flow.y(), ContentWidth, name);
        // The writing rule starts 4 pt after the name and ends at the middle of the content width.
        // It sits 1.5 pt under the name's baseline.
        const double start = Margin + textWidth(name, body.size, false) + 4;
        flow.page().boxes.push_back(
            {start, flow.y() + body.size + 1.5, ContentWidth / 2 - (start - Margin), 0.6, true});
        flow.advance(body.lineHeight + 10);
    }

    // The four voltages: the band diagram with its labels, the caption beside it.
    flow.paragraph(Style::Heading, text(language, Message::WorksheetVoltages), 5);
    constexpr std::array<std::string_view, 4> VoltageStops{"equilibrium", "reverse-3v", "reverse-6v", "avalanche"};
    // The panel is 816 × 305 pixels at 0.36 pt, so the picture is 293.76 × 109.8 pt. The caption
    // beside it gets ContentWidth − 303.76, about 206.5 pt.
    const double pictureWidth = BandDiagramArea.width * pointsPerPixel(VoltageFactor);
    const double pictureHeight = BandDiagramArea.height * pointsPerPixel(VoltageFactor);
    const double besideX = Margin + pictureWidth + 10;
    for (int step = 0; step < 4; ++step) {
        // Each voltage's lesson is stepped afresh to its guide stop, so the picture and caption
        // show what the guide shows there.
        const Lesson lesson = lessonAt(VoltageStops[static_cast<std::size_t>(step)], language);
        const std::string heading = text(language, Message::VoltageReadOut, {std::to_string(step * VoltsPerStep)});
        // Only the picture's height is reserved; the heading and caption beside it are not
        // measured.
        flow.need(pictureHeight);
        const double top = flow.y();
        bandDiagram(flow.page(), lesson, language, step, Margin, top);
        const double used = flow.lines(Style::Subheading, besideX, top, ContentWidth - (besideX - Margin), heading);
        flow.lines(Style::Caption, besideX, top + used + 2, ContentWidth - (besideX - Margin),
                   caption(language, lesson.scene()));
        // The flow moves on by the picture's height, so text beside it that runs longer than the
        // picture is not taken into account.
        flow.advance(pictureHeight + 8);
    }

    // The close-up at the guide's three moments, side by side, each with the
    // stop's title.
    flow.paragraph(Style::Heading, text(language, Message::WorksheetCloseUp), 5);
    {
        constexpr std::array<std::string_view, 3> CloseUpStops{"close-up-before", "close-up-impact", "close-up-after"};
        // The three close-ups share the content width. Each title wraps 8 pt narrower than its
        // column, to leave a gap.
        const double column = ContentWidth / 3;
        const Size size = detailWindowSize();
        const double height = size.height * pointsPerPixel(CloseUpFactor);
        // The extra 30 pt is room for the titles above the pictures, which are not measured.
        flow.need(height + 30);
        const double top = flow.y();
        double lowest = top;
        for (std::size_t i = 0; i < CloseUpStops.size(); ++i) {
            const Lesson lesson = lessonAt(CloseUpStops[i], language);
            const double x = Margin + column * static_cast<double>(i);
            const std::string title(
                text(language, guide::stops()[static_cast<std::size_t>(guide::stopIndex(CloseUpStops[i]))].title));
            const double used = flow.lines(Style::Subheading, x, top, column - 8, title);
            flow.page().pictures.push_back({x, top + used + 2, CloseUpFactor, composed(lesson, true)});
            // The row ends at the lowest picture, since a longer title pushes its picture down.
            lowest = std::max(lowest, top + used + 2 + height);
        }
        flow.advance(lowest - top + 8);
    }

    // Page 2: the glossary in two columns, then the questions.
    flow.newPage();
    flow.paragraph(Style::Heading, text(language, Message::Glossary), 5);
    {
        const double gap = 14;
        // Each column is (510.24 − 14) / 2, about 248 pt.
        const double column = (ContentWidth - gap) / 2;
        const auto entries = glossary::entries();
        // Each entry's height, to balance the columns.
        std::vector<double> heights;
        double total = 0;
        for (const glossary::Entry& entry : entries) {
            const Font name = fontOf(Style::Subheading), body = fontOf(Style::Caption);
            // This is the same wrap the drawing below uses, plus the 4 pt gap after each entry.
            const double h =
                name.lineHeight *
                    static_cast<double>(wrap(text(language, entry.name), name.size, true, column).size()) +
                body.lineHeight *
                    static_cast<double>(wrap(text(language, entry.definition), body.size, false, column).size()) +
                4;
            heights.push_back(h);
            total += h;
        }
        const double top = flow.y();
        double y = top, lowest = top, filled = 0;
        double x = Margin;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The second column starts with the first entry placed after half the total height is
            // filled. The entry that crosses the half stays in the first column. With heights 100,
            // 120 and 90 (total 310), the third entry opens the second column.
            if (x == Margin && filled >= total / 2) {
                x = Margin + column + gap;
                y = top;
            }
            y += flow.lines(Style::Subheading, x, y, column, text(language, entries[i].name));
            y += flow.lines(Style::Caption, x, y, column, text(language, entries[i].definition)) + 4;
            filled += heights[i];
            lowest = std::max(lowest, y);
        }
        flow.advance(lowest - top + 8);
    }

    // The glossary always appears; the questions appear only on request.
    if (request.questions) {
        flow.paragraph(Style::Heading, text(language, Message::WorksheetQuestions), 5);
        int number = 0;
        for (const guide::Stop& stop : guide::stops()) {
            if (!stop.asks)
                continue;
            const Font body = fontOf(Style::Body);
            const std::string question =
                std::to_string(++number) + ". " + std::string(text(language, stop.question.text));
            // The question is measured bold because it is drawn in Subheading style, which has
            // Body's size and line height.
            double height = body.lineHeight * static_cast<double>(wrap(question, body.size, true, ContentWidth).size());
            for (const guide::Answer& answer : stop.question.used())
                height +=
                    body.lineHeight *
                    static_cast<double>(wrap(text(language, answer.text), body.size, false, ContentWidth - 20).size());
            // The whole question, with all its answers, is kept on one page.
            flow.need(height + 8);
            flow.advance(flow.lines(Style::Subheading, Margin, flow.y(), ContentWidth, question) + 2);
            for (const guide::Answer& answer : stop.question.used()) {
                const double boxSize = body.size;
                // Each answer gets an outlined box the size of a Body letter, 1.5 pt below the
                // current top.
                flow.page().boxes.push_back({Margin + 8, flow.y() + 1.5, boxSize, boxSize, false});
                flow.advance(flow.lines(Style::Body, Margin + 8 + boxSize + 5, flow.y(), ContentWidth - 22,
                                        text(language, answer.text)) +
                             1);
            }
            flow.advance(4);
        }
    }

    // The footer on every page.
    const int pages = static_cast<int>(sheet.pages.size());
    const Font footer = fontOf(Style::Footer);
    const std::string program =
        text(language, Message::WorksheetFooter, {text(language, Message::MainWindowTitle), request.version, Licence});
    // The footer is added after all pages exist, so every page can show the page count.
    for (int i = 0; i < pages; ++i) {
        Page& page = sheet.pages[static_cast<std::size_t>(i)];
        // The rule sits 3 pt above the footer text's top.
        page.boxes.push_back({Margin, FooterBaseline - footer.size - 3, ContentWidth, 0.4, true});
        page.texts.push_back({Margin, FooterBaseline, footer.size, false, program, Style::Footer});
        const std::string number =
            text(language, Message::WorksheetPage, {std::to_string(i + 1), std::to_string(pages)});
        // The page number is right-aligned by subtracting its measured width from the content's
        // right edge.
        page.texts.push_back({Margin + ContentWidth - textWidth(number, footer.size, false), FooterBaseline,
                              footer.size, false, number, Style::Footer});
    }
    return sheet;
}

namespace {

void appendString(std::ostringstream& out, std::string_view text)
{
    // This writes a JSON string, escaping quotes and backslashes. Bytes from 0x80 up pass through
    // as they are, so UTF-8 text stays UTF-8.
    out << '"';
    for (char c : text) {
        if (c == '"' || c == '\\')
            out << '\\' << c;
        else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out << escaped;
        } else
            out << c;
    }
    out << '"';
}

}  // namespace

std::string sheetJson(const Sheet& sheet)
{
    std::ostringstream out;
    // Numbers are written with six significant digits.
    out.precision(6);
    out << "{\"width\":" << sheet.width << ",\"height\":" << sheet.height << ",\"font\":";
    appendString(out, FontFamily);
    out << ",\"pages\":[";
    // Picture indices run across all pages in sheet order, the same order picture() walks.
    int index = 0;
    for (std::size_t p = 0; p < sheet.pages.size(); ++p) {
        const Page& page = sheet.pages[p];
        out << (p ? "," : "") << "{\"texts\":[";
        for (std::size_t i = 0; i < page.texts.size(); ++i) {
            const TextRun& run = page.texts[i];
            out << (i ? "," : "") << "{\"x\":" << run.x << ",\"baseline\":" << run.baseline << ",\"size\":" << run.size
                << ",\"bold\":" << (run.bold ? "true" : "false") << ",\"style\":" << static_cast<int>(run.style)
                << ",\"text\":";
            appendString(out, run.text);
            out << '}';
        }
        out << "],\"boxes\":[";
        for (std::size_t i = 0; i < page.boxes.size(); ++i) {
            const BoxItem& box = page.boxes[i];
            out << (i ? "," : "") << "{\"x\":" << box.x << ",\"y\":" << box.y << ",\"width\":" << box.width
                << ",\"height\":" << box.height << ",\"filled\":" << (box.filled ? "true" : "false") << '}';
        }
        out << "],\"pictures\":[";
        for (std::size_t i = 0; i < page.pictures.size(); ++i) {
            const PictureItem& item = page.pictures[i];
            out << (i ? "," : "") << "{\"x\":" << item.x << ",\"y\":" << item.y << ",\"width\":" << item.width()
                << ",\"height\":" << item.height() << ",\"factor\":" << item.factor << ",\"index\":" << index++ << '}';
        }
        out << "]}";
    }
    out << "]}";
    return out.str();
}

const PictureItem* picture(const Sheet& sheet, int index)
{
    for (const Page& page : sheet.pages)
        for (const PictureItem& item : page.pictures)
            if (index-- == 0)
                return &item;
    return nullptr;
}

}  // namespace velunor::worksheet

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/guide/glossary.h"
#include "core/guide/guide_tour.h"
#include "core/pictures/artwork/palette.h"
#include "core/worksheet/worksheet.h"

#include <gtest/gtest.h>

#include <string>

using namespace velunor;
using namespace velunor::worksheet;

namespace {

// Every line of the sheet joined, page after page.
std::string allText(const Sheet& sheet)
{
    // Each run's text is followed by a newline, so the result ends with one too; a sheet with no
    // runs gives the empty string.
    std::string all;
    for (const Page& page : sheet.pages)
        for (const TextRun& run : page.texts)
            all += run.text + '\n';
    return all;
}

// Whether `text` stands on the sheet, perhaps broken over lines.
bool shows(const std::string& all, std::string_view text)
{
    // Newlines become spaces, so a phrase that the sheet wrapped over two runs still matches. For
    // example, "knee of\nthe curve\n" becomes "knee of the curve ", which contains "of the curve".
    // This holds only where a wrap broke at a single space.
    std::string joined = all;
    for (char& c : joined)
        c = c == '\n' ? ' ' : c;
    return joined.find(text) != std::string::npos;
}

// Counts the pixels exactly equal to `colour` over the whole image; an image of zero size gives 0.
int countOf(const Image& image, Rgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

}  // namespace

// In every language, with and without the questions: two A4 pages, every
// item inside the margins, the pictures apart from each other and from the
// footer, and every text of the sheet there.
TEST(Worksheet, FitsA4InEveryLanguageWithAndWithoutTheQuestions)
{
    for (Language language : Languages)
        for (bool questions : {true, false}) {
            SCOPED_TRACE(std::string(languageCode(language)) + (questions ? " with questions" : " without"));
            const Sheet sheet = makeSheet({language, questions, "1.2.3"});
            // A4 in points, 210 by 297 mm at 72 points per inch; 0.01 allows for rounding.
            EXPECT_NEAR(sheet.width, 595.28, 0.01);
            EXPECT_NEAR(sheet.height, 841.89, 0.01);
            ASSERT_EQ(sheet.pages.size(), 2u) << "the pictures on page 1, the glossary and questions on page 2";
            // The 0.01 slack keeps edges computed in floating point from failing by a rounding
            // error.
            const double right = Margin + ContentWidth + 0.01;
            for (const Page& page : sheet.pages) {
                for (const TextRun& run : page.texts) {
                    EXPECT_GE(run.x, Margin - 0.01) << run.text;
                    EXPECT_LE(run.x + textWidth(run.text, run.size, run.bold), right) << run.text;
                    // The baseline minus the font size is taken as the top of the text, which must
                    // stay below the top margin.
                    EXPECT_GE(run.baseline - run.size, Margin - 0.01) << run.text;
                    // Only the footer may sit below ContentBottom; every other run must end above
                    // it.
                    if (run.style != Style::Footer) {
                        EXPECT_LE(run.baseline, ContentBottom) << run.text;
                    }
                }
                for (const BoxItem& box : page.boxes) {
                    EXPECT_GE(box.x, Margin - 0.01);
                    EXPECT_LE(box.x + box.width, right);
                }
                for (std::size_t i = 0; i < page.pictures.size(); ++i) {
                    const PictureItem& a = page.pictures[i];
                    EXPECT_GE(a.x, Margin - 0.01);
                    EXPECT_LE(a.x + a.width(), right);
                    EXPECT_LE(a.y + a.height(), ContentBottom);
                    for (std::size_t j = i + 1; j < page.pictures.size(); ++j) {
                        const PictureItem& b = page.pictures[j];
                        // Two boxes are apart when one lies wholly left of, right of, above or
                        // below the other. Edges that touch count as apart.
                        const bool apart = a.x + a.width() <= b.x || b.x + b.width() <= a.x ||
                                           a.y + a.height() <= b.y || b.y + b.height() <= a.y;
                        EXPECT_TRUE(apart) << "pictures " << i << " and " << j << " overlap";
                    }
                }
            }

            const std::string all = allText(sheet);
            EXPECT_TRUE(shows(all, text(language, Message::WorksheetTitle)));
            for (int volts : {0, 3, 6, 9}) {
                EXPECT_TRUE(shows(all, text(language, Message::VoltageReadOut, {std::to_string(volts)})));
            }
            for (Message caption : {Message::CaptionAt0V, Message::CaptionInReverseBias, Message::CaptionAt9V})
                EXPECT_TRUE(shows(all, text(language, caption, {"6"}).substr(0, 12)));
            for (const glossary::Entry& entry : glossary::entries()) {
                EXPECT_TRUE(shows(all, text(language, entry.name)));
                EXPECT_TRUE(shows(all, text(language, entry.definition)));
            }
            for (const guide::Stop& stop : guide::stops())
                if (stop.asks) {
                    // The question and every used answer must appear exactly when questions were
                    // asked for, and be absent otherwise.
                    EXPECT_EQ(shows(all, text(language, stop.question.text)), questions);
                    for (const guide::Answer& answer : stop.question.used())
                        EXPECT_EQ(shows(all, text(language, answer.text)), questions);
                }
            EXPECT_TRUE(shows(all, "1.2.3")) << "the version in the footer";
            EXPECT_TRUE(shows(all, "GPL-3.0-or-later"));
            // Every answer has its box.
            int boxes = 0;
            for (const Page& page : sheet.pages)
                for (const BoxItem& box : page.boxes)
                    boxes += box.filled ? 0 : 1;
            int answers = 0;
            for (const guide::Stop& stop : guide::stops())
                answers += stop.asks ? stop.question.count : 0;
            EXPECT_EQ(boxes, questions ? answers : 0);
        }
}

// The pictures are the program's renders at whole factors: the four band
// diagrams differ, and of the close-up only the impact shows the red arrow.
TEST(Worksheet, PicturesAreTheLessonsOwnAtWholeFactors)
{
    const Sheet sheet = makeSheet({Language::English, true, "1"});
    const auto& pictures = sheet.pages.at(0).pictures;
    // The first four are the band diagrams, checked pairwise below; indices 4 to 6 are the
    // close-up before, at and after the impact.
    ASSERT_EQ(pictures.size(), 7u);
    for (const PictureItem& item : pictures) {
        EXPECT_GE(item.factor, 1);
        EXPECT_FALSE(item.image.isNull());
    }
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = i + 1; j < 4; ++j)
            EXPECT_FALSE(pictures[i].image == pictures[j].image) << i << " and " << j;
    EXPECT_EQ(countOf(pictures[4].image, artwork::colour::Red), 0) << "before the impact";
    EXPECT_GT(countOf(pictures[5].image, artwork::colour::Red), 0) << "at the impact: the red arrow";
    EXPECT_EQ(countOf(pictures[6].image, artwork::colour::Red), 0) << "after the impact";
    // `picture` gives a pointer into page 1's pictures; index 7, one past the last, gives nullptr.
    EXPECT_TRUE(picture(sheet, 5) == &pictures[5]);
    EXPECT_EQ(picture(sheet, 7), nullptr);
}

TEST(Worksheet, WrapsAtWordsWithinTheWidth)
{
    const std::string text = "The steep rise of the reverse current at the breakdown voltage, the knee.";
    // At size 9 and 100 points wide, the sentence must break into more than one line.
    const auto lines = wrap(text, 9, false, 100);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(textWidth(line, 9, false), 100) << line;
        // Joining the lines with single spaces must give back the text, so wrapping drops only the
        // spaces it breaks at.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
    // A word wider than the width is not split; it takes a line of its own even though that line
    // overflows.
    EXPECT_EQ(wrap("Unbreakablewordwiderthanthewidth", 9, false, 10).size(), 1u) << "a long word stands alone";
    // Widths depend on the glyph and on boldness, not just on the count of characters or bytes.
    EXPECT_GT(textWidth("Ж", 10, false), textWidth("i", 10, false));
    EXPECT_GT(textWidth("abc", 10, true), textWidth("abc", 10, false));
}

// The page's print takes the sheet as JSON: every text and box is there.
TEST(Worksheet, JsonCarriesEveryItem)
{
    // German without questions, so the JSON holds the glossary but no answer boxes.
    const Sheet sheet = makeSheet({Language::German, false, "1"});
    const std::string json = sheetJson(sheet);
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.back(), '}');
    EXPECT_NE(json.find("\"font\":\"Liberation Sans\""), std::string::npos);
    EXPECT_NE(json.find(std::string(text(Language::German, Message::Glossary))), std::string::npos);
    // The seven pictures are indexed 0 to 6: the last is there, and no eighth.
    EXPECT_NE(json.find("\"index\":6"), std::string::npos);
    EXPECT_EQ(json.find("\"index\":7"), std::string::npos);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/image.h"
#include "core/texts/texts.h"

#include <string>
#include <string_view>
#include <vector>

// The worksheet: the lesson on paper, one A4 handout in a language. Its
// layout is data here, for every maker alike (the desktop's menu entry, the
// recorder, the page's print): makeSheet() lays the whole sheet out as
// pages of items in points (1/72 inch, from the page's top-left corner), so
// that a maker only draws them: lines of text, pictures and boxes.
//
// The pictures are the program's own: the windows composed by the core from
// the lesson's scenes, the band diagram at each voltage step as the guide
// shows it and the close-up at the guide's three moments of the impact. Each
// picture pixel is a whole factor x factor block of device pixels at
// PrintDpi, so it prints sharp; a maker draws it with no smoothing. The
// texts are the messages of the table of texts, wrapped here by the widths
// of the sheet's font (Liberation Sans, whose letters are as wide as
// Arial's and Helvetica's), so every maker breaks the lines alike.
namespace velunor::worksheet {

// ---- The layout as data ------------------------------------------------------

inline constexpr double PointsPerMillimetre = 72.0 / 25.4;
inline constexpr double PageWidthMm = 210;  // A4
inline constexpr double PageHeightMm = 297;
inline constexpr double PageWidth = PageWidthMm * PointsPerMillimetre;
inline constexpr double PageHeight = PageHeightMm * PointsPerMillimetre;
inline constexpr double MarginMm = 15;
inline constexpr double Margin = MarginMm * PointsPerMillimetre;
inline constexpr double ContentWidth = PageWidth - 2 * Margin;
// The footer's baseline, above the bottom margin's edge.
inline constexpr double FooterBaseline = PageHeight - Margin + 14;
// The lowest point the blocks above the footer reach.
inline constexpr double ContentBottom = PageHeight - Margin - 6;

// The resolution the pictures are made sharp for, and their factors there.
inline constexpr int PrintDpi = 600;
inline constexpr int VoltageFactor = 3;  // the band diagrams: 0.36 pt a pixel
inline constexpr int CloseUpFactor = 3;  // the close-up
// The points a picture pixel takes at `factor`.
constexpr double pointsPerPixel(int factor)
{
    return factor * 72.0 / PrintDpi;
}

inline constexpr std::string_view FontFamily = "Liberation Sans";

// The kinds of text and their sizes in points.
enum class Style { Title, Heading, Subheading, Body, Caption, Footer, Label };
struct Font {
    double size;
    bool bold;
    double lineHeight;  // from one baseline to the next
};
Font fontOf(Style style);

// The licence the footer names.
inline constexpr std::string_view Licence = "GPL-3.0-or-later";

// ---- The sheet as items --------------------------------------------------------

// One line of text: its left end on its baseline. `size` is given apart
// from the style's for the labels on a picture, which take the picture's
// scale.
struct TextRun {
    double x;
    double baseline;
    double size;
    bool bold;
    std::string text;  // UTF-8, never broken further
    Style style;
};

// A picture whose top-left corner is at (x, y); each of its pixels takes
// pointsPerPixel(factor) points each way.
struct PictureItem {
    double x;
    double y;
    int factor;
    Image image;
    double width() const { return image.width() * pointsPerPixel(factor); }
    double height() const { return image.height() * pointsPerPixel(factor); }
};

// A rectangle: outlined with a 0.6 pt black line (an answer's box), or
// filled black (a rule to write on, a bracket of the depletion region).
struct BoxItem {
    double x;
    double y;
    double width;
    double height;
    bool filled;
};
inline constexpr double OutlineWidth = 0.6;

struct Page {
    std::vector<TextRun> texts;
    std::vector<PictureItem> pictures;
    std::vector<BoxItem> boxes;
};

struct Sheet {
    double width = PageWidth;
    double height = PageHeight;
    Language language = DefaultLanguage;
    std::vector<Page> pages;
};

struct Request {
    Language language = DefaultLanguage;
    bool questions = true;  // the guide's questions with their answers to tick
    std::string version;    // the program's, for the footer
};

// The whole sheet: page 1 the pictures (the four voltages with their labels
// and captions, the close-up before, at and after the impact), page 2 the
// glossary and, on request, the questions.
Sheet makeSheet(const Request& request);

// The width of `text` in `size`-point letters of the sheet's font (bold a
// little wider), as wide or a little wider than it prints.
double textWidth(std::string_view text, double size, bool bold);
// `text` broken into lines no wider than `width` at the word spaces.
std::vector<std::string> wrap(std::string_view text, double size, bool bold, double width);

// The sheet's texts and boxes as JSON, for the page's print: {"width",
// "height", "font", "pages": [{"texts": [{x, baseline, size, bold, style,
// text}], "boxes": [{x, y, width, height, filled}], "pictures": [{x, y,
// width, height, factor, index}]}]}, the pictures by their order on the
// sheet (picture(sheet, index) gives their pixels).
std::string sheetJson(const Sheet& sheet);
const PictureItem* picture(const Sheet& sheet, int index);

}  // namespace velunor::worksheet

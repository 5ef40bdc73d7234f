// Cells on the clipboard as HTML, for spreadsheets to paste into their
// cells at once: a table in ASCII, every other character a reference.

#include "core/text/format/codepage.h"
#include "core/text/rules/cellblock.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Compares the whole document byte for byte, so a change to the frame around the table fails here
// too. The two Fragment comments mark the part that a paste takes. BRAVO's empty second cell still
// gets its td pair.
TEST(BlockHtml, IsADocumentOfOneTable)
{
    EXPECT_EQ(BlockHtml({{u"ALPHA", u"6.5"}, {u"BRAVO", u""}}),
              "<!DOCTYPE html>\n"
              "<html><head><meta charset=\"utf-8\"><title>Cells</title></head><body>\n"
              "<!--StartFragment--><table>\n"
              "<tr><td>ALPHA</td><td>6.5</td></tr>\n"
              "<tr><td>BRAVO</td><td></td></tr>\n"
              "</table><!--EndFragment-->\n"
              "</body></html>\n");
    // Rows keep their own lengths, as the grid copies cells selected apart.
    const std::string ragged = BlockHtml({{u"1"}, {u"2", u"3"}});
    EXPECT_NE(ragged.find("<tr><td>1</td></tr>\n<tr><td>2</td><td>3</td></tr>\n"), std::string::npos);
}

struct EscapeCase {
    const char* what;
    std::u16string cell;
    std::string html;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace; a
// failure then shows the case's description instead of the struct's raw bytes.
void PrintTo(const EscapeCase& c, std::ostream* os)
{
    *os << c.what;
}

class Escape : public testing::TestWithParam<EscapeCase> {};

TEST_P(Escape, WritesTheCellInAscii)
{
    const std::string html = BlockHtml({{GetParam().cell}});
    // Steps over the four characters of the tag. The first closing tag after it ends the cell, as
    // a '<' inside a cell is written as a reference.
    const size_t from = html.find("<td>") + 4;
    EXPECT_EQ(html.substr(from, html.find("</td>") - from), GetParam().html);
}

// References are decimal code points: U+20AC gives 8364, and the pair D83D DE00 joins to 0x1F600,
// which is 128512. Half a pair becomes U+FFFD, 65533. The last literal is split because \xD800
// would otherwise take the b as a further hex digit.
INSTANTIATE_TEST_SUITE_P(
    BlockHtml, Escape,
    testing::Values(EscapeCase{"printable ASCII stands", u"Fire offset 1.5 'x' ;#", "Fire offset 1.5 'x' ;#"},
                    EscapeCase{"the markup's own characters", u"a&b<c>d\"e", "a&amp;b&lt;c&gt;d&quot;e"},
                    EscapeCase{"a reference already written stays text", u"&amp;", "&amp;amp;"},
                    EscapeCase{"Windows-1252 above 0x7F", u"\u20AC\u00E9\u00A0\u00FF", "&#8364;&#233;&#160;&#255;"},
                    EscapeCase{"tabs, line breaks and DEL", u"a\tb\r\nc\u007F", "a&#9;b&#13;&#10;c&#127;"},
                    EscapeCase{"a surrogate pair is one character", u"\U0001F600", "&#128512;"},
                    EscapeCase{"a lone surrogate",
                               u"a\xD800"
                               "b\xDC00",
                               "a&#65533;b&#65533;"}));

// Every character a table's byte stands for, read back from the HTML as a
// browser reads it: the same cells.
TEST(BlockHtml, EveryCharacterOfTheCodePageReadsBack)
{
    CellRow row;
    // The x shows that a reference ends where it should: byte 9 must read back as a tab and then
    // x.
    for (int byte = 0; byte < 256; ++byte)
        row.push_back(std::u16string(1, CharOfByte(static_cast<unsigned char>(byte))) + u"x");
    const std::string html = BlockHtml({row});
    for (const char c : html)
        EXPECT_TRUE((c >= 0x20 && c < 0x7F) || c == '\n') << static_cast<int>(c);

    CellRow read;
    for (size_t at = html.find("<td>"); at != std::string::npos; at = html.find("<td>", at)) {
        at += 4;
        std::u16string cell;
        for (; html.compare(at, 5, "</td>") != 0; ++at) {
            if (html[at] != '&') {
                cell.push_back(static_cast<char16_t>(html[at]));
                continue;
            }
            const size_t end = html.find(';', at);
            const std::string name = html.substr(at + 1, end - at - 1);
            // "#233" gives 233. One char16_t is enough, as each character in the row was made from
            // a single one.
            if (name[0] == '#')
                cell.push_back(static_cast<char16_t>(std::stoi(name.substr(1))));
            else
                cell.push_back(name == "amp" ? u'&' : name == "lt" ? u'<' : name == "gt" ? u'>' : u'"');
            // Stands on the semicolon, which the loop's own step then passes.
            at = end;
        }
        read.push_back(cell);
    }
    EXPECT_EQ(read, row);
}

} // namespace

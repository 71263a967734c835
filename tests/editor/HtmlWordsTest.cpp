// Which words of an HTML text the spelling check reads, and where they are.

#include "THtmlWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Joins the word texts with | so a whole result compares as one string; no words give an empty
// string.
std::string Joined(const std::vector<THtmlWord>& words)
{
    std::string out;
    for (const THtmlWord& w : words)
        out += (out.empty() ? "" : "|") + w.Text;
    return out;
}

struct TCase
{
    const char* Html;
    const char* Words;
};

// Checked words are text content plus alt and title values, the names matched in any case, but not
// data-title. Tokens with a dot, an at sign, a digit or an underscore are dropped, and hyphens
// split words; entities are decoded, &shy; joins, and unknown or invalid ones give nothing;
// apostrophes inside a word stay while quoting ones go; a < before a blank is text; script and
// style bodies, comments, doctype and php blocks are skipped, though a tag named scripts is not.
const TCase Cases[] = {
    {"<p>Hello wrold</p>", "Hello|wrold"},
    {"<div class=\"mispeled\" id='x'>Text</div>", "Text"},
    {"<img src=\"pic.jpg\" alt=\"A smal dog\" title='Ttle'>", "A|smal|dog|Ttle"},
    {"<img alt=Pictre src=x.png>", "Pictre"},
    {"<a href=\"pge\" data-title=\"Wrng\" TITLE=\"Upper\">Link</a>", "Upper|Link"},
    {"Visit http://exmple.com/pg or www.exmple.org, mail me@exmple.com", "Visit|or|mail"},
    {"See index.html and example.com e.g. now", "See|and|now"},
    {"caf&#233; caf&eacute; na&#xEF;ve", "caf\xc3\xa9|caf\xc3\xa9|na\xc3\xafve"},
    {"&nbsp;&copy;&unknownname;&amp;&#0;&#xZZ;", ""},
    {"Tom&nbsp;Jerry Q&amp;A", "Tom|Jerry|Q|A"},
    {"Tom & Jerry", "Tom|Jerry"},
    {"In 2024 we had 3rd mp3 files_x 1.5", "In|we|had"},
    {"<script>var mispelled = 1;</script><style>.klass{}</style>after", "after"},
    {"<SCRIPT type=\"text/javascript\">if (a<b) x=\"</p>\";</SCRIPT>ok", "ok"},
    {"<script src=\"a.js\" title=\"Nt\"></script>done", "done"},
    {"<scripts>seen</scripts>", "seen"},
    {"<!-- secrt note -->seen <!DOCTYPE html>body", "seen|body"},
    {"<?php echo $a->b; ?>Text", "Text"},
    {"don't it\xe2\x80\x99s 'quoted' it&rsquo;s", "don't|it's|quoted|it's"},
    {"well-known", "well|known"},
    {"hyph&shy;enation &shy;", "hyphenation"},
    {"5 < 6 and x</b>", "and|x"},
    {"\xc3\xa9t\xc3\xa9 na\xc3\xafve", "\xc3\xa9t\xc3\xa9|na\xc3\xafve"},
    {"<p title=\"a &quot;qute&quot;\">in</p>", "a|qute|in"},
    {"", ""},
};

TEST(HtmlWords, TableOfSnippetsListsExactlyTheWordsChecked)
{
    for (const TCase& c : Cases)
        EXPECT_EQ(Joined(HtmlWords(c.Html)), c.Words) << c.Html;
}

TEST(HtmlWords, PlacesAreTheSourceBytesOfEachWordEntitiesIncluded)
{
    const std::string html = "<b>caf&#233;</b> \xc3\xa9t\xc3\xa9";
    const auto words = HtmlWords(html);
    ASSERT_EQ(words.size(), 2u);
    // Start and End are byte offsets into the source, so a word written with an entity spans the
    // entity's source text and every word covers all of its source bytes.
    EXPECT_EQ(html.substr(words[0].Start, words[0].End - words[0].Start), "caf&#233;");
    EXPECT_EQ(html.substr(words[1].Start, words[1].End - words[1].Start), "\xc3\xa9t\xc3\xa9");
}

// The editor rescans a changed line from the state its line began with: line
// by line must find what one scan of the whole text finds, at the same
// places, whatever stands open across a line break.
TEST(HtmlWords, LineByLineFindsWhatTheWholeTextFinds)
{
    // The text leaves a class value, a title value, a tag, a script, a comment and a php block
    // open across line breaks.
    const std::string html = "<p class=\"a\n b\" title=\"Frst\nSecnd\">Body\n"
                             "text</p><script>\nvar wrng;\n</script><!--\nhidden\n-->"
                             "<img\nalt='Lne\nbreak'\n src=x>end\n<?php\n$a->b;\n?>last";
    const auto whole = HtmlWords(html);
    std::vector<THtmlWord> lines;
    // The state carries whatever stays open from one slice into the next.
    THtmlScanState state;
    std::size_t start = 0;
    // Each slice keeps its own line feed, and passing start as the base makes Start and End count
    // from the beginning of the whole text, so both results compare field by field; the loop stops
    // after the slice that reaches the end.
    while (start <= html.size()) {
        std::size_t end = html.find('\n', start);
        end = end == std::string::npos ? html.size() : end + 1;
        ScanHtmlWords(html.data() + start, static_cast<int>(end - start), state, static_cast<int>(start), lines);
        if (end == html.size())
            break;
        start = end;
    }
    EXPECT_EQ(Joined(whole), "Frst|Secnd|Body|text|Lne|break|end|last");
    ASSERT_EQ(lines.size(), whole.size());
    for (std::size_t k = 0; k < whole.size(); ++k) {
        EXPECT_EQ(lines[k].Text, whole[k].Text);
        EXPECT_EQ(lines[k].Start, whole[k].Start);
        EXPECT_EQ(lines[k].End, whole[k].End);
    }
}
} // namespace

// The rules of the live preview: the marks that tie elements to their
// source (on good and broken HTML), the element around the caret, where a
// click puts the caret, the page assembled by its layout options, the base
// address and the scripts that carry any text.

#include "TLivePage.h"
#include "TLiveSheets.h"
#include "TSourceMarks.h"

#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The marks of a text, in order.
std::vector<int> MarksOf(const QString& marked)
{
    std::vector<int> marks;
    // Static so the pattern is compiled once; the capture is the number inside each data-lp
    // attribute.
    static const QRegularExpression re(QStringLiteral("data-lp=\"(\\d+)\""));
    for (auto it = re.globalMatch(marked); it.hasNext();)
        marks.push_back(it.next().captured(1).toInt());
    return marks;
}

// The marked text without its marks: marking must change nothing else.
QString Unmarked(QString marked)
{
    // The leading space is matched too, since marking inserts the attribute with one space before
    // it.
    static const QRegularExpression re(QStringLiteral(" data-lp=\"\\d+\""));
    return marked.remove(re);
}

struct TMarkCase
{
    const char* Name;
    const char* Html;
    std::vector<int> Marks; // offsets of the "<" of each marked start tag
};

TEST(SourceMarks, MarkEveryStartTagAndNothingElse)
{
    // In the attributes case the quoted "x>y" and 'a>b' do not end the tag, so it runs to 25 and
    // <i> starts at 31. A < before a space or digit stays text, so only "<p" at 9 is marked, and
    // an unterminated quote hides the <p> after it.
    const std::vector<TMarkCase> cases = {
        {"plain", "<p>Hi <b>there</b></p>", {0, 6}},
        {"attributes kept, quoted > skipped", "<a href=\"x>y\" title='a>b'>l</a><i>", {0, 31}},
        {"comment", "<!-- <p> --><p>x</p>", {12}},
        {"declaration and processing", "<!DOCTYPE html><?x y?><br/>", {22}},
        {"script text is not markup", "<script>if (a<b) x='<p>';</script><p>", {0, 34}},
        {"style text is not markup", "<STYLE>p>a{}</style><em>", {0, 20}},
        {"a lone < is text", "1 < 2 <3 <p", {9}},
        {"unterminated tag at the end", "<p>x<b", {0, 4}},
        {"unterminated quote runs to the end", "<a href=\"x><p>", {0}},
        {"end tags unmarked", "</p></div>", {}},
        {"empty", "", {}},
    };
    for (const TMarkCase& c : cases) {
        const QString html = QString::fromUtf8(c.Html);
        const QString marked = TSourceMarks::Mark(html);
        EXPECT_EQ(MarksOf(marked), c.Marks) << c.Name << ": " << marked.toStdString();
        EXPECT_EQ(Unmarked(marked), html) << c.Name;
        // Each expected mark must point at a < of the unmarked text, so an offset that is one off
        // fails here as well.
        for (int m : c.Marks)
            EXPECT_EQ(html.at(m), QLatin1Char('<')) << c.Name;
    }
}

TEST(SourceMarks, MarksCountCharactersNotBytes)
{
    // Offsets are QString positions: é and € count one each, though their UTF-8 takes five bytes,
    // so the <p> is at 2.
    const QString html = QStringLiteral("\u00e9\u20ac<p>");
    EXPECT_EQ(MarksOf(TSourceMarks::Mark(html)), std::vector<int>{2});
}

TEST(SourceMarks, ElementAroundTheCaret)
{
    //                        0         1         2         3         4
    //                        0123456789012345678901234567890123456789012345
    const QString html = QStringLiteral("<div><p>one <b>two</b> three</p><br>four</div>x");
    // The result is the offset of the start tag around the caret, or -1. The tags sit at <div> 0,
    // <p> 5, <b> 12, </b> 18, </p> 28, <br> 32, </div> 40, and the x is at 46, so caret 47 is the
    // end of the text.
    const struct
    {
        int Caret;
        int Mark;
        const char* Why;
    } cases[] = {
        {0, -1, "before every tag"},
        {3, 0, "inside the div's start tag"},
        {5, 0, "just after the div's start tag"},
        {10, 5, "in the paragraph's text"},
        {17, 12, "inside the bold text"},
        {24, 5, "after the bold closed, still in the paragraph"},
        {34, 32, "inside the br tag"},
        {38, 0, "after a br: the div holds the caret, not the void br"},
        {47, 32, "after everything closed: the last start tag"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TSourceMarks::ElementAround(html, c.Caret), c.Mark) << c.Why << " (caret " << c.Caret << ")";
}

TEST(SourceMarks, ElementAroundInBrokenHtml)
{
    // An end tag nothing opened is ignored; an unclosed element stays open.
    EXPECT_EQ(TSourceMarks::ElementAround(QStringLiteral("</b><p>x"), 8), 4);
    // The second <li> at 9 opens while the first is still open, and caret 14 sits just before
    // </ul>, so the innermost open element is the second item.
    EXPECT_EQ(TSourceMarks::ElementAround(QStringLiteral("<ul><li>a<li>b</ul>c"), 14), 9);
    // A closing tag of an outer element closes the inner ones too.
    EXPECT_EQ(TSourceMarks::ElementAround(QStringLiteral("<section><div><p><i>x</div>y</section>"), 28), 0);
}

TEST(SourceMarks, CaretGoesJustAfterTheClickedStartTag)
{
    const QString html = QStringLiteral("<p class=\"a>b\">Hi <b>x</b></p><img");
    // The > inside the quoted class does not end the tag, so the caret lands at 15, after the real
    // >. Mark 18 is <b>, whose tag ends at 20.
    EXPECT_EQ(TSourceMarks::CaretFor(html, 0), 15);
    EXPECT_EQ(TSourceMarks::CaretFor(html, 18), 21);
    EXPECT_EQ(TSourceMarks::CaretFor(html, 30), html.size()) << "a tag that never ends";
    EXPECT_EQ(TSourceMarks::CaretFor(html, 500), html.size()) << "a mark of an older, longer text";
    // Index 5 is inside the word class, not a <, so the caret is put at the mark itself.
    EXPECT_EQ(TSourceMarks::CaretFor(html, 5), 5) << "not a tag: the caret goes to the mark";
    // A negative mark gives the start of the text.
    EXPECT_EQ(TSourceMarks::CaretFor(html, -1), 0);
}

TEST(SourceMarks, TopLevelPiecesAsTheBrowserMakesNodes)
{
    // Text between elements, even a line break, is its own piece, and a comment is one too. An
    // element left open runs to the end, and a stray end tag does not split the text around it.
    const struct
    {
        const char* Html;
        std::vector<int> Starts;
    } cases[] = {
        {"", {}},
        {"just text", {0}},
        //0         1         2         3
        //0123456789012345678901234567890123
        {"<p>a</p>\r\n<p>b <i>c</i></p>x", {0, 8, 10, 27}},
        {"<div><p>x</p></div><br><hr/>", {0, 19, 23}},
        {"a<!-- c --><p>", {0, 1, 11}},
        {"<p>open<b>to the end", {0}},
        {"a</b>c<p>d</p>", {0, 6}},
        {"<ul><li>a<li>b</ul>t", {0, 19}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TSourceMarks::Blocks(QString::fromUtf8(c.Html)), c.Starts) << c.Html;
}

TEST(SourceMarks, MarkingAPartCountsFromTheWholeText)
{
    const QString html = QStringLiteral("<p>a</p><p>b</p><i>c</i>");
    // Only the second paragraph (8 to 16) is marked, and its mark is 8, its place in the whole
    // text, not 0.
    EXPECT_EQ(TSourceMarks::Mark(html, 8, 16), QStringLiteral("<p data-lp=\"8\">b</p>"));
}

TEST(LivePage, APatchReplacesOnlyTheChangedPieces)
{
    const auto patch = [](const char* before, const char* after) {
        const QString o = QString::fromUtf8(before), n = QString::fromUtf8(after);
        return TLivePage::Patch(o, TSourceMarks::Blocks(o), n, TSourceMarks::Blocks(n));
    };
    // Typing in the middle piece: one piece out, one in; those after moved.
    TContentPatch p = patch("<p>a</p>\n<p>b</p>\n<p>c</p>", "<p>a</p>\n<p>bXY</p>\n<p>c</p>");
    // The old pieces are <p> 0, newline 8, <p> 9, newline 17 and <p> 18, five in all; two match at
    // the front and two at the back.
    EXPECT_EQ(p.OldCount, 5);
    EXPECT_EQ(p.Prefix, 2);
    EXPECT_EQ(p.Suffix, 2);
    EXPECT_EQ(p.NewCount, 1);
    // The one new piece is marked at 9, its place in the new text.
    EXPECT_EQ(p.Html, QStringLiteral("<p data-lp=\"9\">bXY</p>"));
    // Shift is the change in length, bXY against b, which is 2; the marks of the pieces after it
    // move by this much.
    EXPECT_EQ(p.Shift, 2);

    // A new piece at the end.
    p = patch("<p>a</p>", "<p>a</p><hr>");
    EXPECT_EQ(p.Prefix, 1);
    EXPECT_EQ(p.Suffix, 0);
    EXPECT_EQ(p.NewCount, 1);
    // The <hr> starts at 8, right after the unchanged paragraph.
    EXPECT_EQ(p.Html, QStringLiteral("<hr data-lp=\"8\">"));

    // Pieces taken out: nothing new in between.
    p = patch("<p>a</p><p>b</p><p>c</p>", "<p>a</p><p>c</p>");
    EXPECT_EQ(p.Prefix, 1);
    EXPECT_EQ(p.Suffix, 1);
    EXPECT_EQ(p.NewCount, 0);
    EXPECT_TRUE(p.Html.isEmpty());
    // -8 is the length of the removed <p>b</p>.
    EXPECT_EQ(p.Shift, -8);

    // An opened tag swallows the rest: everything after it is new.
    p = patch("<p>a</p><p>b</p>", "<div><p>a</p><p>b</p>");
    // The unclosed <div> makes the whole new text one piece, which matches neither old piece.
    EXPECT_EQ(p.Prefix, 0);
    EXPECT_EQ(p.Suffix, 0);
    EXPECT_EQ(p.NewCount, 1);

    // The same text: nothing to do, pieces not counted twice.
    p = patch("<p>a</p><p>a</p>", "<p>a</p><p>a</p>");
    // Prefix and suffix together equal the two pieces, so a piece matched at the front is not
    // counted again at the back.
    EXPECT_EQ(p.Prefix + p.Suffix, 2);
    EXPECT_EQ(p.NewCount, 0);
}

// ---- the page ----

TLivePageParts Parts()
{
    TLivePageParts p;
    // The ampersand and angle brackets check that the heading is escaped.
    p.Heading = QStringLiteral("Fish & <Chips>");
    p.Content = QStringLiteral("<p>Body</p>");
    p.Left = QStringLiteral("<i>L</i>");
    p.Right = QStringLiteral("<i>R</i>");
    return p;
}

void Own(TLivePageParts& p, const char* name, const char* value)
{
    // Options are looked up by name; a negative index means the name is unknown.
    const int i = OptionIndex(QLatin1String(name));
    ASSERT_GE(i, 0) << name;
    p.Options.Values[static_cast<std::size_t>(i)] = QLatin1String(value);
    // Without OwnValue a value counts as the website's default and is ignored, as the last layout
    // case shows.
    p.Options.OwnValue[static_cast<std::size_t>(i)] = true;
}

TEST(LivePage, HeadingAndContentInTheWebsitesElements)
{
    // With no options set the body class is nav-standard, and content marks count from 0 within
    // the content, not the page.
    const TLiveBody body = TLivePage::Body(Parts());
    EXPECT_EQ(body.BodyClass, QStringLiteral("nav-standard"));
    EXPECT_TRUE(body.Html.contains(QStringLiteral(
        "<div class=\"content\"><h1>Fish &amp; &lt;Chips&gt;</h1><p data-lp=\"0\">Body</p></div>")))
        << body.Html.toStdString();
    EXPECT_TRUE(body.Html.startsWith(QStringLiteral("<div class=\"page\">\n")));
    EXPECT_FALSE(body.Html.contains(QStringLiteral("<aside"))) << "nothing turned on at the sides";
}

TEST(LivePage, SidesAndBlocksFollowThePageAndItsOwnLayoutOptions)
{
    const struct
    {
        const char* Name;
        std::function<void(TLivePageParts&)> Set;
        const char* Expected;
        const char* Absent;
    } cases[] = {
        {"left content shown", [](TLivePageParts& p) { p.ShowLeft = true; },
         "<aside class=\"left\"><i>L</i></aside>\n<div class=\"content\">", "<aside class=\"right\">"},
        {"right content shown", [](TLivePageParts& p) { p.ShowRight = true; },
         "</div>\n<aside class=\"right\"><i>R</i></aside>", "<aside class=\"left\">"},
        {"left snippet before left content",
         [](TLivePageParts& p) {
             p.ShowLeft = true;
             Own(p, "snippetLeftUse", "1");
             Own(p, "snippetLeft", "S");
         },
         "<aside class=\"left\"><div class=\"snippet\">S</div>\n<i>L</i></aside>", nullptr},
        {"right: sidebar top, content, snippet, sidebar bottom",
         [](TLivePageParts& p) {
             p.ShowRight = true;
             Own(p, "sidebarTopUse", "1");
             Own(p, "sidebarTop", "T");
             Own(p, "snippetRightUse", "1");
             Own(p, "snippetRight", "S");
             Own(p, "sidebarBottomUse", "1");
             Own(p, "sidebarBottom", "B");
         },
         "<aside class=\"right\"><div class=\"sidebar-top\">T</div>\n<i>R</i><div class=\"snippet\">S</div>\n"
         "<div class=\"sidebar-bottom\">B</div>\n</aside>",
         nullptr},
        {"navbar above the main part",
         [](TLivePageParts& p) {
             Own(p, "navbarUse", "1");
             Own(p, "navbar", "N");
         },
         "<div class=\"page\">\n<div class=\"navbar\">N</div>\n<main>", nullptr},
        {"an option on the website's default counts for nothing",
         [](TLivePageParts& p) {
             const int i = OptionIndex(QStringLiteral("snippetLeftUse"));
             // Only Values is set and OwnValue stays false, so no snippet appears.
             p.Options.Values[static_cast<std::size_t>(i)] = QStringLiteral("1");
         },
         "<main>\n<div class=\"content\">", "snippet"},
    };
    for (const auto& c : cases) {
        // Each case starts from fresh parts, so options never carry over from the case before.
        TLivePageParts p = Parts();
        c.Set(p);
        const QString html = TLivePage::Body(p).Html;
        EXPECT_TRUE(html.contains(QLatin1String(c.Expected))) << c.Name << ":\n" << html.toStdString();
        if (c.Absent) {
            EXPECT_FALSE(html.contains(QLatin1String(c.Absent))) << c.Name;
        }
    }
}

TEST(LivePage, BodyClassFromTheNavigationAndWidth)
{
    const struct
    {
        const char* Nav;
        const char* Wide;
        const char* Class;
    } cases[] = {
        {"1", "0", "nav-top"},   {"2", "0", "nav-left"},         {"3", "1", "nav-split wide"},
        {"4", "0", "nav-standard"}, {"5", "0", "nav-none"}, {"", "1", "nav-standard wide"},
    };
    for (const auto& c : cases) {
        TLivePageParts p = Parts();
        // navOption 1 to 5 each give their own class, an empty value falls back to nav-standard,
        // and layoutWide 1 adds wide.
        Own(p, "navOption", c.Nav);
        Own(p, "layoutWide", c.Wide);
        EXPECT_EQ(TLivePage::Body(p).BodyClass, QLatin1String(c.Class)) << c.Nav << "/" << c.Wide;
    }
}

TEST(LivePage, BaseAddressAndShell)
{
    const QString base =
        TLivePage::BaseAddress(QStringLiteral("http://127.0.0.1:5000/sites/"), QStringLiteral("garden.example"));
    // The base is the root, then the host name and a trailing slash, so relative paths resolve
    // inside the website's folder.
    EXPECT_EQ(base, QStringLiteral("http://127.0.0.1:5000/sites/garden.example/"));
    EXPECT_EQ(QUrl(base).resolved(QUrl(QStringLiteral("images/a.png"))).toString(),
              QStringLiteral("http://127.0.0.1:5000/sites/garden.example/images/a.png"));

    const QString shell = TLivePage::Shell(base, QStringLiteral("h1{color:red}</style><script>x()</script>"));
    EXPECT_TRUE(shell.contains(QStringLiteral("<base href=\"http://127.0.0.1:5000/sites/garden.example/\">")));
    // Each </ in the sheet becomes <\/, so neither </style> nor </script> inside it can end the
    // style element early.
    EXPECT_TRUE(shell.contains(QStringLiteral("<style id=\"lp-site\">\nh1{color:red}<\\/style><script>x()<\\/script></style>")))
        << "a sheet cannot end its style element: " << shell.toStdString();
    EXPECT_TRUE(shell.contains(QStringLiteral("<body>\n</body>")));
}

TEST(LivePage, ScriptsCarryAnyTextAsOneStringLiteral)
{
    EXPECT_EQ(TLivePage::JsString(QStringLiteral("a\"b\\c\r\n\t\u2028</script>\u00e9")),
              QStringLiteral("\"a\\\"b\\\\c\\r\\n\\u0009\\u2028</script>\u00e9\""));

    TLiveBody body{QStringLiteral("nav-top"), QStringLiteral("<p data-lp=\"0\">\"x\"</p>")};
    // The second argument is an element's mark: with 0 the script looks up [data-lp="0"], and with
    // -1 it has no scrollIntoView. The third, when false, leaves out createElement so the page's
    // scripts stay inert.
    const QString off = TLivePage::UpdateScript(body, 0, false);
    // The body HTML goes in as one JsString literal, so its quotes appear as \" inside it.
    EXPECT_TRUE(off.contains(QStringLiteral("b.innerHTML=\"<p data-lp=\\\"0\\\">\\\"x\\\"</p>\";")));
    EXPECT_TRUE(off.contains(QStringLiteral("[data-lp=\"0\"]")));
    EXPECT_FALSE(off.contains(QStringLiteral("createElement"))) << "scripts of the page stay inert";
    EXPECT_TRUE(TLivePage::UpdateScript(body, -1, true).contains(QStringLiteral("createElement('script')")));
    EXPECT_FALSE(TLivePage::UpdateScript(body, -1, true).contains(QStringLiteral("scrollIntoView")));
}

// ---- the kept style sheets ----

TEST(LiveSheets, ReadOncePerWebsiteAndAgainAfterAWrite)
{
    std::vector<std::pair<int, QString>> reads;
    int fail = 0;
    // The reader logs each call and throws while fail is above zero. Its text carries the count of
    // reads, so a second read shows.
    TLiveSheets sheets([&](int hostId, const QString& fileName) {
        reads.emplace_back(hostId, fileName);
        if (fail > 0) {
            --fail;
            throw std::runtime_error("read error");
        }
        return QStringLiteral("sheet %1 #%2").arg(hostId).arg(reads.size());
    });
    std::vector<int> changed;
    QObject::connect(&sheets, &TLiveSheets::Changed, [&](int hostId) { changed.push_back(hostId); });

    EXPECT_EQ(sheets.Sheet(1), QStringLiteral("sheet 1 #1"));
    // The second call for website 1 returns the kept text, still #1.
    EXPECT_EQ(sheets.Sheet(1), QStringLiteral("sheet 1 #1"));
    EXPECT_EQ(sheets.Sheet(2), QStringLiteral("sheet 2 #2"));
    ASSERT_EQ(reads.size(), 2u) << "once per website";
    // Sheets are read from css/style.css.
    EXPECT_EQ(reads[0].second, QStringLiteral("css/style.css"));

    sheets.Forget(1);
    // Forget signals Changed with the website's id.
    EXPECT_EQ(changed, std::vector<int>{1});
    EXPECT_EQ(sheets.Sheet(2), QStringLiteral("sheet 2 #2")) << "another website's sheet is kept";
    // After Forget, website 1 is read again: the third read.
    EXPECT_EQ(sheets.Sheet(1), QStringLiteral("sheet 1 #3"));

    sheets.Forget(1);
    fail = 1;
    // The fourth read is logged first and then throws.
    EXPECT_THROW(sheets.Sheet(1), std::runtime_error);
    EXPECT_FALSE(sheets.Has(1)) << "a failed read keeps nothing";
    // A later call reads again; this is the fifth read.
    EXPECT_EQ(sheets.Sheet(1), QStringLiteral("sheet 1 #5"));
}

} // namespace

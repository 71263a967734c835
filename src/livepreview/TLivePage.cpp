/*
 * Builds the HTML and JavaScript that the live preview runs. The pieces are a shell document
 * holding the base address and the site's style sheet, and a body assembled from the page parts
 * and the page's own layout options. The scripts replace the body, patch only the changed content
 * pieces, swap the style sheet, or find the marked element under a point. PatchScript applies a
 * Patch only when the page's nodes still match the counts the patch expects, and every text put
 * into a script goes through JsString.
 */
#include "TLivePage.h"

#include "TSourceMarks.h"

namespace {

// The options by name, as the website's layout reads them.
int Index(const char* name)
{
    return OptionIndex(QLatin1String(name));
}

// The page's own value of an option; the empty text where it uses the
// website's.
QString Own(const TOptionValues& o, const char* name)
{
    const int i = Index(name);
    // An option whose name is unknown (an index below zero), or which is left to the website,
    // counts as unset, so the page shows only what it overrides.
    return i >= 0 && o.UsesOwnValue(i) ? o.Value(i) : QString();
}

bool OwnOn(const TOptionValues& o, const char* name)
{
    return Own(o, name) == QLatin1String("1");
}

QString Block(const char* cssClass, const QString& html)
{
    return QStringLiteral("<div class=\"") + QLatin1String(cssClass) + QStringLiteral("\">") + html +
           QStringLiteral("</div>\n");
}

QString NavClass(const QString& navOption)
{
    if (navOption == QLatin1String("1"))
        return QStringLiteral("nav-top");
    if (navOption == QLatin1String("2"))
        return QStringLiteral("nav-left");
    if (navOption == QLatin1String("3"))
        return QStringLiteral("nav-split");
    if (navOption == QLatin1String("5"))
        return QStringLiteral("nav-none");
    // Any other value, including the empty text and "4", gives the standard navigation.
    return QStringLiteral("nav-standard");
}

} // namespace

namespace TLivePage {

QString BaseAddress(const QString& previewPrefix, const QString& domain)
{
    return previewPrefix + domain + QLatin1Char('/');
}

QString Shell(const QString& baseAddress, const QString& styleSheet)
{
    // The sheet is text of a style element: only an end tag could break out.
    QString css = styleSheet;
    css.replace(QLatin1String("</"), QLatin1String("<\\/"));
    return QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<base href=\"") +
           baseAddress.toHtmlEscaped() + QStringLiteral("\">\n<style id=\"lp-site\">\n") + css +
           QStringLiteral("</style>\n</head>\n<body>\n</body>\n</html>\n");
}

TLiveBody Body(const TLivePageParts& parts)
{
    const TOptionValues& o = parts.Options;
    TLiveBody body;
    body.BodyClass = NavClass(Own(o, "navOption"));
    if (OwnOn(o, "layoutWide"))
        body.BodyClass += QStringLiteral(" wide");

    // The left column holds the left snippet before the page's left content. The right column
    // holds, in order, the top sidebar, the right content, the right snippet and the bottom
    // sidebar. A column with nothing in it gets no aside at all.
    QString left;
    if (OwnOn(o, "snippetLeftUse"))
        left += Block("snippet", Own(o, "snippetLeft"));
    if (parts.ShowLeft)
        left += parts.Left;
    QString right;
    if (OwnOn(o, "sidebarTopUse"))
        right += Block("sidebar-top", Own(o, "sidebarTop"));
    if (parts.ShowRight)
        right += parts.Right;
    if (OwnOn(o, "snippetRightUse"))
        right += Block("snippet", Own(o, "snippetRight"));
    if (OwnOn(o, "sidebarBottomUse"))
        right += Block("sidebar-bottom", Own(o, "sidebarBottom"));

    QString& h = body.Html;
    // The extra eighth of the content's length leaves room for the marks added to its start tags.
    h.reserve(parts.Content.size() + parts.Content.size() / 8 + left.size() + right.size() + 256);
    h += QStringLiteral("<div class=\"page\">\n");
    if (OwnOn(o, "navbarUse"))
        h += Block("navbar", Own(o, "navbar"));
    h += QStringLiteral("<main>\n");
    if (!left.isEmpty())
        h += QStringLiteral("<aside class=\"left\">") + left + QStringLiteral("</aside>\n");
    // Nothing between the heading and the content, nor after it: the
    // content's pieces are then the nodes after the heading, one by one.
    h += QStringLiteral("<div class=\"content\"><h1>") + parts.Heading.toHtmlEscaped() + QStringLiteral("</h1>");
    h += TSourceMarks::Mark(parts.Content);
    h += QStringLiteral("</div>\n");
    if (!right.isEmpty())
        h += QStringLiteral("<aside class=\"right\">") + right + QStringLiteral("</aside>\n");
    h += QStringLiteral("</main>\n</div>\n");
    return body;
}

QString JsString(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16 + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        const ushort u = c.unicode();
        switch (u) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            // Control characters and the two characters JavaScript takes for
            // line ends.
            if (u < 0x20 || u == 0x2028 || u == 0x2029)
                out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString UpdateScript(const TLiveBody& body, int mark, bool runScripts)
{
    QString s;
    s.reserve(body.Html.size() + body.Html.size() / 16 + 512);
    s += QStringLiteral("(function(){var b=document.body;b.className=") + JsString(body.BodyClass) +
         QStringLiteral(";b.innerHTML=") + JsString(body.Html) + QStringLiteral(";");
    if (runScripts)
        // Scripts put in by innerHTML never run; fresh copies do.
        s += QStringLiteral("b.querySelectorAll('script').forEach(function(o){var n=document.createElement("
                            "'script');for(var a of o.attributes)n.setAttribute(a.name,a.value);n.text=o.text;"
                            "o.replaceWith(n);});");
    if (mark >= 0)
        s += QStringLiteral("var e=b.querySelector('[") + TSourceMarks::Attribute() + QStringLiteral("=\"") +
             QString::number(mark) + QStringLiteral("\"]');if(e)e.scrollIntoView({block:'nearest'});");
    // Reading offsetHeight forces layout before the count is taken. The count leaves out the
    // heading, and -1 means the content element is missing.
    s += QStringLiteral("var c=b.querySelector('.content');b.offsetHeight;return c?c.childNodes.length-1:-1;})()");
    return s;
}

TContentPatch Patch(const QString& oldText, const std::vector<int>& oldBlocks, const QString& newText,
                    const std::vector<int>& newBlocks)
{
    // Piece i runs from its start offset to the next piece's start; the last piece runs to the end
    // of the text.
    const auto piece = [](const QString& text, const std::vector<int>& blocks, std::size_t i) {
        const int end = i + 1 < blocks.size() ? blocks[i + 1] : static_cast<int>(text.size());
        return QStringView(text).mid(blocks[i], end - blocks[i]);
    };
    const std::size_t oldN = oldBlocks.size();
    const std::size_t newN = newBlocks.size();
    std::size_t prefix = 0;
    while (prefix < oldN && prefix < newN && piece(oldText, oldBlocks, prefix) == piece(newText, newBlocks, prefix))
        ++prefix;
    std::size_t suffix = 0;
    // The suffix stops short of the prefix's pieces, so the two never overlap. Example: old pieces
    // A B C D and new pieces A X C D give a prefix of 1, a suffix of 2 and one new piece.
    while (suffix < oldN - prefix && suffix < newN - prefix &&
           piece(oldText, oldBlocks, oldN - 1 - suffix) == piece(newText, newBlocks, newN - 1 - suffix))
        ++suffix;
    TContentPatch patch;
    patch.OldCount = static_cast<int>(oldN);
    patch.Prefix = static_cast<int>(prefix);
    patch.Suffix = static_cast<int>(suffix);
    patch.NewCount = static_cast<int>(newN - prefix - suffix);
    // A pure deletion leaves NewCount at zero and Html empty.
    if (patch.NewCount > 0) {
        // Only the span from the first changed piece to the first kept trailing piece, or to the
        // text's end, is marked.
        const int begin = newBlocks[prefix];
        const int end = suffix > 0 ? newBlocks[newN - suffix] : static_cast<int>(newText.size());
        patch.Html = TSourceMarks::Mark(newText, begin, end);
    }
    // This is the change in the text's length; PatchScript adds it to the marks of the kept
    // trailing pieces.
    patch.Shift = static_cast<int>(newText.size() - oldText.size());
    return patch;
}

QString PatchScript(const TContentPatch& patch, int mark)
{
    const QString attr = TSourceMarks::Attribute();
    QString s;
    s.reserve(patch.Html.size() + patch.Html.size() / 16 + 1024);
    // The content element holds the heading and then one node per piece. Any other count means the
    // page is not the one the patch was made for.
    s += QStringLiteral("(function(){var b=document.body,c=b.querySelector('.content');"
                        "if(!c||c.childNodes.length!=%1)return -1;")
             .arg(1 + patch.OldCount);
    // The fragment is parsed in the context of the content element. If it does not yield one node
    // per new piece, the patch is refused.
    s += QStringLiteral("var r=document.createRange();r.selectNodeContents(c);var f=r.createContextualFragment(") +
         TLivePage::JsString(patch.Html) +
         QStringLiteral(");if(f.childNodes.length!=%1)return -1;").arg(patch.NewCount);
    // Example: 4 old pieces with a prefix of 1 and a suffix of 2 remove one node at index 2, since
    // the heading is index 0. next is the first kept trailing node, or null, which makes
    // insertBefore append.
    s += QStringLiteral("var at=%1;for(var i=%2;i>0;i--)c.removeChild(c.childNodes[at]);var next=c.childNodes[at]||null;")
             .arg(1 + patch.Prefix)
             .arg(patch.OldCount - patch.Prefix - patch.Suffix);
    // Marks are shifted before the new nodes go in, so only the kept trailing nodes and their
    // descendants move; the new pieces were marked from the new text. Text nodes are skipped.
    if (patch.Shift != 0 && patch.Suffix > 0)
        s += QStringLiteral("var sh=function(e){e.setAttribute('%1',parseInt(e.getAttribute('%1'))+(%2));};"
                            "for(var i=at;i<c.childNodes.length;i++){var n=c.childNodes[i];if(n.nodeType!=1)continue;"
                            "if(n.hasAttribute('%1'))sh(n);n.querySelectorAll('[%1]').forEach(sh);}")
                 .arg(attr)
                 .arg(patch.Shift);
    s += QStringLiteral("c.insertBefore(f,next);");
    // The heading is the content's first child, and textContent sets it as plain text.
    if (patch.NewHeading)
        s += QStringLiteral("c.firstChild.textContent=") + JsString(patch.Heading) + QLatin1Char(';');
    if (mark >= 0)
        s += QStringLiteral("var e=b.querySelector('[") + attr + QStringLiteral("=\"") + QString::number(mark) +
             QStringLiteral("\"]');if(e)e.scrollIntoView({block:'nearest'});");
    // offsetHeight is never negative, so any result from here means success.
    s += QStringLiteral("return b.offsetHeight;})()");
    return s;
}

QString StyleScript(const QString& styleSheet)
{
    // The sheet goes in as text through the DOM, so it needs none of the end-tag escaping that
    // Shell does. The element is the one Shell creates.
    return QStringLiteral("document.getElementById('lp-site').textContent=") + JsString(styleSheet) +
           QStringLiteral(";");
}

QString MarkAtScript(int x, int y)
{
    // closest walks up from the hit element, itself included, to the nearest element carrying the
    // mark attribute.
    return QStringLiteral("(function(){var e=document.elementFromPoint(%1,%2);"
                          "e=e&&e.closest('[%3]');return e?parseInt(e.getAttribute('%3')):-1;})()")
        .arg(x)
        .arg(y)
        .arg(TSourceMarks::Attribute());
}

} // namespace TLivePage

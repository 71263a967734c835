#pragma once
// A page as the website lays it out, assembled on the client from what is on
// screen so that an edit shows without a save: the page heading, the content,
// the left and right content and the blocks the page's own layout options
// turn on, in the elements and classes the website's style sheet styles.
// The document is loaded once with the style sheet and the base address;
// each edit then replaces only the body.

#include "TOptionValues.h"

#include <QString>

#include <vector>

struct TLivePageParts
{
    QString Heading;
    QString Content; // the text of the editor beside the preview
    bool ShowLeft = false;
    QString Left;
    bool ShowRight = false;
    QString Right;
    // The page's layout options; only those it gives its own value count,
    // the website's defaults are not shown.
    TOptionValues Options = TOptionValues::PageDefaults();
};

struct TLiveBody
{
    QString BodyClass;
    QString Html; // the body's content, the content's start tags marked
    bool operator==(const TLiveBody& o) const { return BodyClass == o.BodyClass && Html == o.Html; }
};

// What changed in the content between two updates, by its top-level pieces
// (TSourceMarks::Blocks): the pieces kept at the start and at the end, and
// the new ones in between, so that only those are parsed and laid out.
struct TContentPatch
{
    int OldCount = 0; // pieces on screen before
    int Prefix = 0;   // kept at the start
    int Suffix = 0;   // kept at the end
    int NewCount = 0; // new pieces in between
    QString Html;     // those, marked
    int Shift = 0;    // what the kept pieces at the end moved in the text
    // The page heading, when it changed too.
    bool NewHeading = false;
    QString Heading;
};

namespace TLivePage {

// Where relative addresses of a page (images/..., css/...) point: the
// website's preview address without the page.
QString BaseAddress(const QString& previewPrefix, const QString& domain);

// The document loaded once: base address, the website's style sheet, an
// empty body.
QString Shell(const QString& baseAddress, const QString& styleSheet);

TLiveBody Body(const TLivePageParts& parts);

// The pieces that differ between the content on screen and the new one.
TContentPatch Patch(const QString& oldText, const std::vector<int>& oldBlocks, const QString& newText,
                    const std::vector<int>& newBlocks);

// A JavaScript string literal of the text, safe for any character.
QString JsString(const QString& text);

// The script that puts the body in place without reloading: the class, the
// content, the scripts of the page again when they may run, and the element
// with the mark brought into view (none for -1). Read after the layout, it
// yields the number of the content's nodes after the heading.
QString UpdateScript(const TLiveBody& body, int mark, bool runScripts);
// The script that replaces only the changed pieces of the content, moves
// the marks of those after them and brings the mark's element into view. It
// yields the body's height, or -1 when the page on screen or the new pieces
// are not what the patch expects (then the whole body must be put in place).
QString PatchScript(const TContentPatch& patch, int mark);
// The script that replaces the website's style sheet in the loaded document.
QString StyleScript(const QString& styleSheet);
// The script that yields the mark of the element at a point of the view
// (CSS pixels), or -1 where no marked element is.
QString MarkAtScript(int x, int y);

} // namespace TLivePage

#pragma once
// A page as the website lays it out, assembled on the client from what is on
// screen so that an edit shows without a save: the page heading, the content,
// the left and right content and the blocks the page's own layout options
// turn on, in the elements and classes the website's style sheet styles.
// The document is loaded once with the style sheet and the base address;
// each edit then replaces only the body.

#include "TOptionValues.h"

#include <QString>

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
};

namespace TLivePage {

// Where relative addresses of a page (images/..., css/...) point: the
// website's preview address without the page.
QString BaseAddress(const QString& previewPrefix, const QString& domain);

// The document loaded once: base address, the website's style sheet, an
// empty body.
QString Shell(const QString& baseAddress, const QString& styleSheet);

TLiveBody Body(const TLivePageParts& parts);

// A JavaScript string literal of the text, safe for any character.
QString JsString(const QString& text);

// The script that puts the body in place without reloading: the class, the
// content, the scripts of the page again when they may run, and the element
// with the mark brought into view (none for -1). It yields the body's
// height, read after the layout.
QString UpdateScript(const TLiveBody& body, int mark, bool runScripts);
// The script that replaces the website's style sheet in the loaded document.
QString StyleScript(const QString& styleSheet);
// The script that yields the mark of the element at a point of the view
// (CSS pixels), or -1 where no marked element is.
QString MarkAtScript(int x, int y);

} // namespace TLivePage

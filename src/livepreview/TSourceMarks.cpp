#include "TSourceMarks.h"

#include <functional>
#include <vector>

namespace {

bool IsLetter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool IsNameChar(QChar c)
{
    return !(c.isSpace() || c == QLatin1Char('>') || c == QLatin1Char('/'));
}

// Elements that never hold anything: no end tag closes them.
bool IsVoid(const QString& name)
{
    static const char* const names[] = {"area", "base", "br",   "col",   "embed",  "hr",    "img",
                                        "input", "link", "meta", "param", "source", "track", "wbr"};
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

// Elements whose content is not HTML: it runs to their end tag.
bool IsRawText(const QString& name)
{
    return name == QLatin1String("script") || name == QLatin1String("style") ||
           name == QLatin1String("textarea") || name == QLatin1String("title");
}

struct TTag
{
    bool End = false;
    int Start = 0;   // the "<"
    int NameEnd = 0; // just past the name
    int Close = 0;   // just past the ">", or the text's end when it never comes
    QString Name;    // lower case
    bool SelfClosed = false;
};

// Calls onTag for every start and end tag in order, skipping what is not a
// tag. Quoted attribute values may hold ">".
void ReadTags(const QString& html, const std::function<void(const TTag&)>& onTag)
{
    const int n = html.size();
    int i = 0;
    while (i < n) {
        const int lt = html.indexOf(QLatin1Char('<'), i);
        if (lt < 0 || lt + 1 >= n)
            return;
        const QChar next = html.at(lt + 1);
        if (html.mid(lt, 4) == QLatin1String("<!--")) {
            const int end = html.indexOf(QLatin1String("-->"), lt + 4);
            i = end < 0 ? n : end + 3;
            continue;
        }
        if (next == QLatin1Char('!') || next == QLatin1Char('?')) {
            const int end = html.indexOf(QLatin1Char('>'), lt);
            i = end < 0 ? n : end + 1;
            continue;
        }
        TTag tag;
        tag.Start = lt;
        int p = lt + 1;
        if (next == QLatin1Char('/')) {
            tag.End = true;
            ++p;
        }
        if (p >= n || !IsLetter(html.at(p))) {
            i = lt + 1; // a "<" that opens nothing is text
            continue;
        }
        const int nameStart = p;
        while (p < n && IsNameChar(html.at(p)))
            ++p;
        tag.NameEnd = p;
        tag.Name = html.mid(nameStart, p - nameStart).toLower();
        QChar quote;
        while (p < n) {
            const QChar c = html.at(p);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                tag.SelfClosed = p > 0 && html.at(p - 1) == QLatin1Char('/');
                ++p;
                break;
            }
            ++p;
        }
        tag.Close = p;
        onTag(tag);
        i = p;
        if (!tag.End && IsRawText(tag.Name)) {
            const int end = html.indexOf(QLatin1String("</") + tag.Name, i, Qt::CaseInsensitive);
            i = end < 0 ? n : end;
        }
    }
}

} // namespace

namespace TSourceMarks {

QString Mark(const QString& html)
{
    QString out;
    out.reserve(html.size() + html.size() / 8);
    int copied = 0;
    ReadTags(html, [&](const TTag& tag) {
        if (tag.End)
            return;
        out += QStringView(html).mid(copied, tag.NameEnd - copied);
        out += QLatin1Char(' ') + Attribute() + QStringLiteral("=\"") + QString::number(tag.Start) +
               QLatin1Char('"');
        copied = tag.NameEnd;
    });
    out += QStringView(html).mid(copied);
    return out;
}

int ElementAround(const QString& html, int caret)
{
    struct TOpen
    {
        QString Name;
        int Mark;
    };
    std::vector<TOpen> open;
    int last = -1;
    int inside = -1;
    bool stop = false;
    ReadTags(html, [&](const TTag& tag) {
        if (stop || tag.Start >= caret) {
            stop = true;
            return;
        }
        if (tag.End) {
            // Closes the nearest open element of that name and all inside it;
            // an end tag nothing opened is ignored, as a browser does.
            for (auto it = open.rbegin(); it != open.rend(); ++it)
                if (it->Name == tag.Name) {
                    open.erase(std::next(it).base(), open.end());
                    break;
                }
            return;
        }
        last = tag.Start;
        if (caret < tag.Close) {
            // A caret inside the start tag itself belongs to that element.
            inside = tag.Start;
            stop = true;
        } else if (!IsVoid(tag.Name) && !tag.SelfClosed) {
            open.push_back({tag.Name, tag.Start});
        }
    });
    if (inside >= 0)
        return inside;
    if (!open.empty())
        return open.back().Mark;
    return last;
}

int CaretFor(const QString& html, int mark)
{
    if (mark < 0)
        return 0;
    if (mark >= html.size())
        return html.size();
    int caret = mark;
    ReadTags(html, [&](const TTag& tag) {
        if (tag.Start == mark && !tag.End)
            caret = tag.Close;
    });
    return caret;
}

} // namespace TSourceMarks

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
bool IsVoid(QStringView name)
{
    static const char* const names[] = {"area", "base", "br",   "col",   "embed",  "hr",    "img",
                                        "input", "link", "meta", "param", "source", "track", "wbr"};
    for (const char* n : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Elements whose content is not HTML: it runs to their end tag.
bool IsRawText(QStringView name)
{
    for (const char* n : {"script", "style", "textarea", "title"})
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool SameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct TTag
{
    bool End = false;
    bool Comment = false; // a comment: only Start and Close count
    int Start = 0;   // the "<"
    int NameEnd = 0; // just past the name
    int Close = 0;   // just past the ">", or the text's end when it never comes
    QStringView Name; // as written, a view into the text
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
        if (QStringView(html).mid(lt, 4) == QLatin1String("<!--")) {
            const int end = html.indexOf(QLatin1String("-->"), lt + 4);
            i = end < 0 ? n : end + 3;
            TTag comment;
            comment.Comment = true;
            comment.Start = lt;
            comment.Close = i;
            onTag(comment);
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
        tag.Name = QStringView(html).mid(nameStart, p - nameStart);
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
            const int end = html.indexOf(QLatin1String("</") + tag.Name.toString(), i, Qt::CaseInsensitive);
            i = end < 0 ? n : end;
        }
    }
}

} // namespace

namespace TSourceMarks {

QString Mark(const QString& html)
{
    return Mark(html, 0, html.size());
}

QString Mark(const QString& html, int begin, int end)
{
    QString out;
    out.reserve((end - begin) + (end - begin) / 8);
    int copied = begin;
    ReadTags(html, [&](const TTag& tag) {
        if (tag.End || tag.Comment || tag.Start < begin || tag.Start >= end)
            return;
        out += QStringView(html).mid(copied, tag.NameEnd - copied);
        out += QLatin1Char(' ') + Attribute() + QStringLiteral("=\"") + QString::number(tag.Start) +
               QLatin1Char('"');
        copied = tag.NameEnd;
    });
    out += QStringView(html).mid(copied, end - copied);
    return out;
}

std::vector<int> Blocks(const QString& html)
{
    std::vector<int> starts;
    std::vector<QStringView> open;
    int topEnd = 0; // where the last top-level piece ended
    ReadTags(html, [&](const TTag& tag) {
        if (!open.empty()) {
            if (tag.Comment)
                return;
            if (tag.End) {
                for (auto it = open.rbegin(); it != open.rend(); ++it)
                    if (SameName(*it, tag.Name)) {
                        open.erase(std::next(it).base(), open.end());
                        break;
                    }
                if (open.empty())
                    topEnd = tag.Close;
            } else if (!IsVoid(tag.Name) && !tag.SelfClosed) {
                open.push_back(tag.Name);
            }
            return;
        }
        if (tag.End)
            return; // a stray end tag: the browser drops it, the text around stays one
        if (tag.Start > topEnd)
            starts.push_back(topEnd); // the text before it
        starts.push_back(tag.Start);
        if (!tag.Comment && !IsVoid(tag.Name) && !tag.SelfClosed)
            open.push_back(tag.Name);
        topEnd = tag.Close;
    });
    if (open.empty() && topEnd < html.size())
        starts.push_back(topEnd);
    if (starts.empty() && !html.isEmpty())
        starts.push_back(0);
    return starts;
}

int ElementAround(const QString& html, int caret)
{
    struct TOpen
    {
        QStringView Name;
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
        if (tag.Comment)
            return;
        if (tag.End) {
            // Closes the nearest open element of that name and all inside it;
            // an end tag nothing opened is ignored, as a browser does.
            for (auto it = open.rbegin(); it != open.rend(); ++it)
                if (SameName(it->Name, tag.Name)) {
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
        if (tag.Start == mark && !tag.End && !tag.Comment)
            caret = tag.Close;
    });
    return caret;
}

} // namespace TSourceMarks

/*
 * Parses the compiled code-and-text table into a hash for lookups and a list of every code in
 * order. Compiled() parses the embedded bytes once and returns the same catalogue on every later
 * call.
 */
#include "TMessageCatalogue.h"

#include <cstddef>

// Written by EmbedCatalogue.cmake from catalogue.tsv.
extern const unsigned char kCatalogueData[];
extern const std::size_t kCatalogueSize;

const TMessageCatalogue& TMessageCatalogue::Compiled()
{
    // A function-local static, so the parse runs on the first call only; fromRawData wraps the
    // embedded bytes without copying them.
    static const TMessageCatalogue catalogue = Parse(QByteArray::fromRawData(
        reinterpret_cast<const char*>(kCatalogueData), static_cast<qsizetype>(kCatalogueSize)));
    return catalogue;
}

TMessageCatalogue TMessageCatalogue::Parse(const QByteArray& table)
{
    TMessageCatalogue catalogue;
    qsizetype start = 0;
    while (start < table.size()) {
        qsizetype end = table.indexOf('\n', start);
        if (end < 0)
            end = table.size();
        QByteArray line = table.mid(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        // Only the first TAB splits the line: any further TABs belong to the text.
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0)
            continue;
        const QString code = QString::fromUtf8(line.left(tab));
        catalogue.m_codes.append(code);
        // The first line of a code wins, so a repeat cannot silently change a text.
        if (!catalogue.m_texts.contains(code))
            catalogue.m_texts.insert(code, QString::fromUtf8(line.mid(tab + 1)));
    }
    return catalogue;
}

QString TMessageCatalogue::Text(const QString& code) const
{
    return m_texts.value(code);
}

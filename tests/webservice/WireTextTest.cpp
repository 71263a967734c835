#include "TWireText.h"

#include <gtest/gtest.h>

namespace {
struct TWireCase
{
    const char16_t* Text;
    std::string Wire;
};
} // namespace

TEST(WireText, ConvertsToWindows1252AndBack)
{
    const TWireCase cases[] = {
        {u"plain ascii", "plain ascii"},
        {u"caf\u00e9", "caf\xe9"},
        {u"\u20ac 5", "\x80 5"}, // euro sign is one byte
        {u"\u201cquoted\u201d", "\x93quoted\x94"},
        {u"\u4e2d", "&#x4E2D;"},          // CJK travels as a reference
        {u"a\U0001F600b", "a&#x1F600;b"}, // beyond the basic plane
        {u"\u0080", "&#x80;"},            // a C1 control 1252 has no byte for
        {u"\u0081\u008d\u008f\u0090\u009d", "\x81\x8d\x8f\x90\x9d"},
        {u"", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        EXPECT_EQ(ToWire(text), c.Wire) << text.toStdString();
        EXPECT_EQ(FromWire(c.Wire), text) << c.Wire;
    }
}

TEST(WireText, EveryByteReadsBackToTheSameByte)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(ToWire(FromWire(all)), all);
}

TEST(WireText, ReferencesTheUserTypedStayAsTheyStand)
{
    // Only references to characters outside the code page are ours to undo;
    // an escaped "<" in HTML must not turn into markup.
    for (const char* kept :
         {"&#x3C;script&#x3E;", "&#60;", "&#x41;", "&amp;", "&#x;", "&#x4E2D", "&#x110000;"})
        EXPECT_EQ(FromWire(kept), QString::fromLatin1(kept)) << kept;
    EXPECT_EQ(FromWire("&#x4e2d;&#X4E2D;"), QString::fromUtf16(u"\u4e2d\u4e2d"));
}

TEST(WireText, ALoneSurrogateSurvivesTheTrip)
{
    const QString lone(QChar(0xD800));
    EXPECT_EQ(FromWire(ToWire(lone)), lone);
}

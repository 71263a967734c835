// The name rules of website files, folders and URL segments, and the
// allowed image extensions.

#include "TLegalImageFileExts.h"
#include "TNameRules.h"

#include <gtest/gtest.h>

namespace {
// Converts UTF-8 literals so that cases such as "Ünïcode" reach the rules as those characters.
QString S(const char* text)
{
    return QString::fromUtf8(text);
}
} // namespace

// The Legal rules turn each blank into a hyphen and keep every hyphen ("a - b" becomes "a---b").
// The Clean rules collapse each run to one hyphen. The Dir and Url rules also drop dots and
// underscores. Non-ASCII letters, tabs, CR and LF are dropped, not replaced, and hyphens at either
// end stay.
TEST(NameRules, Table)
{
    struct Case
    {
        const char* In;
        const char* LegalFile;
        const char* LegalDir;
        const char* CleanFile;
        const char* CleanUrl;
    };
    const Case cases[] = {
        {"Hello  World!", "hello--world", "hello--world", "hello-world", "hello-world"},
        {"a - b", "a---b", "a---b", "a-b", "a-b"},
        {"Ünïcode Test", "ncode-test", "ncode-test", "ncode-test", "ncode-test"},
        {"My_File.Final.JPG", "my_file.final.jpg", "myfilefinaljpg", "my_file.final.jpg", "myfilefinaljpg"},
        {"My Photo.JPG", "my-photo.jpg", "my-photojpg", "my-photo.jpg", "my-photojpg"},
        {"ÄÖÜ!?*", "", "", "", ""},
        {"", "", "", "", ""},
        {"tab\there\r\n", "tabhere", "tabhere", "tabhere", "tabhere"},
        {"--x--", "--x--", "--x--", "-x-", "-x-"},
        {"ＡＢ ok", "-ok", "-ok", "-ok", "-ok"}, // only the ASCII capitals are lowered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.In);
        EXPECT_EQ(LegalFileName(S(c.In)), S(c.LegalFile));
        EXPECT_EQ(LegalDirName(S(c.In)), S(c.LegalDir));
        EXPECT_EQ(CleanFileName(S(c.In)), S(c.CleanFile));
        EXPECT_EQ(CleanUrlName(S(c.In)), S(c.CleanUrl));
    }
}

// KeepChars keeps only the characters of its first argument, in order: keeping "ab" from "abcba"
// gives "abba", and an empty set keeps nothing.
TEST(NameRules, KeepCharsAndCollapseHyphens)
{
    EXPECT_EQ(KeepChars(QStringLiteral("ab"), QStringLiteral("abcba")), QStringLiteral("abba"));
    EXPECT_EQ(KeepChars(QString(), QStringLiteral("abc")), QString());
    EXPECT_EQ(CollapseHyphens(QStringLiteral("a--b---c-d")), QStringLiteral("a-b-c-d"));
}

// Both messages share the same tail, and each quotes the name as it was given, without cleaning
// it.
TEST(NameRules, Messages)
{
    const QString tail =
        QStringLiteral("server should not contain any spaces, upper case letters, or any of the "
                       "following characters: \r`~!@#$%^&*()+=:;\"'?/\\,<>");
    EXPECT_EQ(
        IllegalFileNameMessage(QStringLiteral("My File")),
        QStringLiteral("\"My File\" is not a legal file name for storing on the Orvane Web Server. Files for "
                       "storing on the Orvane ") +
            tail);
    EXPECT_EQ(IllegalDirNameMessage(QStringLiteral("A/B")),
              QStringLiteral("\"A/B\" is not a legal directory name for storing on the Orvane Web Server. "
                             "Directories for storing on the Orvane ") +
                  tail);
}

// The extension starts at the last dot and includes it: "a.b.jpg" gives ".jpg", no dot gives an
// empty string and a trailing dot gives ".".
TEST(NameRules, FileExtension)
{
    EXPECT_EQ(FileExtension(QStringLiteral("a.b.jpg")), QStringLiteral(".jpg"));
    EXPECT_EQ(FileExtension(QStringLiteral("photo")), QString());
    EXPECT_EQ(FileExtension(QStringLiteral("photo.")), QStringLiteral("."));
}

// An empty result means the extension is allowed. The match is exact and case-sensitive, so
// ".JPG", ".jpeg", "jpg" without its dot and ".png.bak" are all refused.
TEST(LegalImageFileExts, CheckExtension)
{
    const TLegalImageFileExts exts;
    for (const char* allowed : {".jpg", ".gif", ".png", ".ico"})
        EXPECT_EQ(exts.CheckExtension(S(allowed)), QString()) << allowed;
    for (const char* refused : {".jpeg", ".JPG", "", ".", "jpg", ".png.bak"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(
            exts.CheckExtension(S(refused)),
            QStringLiteral("\"") + S(refused) +
                QStringLiteral("\" is not a valid file extension. Brisko Updating can accept only following "
                               "image file extensions: \r .jpg .gif .png .ico"));
    }
    // The mask lists the same four extensions in the same order, separated by semicolons.
    EXPECT_EQ(exts.FileMask(), QStringLiteral("*.jpg;*.gif;*.png;*.ico"));
}

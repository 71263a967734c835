// The user options in the store: defaults, the string form of every type,
// colour names and the scrambled passwords.

#include "TPasswordScramble.h"
#include "TTempSettings.h"
#include "TUserOptions.h"
#include "TVclColor.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {
// Temp supplies a temporary store file for the length of each test. Stored and Store read and
// write the raw strings under the UserOptions group, so tests can check the text form and plant
// values that TUserOptions must cope with.
class UserOptions : public ::testing::Test
{
protected:
    // The raw string value as the store holds it.
    QString Stored(const char* name) const
    {
        QSettings store(Temp.Path(), QSettings::IniFormat);
        return store.value(QStringLiteral("UserOptions/") + QLatin1String(name)).toString();
    }
    void Store(const char* name, const QString& value)
    {
        QSettings store(Temp.Path(), QSettings::IniFormat);
        store.setValue(QStringLiteral("UserOptions/") + QLatin1String(name), value);
    }
    TUserOptions Loaded() const
    {
        // Each call loads into a new object, so the result shows only what the store holds now.
        TUserOptions options;
        options.Load();
        return options;
    }

    TTempSettings Temp;
};
} // namespace

TEST_F(UserOptions, FreshStoreGivesTheDefaults)
{
    TUserOptions options;
    // Setting a value before Load shows that Load falls back to defaults for keys the store lacks,
    // rather than keeping old values.
    options.LoginName = QStringLiteral("left over"); // Load must not keep old values
    options.Load();
    EXPECT_EQ(options.LoginName, QString());
    EXPECT_EQ(options.LoginPassword, QString());
    EXPECT_FALSE(options.AutoLogin);
    EXPECT_EQ(options.DefaultSiteId, 0);
    EXPECT_EQ(options.DefaultPageId, 0);
    EXPECT_EQ(options.HtmlEditFontName, QStringLiteral("Lucida Console"));
    EXPECT_EQ(options.HtmlEditFontSize, 8);
    EXPECT_EQ(options.HtmlEditTabSize, 2);
    // Both editors default to a white background, but word wrap differs: on for HTML, off for CSS.
    EXPECT_EQ(options.HtmlEditBkgColor, QColor(Qt::white));
    EXPECT_TRUE(options.HtmlEditWordWrap);
    EXPECT_EQ(options.CssEditFontName, QStringLiteral("Lucida Console"));
    EXPECT_EQ(options.CssEditFontSize, 8);
    EXPECT_EQ(options.CssEditTabSize, 2);
    EXPECT_EQ(options.CssEditBkgColor, QColor(Qt::white));
    EXPECT_FALSE(options.CssEditWordWrap);
    EXPECT_EQ(options.PreviewBrowserIndex, 0);
    EXPECT_FALSE(options.PublishNewPages);
    EXPECT_FALSE(options.ProxyUseProxy);
    EXPECT_EQ(options.ProxyPort, 0);
    EXPECT_EQ(options.ProxyPassword, QString());
}

TEST_F(UserOptions, SaveWritesEveryValueAsTextAndLoadReadsItBack)
{
    TUserOptions options;
    options.LoginName = QStringLiteral("anna");
    options.AutoLogin = true;
    options.DefaultSiteId = 42;
    options.DefaultPageId = -7;
    options.DfltImageFileDir = QStringLiteral("/home/anna/Pictures");
    options.HtmlEditFontSizeUnits = 1;
    options.HtmlEditFontSize = 11;
    options.HtmlEditBkgColor = QColor(0, 0, 255);
    options.HtmlEditWordWrap = false;
    options.CssEditBkgColor = QColor(0x12, 0x34, 0x56);
    options.CssEditWordWrap = true;
    options.PreviewBrowserIndex = 2;
    options.PublishNewPages = true;
    options.BackupEmail = QStringLiteral("anna@example.com");
    options.ProxyUseProxy = true;
    options.ProxyPort = 8080;
    options.ProxyServer = QStringLiteral("proxy.local");
    options.ProxyUserName = QStringLiteral("pu");
    options.Save();

    // Flags are stored as "1" or "0", and numbers as decimal text.
    EXPECT_EQ(Stored("AutoLogin"), QStringLiteral("1"));
    EXPECT_EQ(Stored("HtmlEditWordWrap"), QStringLiteral("0"));
    EXPECT_EQ(Stored("DefaultSiteId"), QStringLiteral("42"));
    // A colour that has a name is stored by that name: pure blue 0000FF becomes clBlue.
    EXPECT_EQ(Stored("HtmlEditBkgColor"), QStringLiteral("clBlue"));
    // A colour without a name is written as $00 followed by blue, green and red in hex. So 0x12,
    // 0x34, 0x56 becomes $00563412.
    EXPECT_EQ(Stored("CssEditBkgColor"), QStringLiteral("$00563412"));
    EXPECT_EQ(Stored("CssEditFontName"), QStringLiteral("Lucida Console")); // defaults are written too

    // Every field set above must come back unchanged, including the negative page id and the
    // BGR-stored colour.
    const TUserOptions back = Loaded();
    EXPECT_EQ(back.LoginName, options.LoginName);
    EXPECT_TRUE(back.AutoLogin);
    EXPECT_EQ(back.DefaultSiteId, 42);
    EXPECT_EQ(back.DefaultPageId, -7);
    EXPECT_EQ(back.DfltImageFileDir, options.DfltImageFileDir);
    EXPECT_EQ(back.HtmlEditFontSizeUnits, 1);
    EXPECT_EQ(back.HtmlEditFontSize, 11);
    EXPECT_EQ(back.HtmlEditBkgColor, options.HtmlEditBkgColor);
    EXPECT_FALSE(back.HtmlEditWordWrap);
    EXPECT_EQ(back.CssEditBkgColor, options.CssEditBkgColor);
    EXPECT_TRUE(back.CssEditWordWrap);
    EXPECT_EQ(back.PreviewBrowserIndex, 2);
    EXPECT_TRUE(back.PublishNewPages);
    EXPECT_EQ(back.BackupEmail, options.BackupEmail);
    EXPECT_TRUE(back.ProxyUseProxy);
    EXPECT_EQ(back.ProxyPort, 8080);
    EXPECT_EQ(back.ProxyServer, options.ProxyServer);
    EXPECT_EQ(back.ProxyUserName, options.ProxyUserName);
}

TEST_F(UserOptions, EachWebsitesTextsAndThePictureLimitComeBack)
{
    // A fresh store gives a picture width limit of 1600.
    EXPECT_EQ(Loaded().PictureWidthLimit, 1600);
    TUserOptions options;
    options.SpellLanguages = {{3, QStringLiteral("de_DE")}, {9, QStringLiteral("off")}};
    options.PictureFolders = {{3, QStringLiteral("images/photos")}, {4, QString()}};
    options.PictureWidthLimit = 0; // never
    options.Save();
    TUserOptions back = Loaded();
    EXPECT_EQ(back.SpellLanguages, options.SpellLanguages);
    // An empty picture folder is not kept, so website 4 is missing after loading while website 3
    // returns.
    EXPECT_EQ(back.PictureFolders, (QMap<int, QString>{{3, QStringLiteral("images/photos")}}));
    EXPECT_EQ(back.PictureWidthLimit, 0);
    // A website dropped from the map goes from the store; the others stay.
    back.PictureFolders.remove(3);
    back.SpellLanguages.remove(9);
    back.Save();
    // Saving after a removal deletes that website's key, so the old value cannot return on the
    // next load.
    EXPECT_TRUE(Loaded().PictureFolders.isEmpty());
    EXPECT_EQ(Loaded().SpellLanguages.value(3), QStringLiteral("de_DE"));
    EXPECT_FALSE(Loaded().SpellLanguages.contains(9));
    // A negative limit planted in the store is read as 0.
    Store("PictureWidthLimit", QStringLiteral("-5"));
    EXPECT_EQ(Loaded().PictureWidthLimit, 0);
}

TEST_F(UserOptions, UnreadableNumbersAndFlagsGiveTheDefault)
{
    struct Case
    {
        const char* Stored;
        int SiteId;
        bool WordWrap;  // HtmlEditWordWrap, default true
        bool AutoLogin; // default false
    };
    // Text that cannot be read as a whole number gives each default: 0 for the id, true for
    // HtmlEditWordWrap, false for AutoLogin. Surrounding spaces are accepted, so " 7 " reads as 7,
    // and -1 counts as a true flag.
    const Case cases[] = {
        {"abc", 0, true, false}, {"", 0, true, false},   {"12x", 0, true, false},
        {"0", 0, false, false},  {"1", 1, true, true},   {"5", 5, true, true}, // any non-zero number is true
        {"-1", -1, true, true},  {" 7 ", 7, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        // The same text goes to three keys, showing how one string reads as a number, a
        // default-true flag and a default-false flag.
        Store("DefaultSiteId", QLatin1String(c.Stored));
        Store("HtmlEditWordWrap", QLatin1String(c.Stored));
        Store("AutoLogin", QLatin1String(c.Stored));
        const TUserOptions options = Loaded();
        EXPECT_EQ(options.DefaultSiteId, c.SiteId);
        EXPECT_EQ(options.HtmlEditWordWrap, c.WordWrap);
        EXPECT_EQ(options.AutoLogin, c.AutoLogin);
    }
}

TEST(PasswordScramble, MatchesTheStoredFormOfEarlierVersions)
{
    // Worked out by hand from the key, multiplier and addend, so that
    // passwords saved by earlier versions still read back.
    struct Case
    {
        QString Plain;
        QList<char16_t> Stored;
    };
    // Each plain character maps to exactly one stored code unit, and an empty password stays
    // empty.
    const Case cases[] = {
        {QStringLiteral("abc"), {0x00C2, 0x0078, 0x0088}},
        {QStringLiteral("secret"), {0x00D0, 0x0001, 0x000B, 0x00FC, 0x00DA, 0x006B}},
        {QString::fromUtf8("Пароль"), {0x04BC, 0x04C7, 0x0418, 0x04DA, 0x0499, 0x0403}},
        {QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Plain.toStdString());
        QString expected;
        // The expected scrambled string is built from the listed code units.
        for (char16_t code : c.Stored)
            expected += QChar(code);
        EXPECT_EQ(ScramblePassword(c.Plain), expected);
        // Unscrambling the stored form must give back the plain text exactly.
        EXPECT_EQ(UnscramblePassword(expected), c.Plain);
    }
}

TEST_F(UserOptions, PasswordsSurviveTheStoreScrambled)
{
    // The password holds all 256 Latin-1 codes, NUL included.
    QString everyLatin1;
    for (int code = 0; code < 256; ++code)
        everyLatin1 += QChar(code);
    // The emoji is a surrogate pair, so scrambling works on UTF-16 units. A leading NUL checks
    // that nothing is cut short there.
    const QString passwords[] = {everyLatin1, QString::fromUtf8("Пароль-密码-🔑"), QStringLiteral("secret"),
                                 QString(QChar(0)) + QStringLiteral("x")};
    for (const QString& password : passwords) {
        SCOPED_TRACE(password.toStdString());
        TUserOptions options;
        options.LoginPassword = password;
        options.ProxyPassword = password + QStringLiteral("!");
        options.Save();

        const QString stored = Stored("LoginPassword");
        // Equal length means no unit was lost or added on the way through the store. Inequality
        // means the plain text was not stored.
        EXPECT_EQ(stored.size(), password.size());
        EXPECT_NE(stored, password);
        // The proxy password is scrambled too, and is one unit longer because of the added "!".
        EXPECT_EQ(Stored("ProxyPassword").size(), password.size() + 1);

        const TUserOptions back = Loaded();
        EXPECT_EQ(back.LoginPassword, password);
        EXPECT_EQ(back.ProxyPassword, options.ProxyPassword);
    }
}

TEST(VclColor, NamesAndHexadecimalBothWays)
{
    struct Case
    {
        QColor Color;
        const char* Text;
    };
    // Each named colour must be written by its name and read back. Other colours use the $00BBGGRR
    // form, so $00000001 is red 1.
    const Case cases[] = {
        {QColor(255, 255, 255), "clWhite"},
        {QColor(0, 0, 0), "clBlack"},
        {QColor(255, 0, 0), "clRed"},
        {QColor(0, 0, 255), "clBlue"},
        {QColor(0, 255, 0), "clLime"},
        {QColor(0, 128, 0), "clGreen"},
        {QColor(0, 0, 128), "clNavy"},
        {QColor(128, 0, 0), "clMaroon"},
        {QColor(192, 192, 192), "clSilver"},
        {QColor(0, 255, 255), "clAqua"},
        {QColor(255, 255, 0), "clYellow"},
        {QColor(255, 0, 255), "clFuchsia"},
        {QColor(192, 220, 192), "clMoneyGreen"},
        {QColor(166, 202, 240), "clSkyBlue"},
        {QColor(255, 251, 240), "clCream"},
        {QColor(160, 160, 164), "clMedGray"},
        {QColor(0x12, 0x34, 0x56), "$00563412"},
        {QColor(1, 0, 0), "$00000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ColorToVclText(c.Color), QLatin1String(c.Text));
        // Magenta is a fallback that none of these texts may reach.
        EXPECT_EQ(VclTextToColor(QLatin1String(c.Text), Qt::magenta), c.Color);
    }
}

TEST(VclColor, ReadsOtherSpellingsAndFallsBackOnTheRest)
{
    struct Case
    {
        const char* Text;
        QColor Expected;
    };
    const QColor fallback(1, 2, 3);
    // Short hex is accepted ($0000ff is red 255), names ignore case, and a decimal number is read
    // in BGR order, so 255 is red. System colour names, a non-zero top byte, negative numbers,
    // empty text and names without the cl prefix give the fallback.
    const Case cases[] = {
        {"$00FF0000", QColor(0, 0, 255)}, // blue, in the BGR layout
        {"$0000ff", QColor(255, 0, 0)},
        {"clwhite", QColor(255, 255, 255)},
        {"255", QColor(255, 0, 0)}, // a decimal number, as the library also wrote
        {"clBtnFace", fallback},    // a system colour has no fixed value
        {"$FF00000F", fallback},
        {"-1", fallback},
        {"", fallback},
        {"white", fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(VclTextToColor(QLatin1String(c.Text), fallback), c.Expected);
    }
}

TEST_F(UserOptions, ColourTheStoreCannotReadKeepsTheDefault)
{
    // clBtnFace cannot be read, so the HTML colour keeps its white default. clCream can be read,
    // so the CSS colour becomes cream.
    Store("HtmlEditBkgColor", QStringLiteral("clBtnFace"));
    Store("CssEditBkgColor", QStringLiteral("clCream"));
    const TUserOptions options = Loaded();
    EXPECT_EQ(options.HtmlEditBkgColor, QColor(255, 255, 255));
    EXPECT_EQ(options.CssEditBkgColor, QColor(255, 251, 240));
}

/*
 * Reads and writes the user options in the user store under the UserOptions group, with one shared
 * list of keys for both directions. Every value is stored as a string: integers, flags and colours
 * are converted on the way, and passwords are scrambled. The per-website spell languages and
 * picture folders go into their own subgroups, keyed by host id.
 */
#include "TUserOptions.h"

#include "TPasswordScramble.h"
#include "TRegistryStore.h"
#include "TVclColor.h"

#include <QSettings>

namespace {
// Every value is a string value in the store, whatever its field type.
class TOptionsReader
{
public:
    explicit TOptionsReader(QSettings& store) : Store(store) {}

    void Text(const char* name, QString& field) const
    {
        // A missing or non-text value leaves the field, and so its default, unchanged.
        const QVariant value = Store.value(QLatin1String(name));
        if (value.isValid() && value.canConvert<QString>())
            field = value.toString();
    }
    void Integer(const char* name, int& field) const
    {
        QString text;
        if (!Read(name, text))
            return;
        bool ok = false;
        // Blanks around the number are ignored; text that is not an integer leaves the field as it
        // was.
        const int value = text.trimmed().toInt(&ok);
        if (ok)
            field = value;
    }
    void Flag(const char* name, bool& field) const
    {
        // The current value serves as the default, and any nonzero number reads as true: "2" gives
        // true, "0" gives false.
        int value = field ? 1 : 0;
        Integer(name, value);
        field = value != 0;
    }
    void Colour(const char* name, QColor& field) const
    {
        QString text;
        if (Read(name, text))
            field = VclTextToColor(text, field);
    }
    void Password(const char* name, QString& field) const
    {
        // The current password is scrambled to serve as the default, so when the key is missing,
        // unscrambling returns the password unchanged.
        QString stored = ScramblePassword(field);
        Text(name, stored);
        field = UnscramblePassword(stored);
    }

private:
    bool Read(const char* name, QString& text) const
    {
        const QVariant value = Store.value(QLatin1String(name));
        if (!value.isValid() || !value.canConvert<QString>())
            return false;
        text = value.toString();
        return true;
    }

    QSettings& Store;
};

class TOptionsWriter
{
public:
    explicit TOptionsWriter(QSettings& store) : Store(store) {}

    // Every write goes through Text, so each value is a string in the store, which is what the
    // reader expects.
    void Text(const char* name, const QString& value) { Store.setValue(QLatin1String(name), value); }
    void Integer(const char* name, int value) { Text(name, QString::number(value)); }
    void Flag(const char* name, bool value) { Text(name, value ? QStringLiteral("1") : QStringLiteral("0")); }
    void Colour(const char* name, const QColor& value) { Text(name, ColorToVclText(value)); }
    void Password(const char* name, const QString& value) { Text(name, ScramblePassword(value)); }

private:
    QSettings& Store;
};

const QString Section = QStringLiteral("UserOptions");
const QString SpellSection = QStringLiteral("SpellLanguages");
const QString PictureFolderSection = QStringLiteral("PictureFolders");

// A text for each website by its host id, in a group of its own.
void ReadSiteTexts(QSettings& store, const QString& section, QMap<int, QString>& texts)
{
    store.beginGroup(section);
    // Keys that do not read as integers are skipped.
    for (const QString& key : store.childKeys()) {
        bool ok = false;
        const int hostId = key.toInt(&ok);
        if (ok)
            texts[hostId] = store.value(key).toString();
    }
    store.endGroup();
}

void WriteSiteTexts(QSettings& store, const QString& section, const QMap<int, QString>& texts)
{
    // The whole group is cleared first, so websites removed from the map, or left with an empty
    // text, vanish from the store.
    store.remove(section);
    store.beginGroup(section);
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        if (!it.value().isEmpty())
            store.setValue(QString::number(it.key()), it.value());
    store.endGroup();
}

// One list of the values for both directions, in the order of the store;
// the passwords come last.
template <typename TAccess, typename TOptions> void Transfer(TAccess& io, TOptions& o)
{
    io.Text("LoginName", o.LoginName);
    io.Flag("AutoLogin", o.AutoLogin);
    io.Integer("DefaultSiteId", o.DefaultSiteId);
    io.Integer("DefaultPageId", o.DefaultPageId);
    io.Text("DfltImageFileDir", o.DfltImageFileDir);
    io.Text("DfltResFileDir", o.DfltResFileDir);
    io.Integer("HtmlEditFontSizeUnits", o.HtmlEditFontSizeUnits);
    io.Text("HtmlEditFontName", o.HtmlEditFontName);
    io.Integer("HtmlEditFontSize", o.HtmlEditFontSize);
    io.Integer("HtmlEditTabSize", o.HtmlEditTabSize);
    io.Colour("HtmlEditBkgColor", o.HtmlEditBkgColor);
    io.Flag("HtmlEditWordWrap", o.HtmlEditWordWrap);
    io.Integer("CssEditFontSizeUnits", o.CssEditFontSizeUnits);
    io.Text("CssEditFontName", o.CssEditFontName);
    io.Integer("CssEditFontSize", o.CssEditFontSize);
    io.Integer("CssEditTabSize", o.CssEditTabSize);
    io.Colour("CssEditBkgColor", o.CssEditBkgColor);
    io.Flag("CssEditWordWrap", o.CssEditWordWrap);
    io.Integer("PreviewBrowserIndex", o.PreviewBrowserIndex);
    io.Flag("PublishNewPages", o.PublishNewPages);
    io.Text("BackupEmail", o.BackupEmail);
    io.Flag("ProxyUseProxy", o.ProxyUseProxy);
    io.Integer("ProxyPort", o.ProxyPort);
    io.Text("ProxyServer", o.ProxyServer);
    io.Text("ProxyUserName", o.ProxyUserName);
    io.Flag("LivePreviewOn", o.LivePreviewOn);
    io.Integer("LivePreviewShare", o.LivePreviewShare);
    io.Integer("PictureWidthLimit", o.PictureWidthLimit);
    io.Password("LoginPassword", o.LoginPassword);
    io.Password("ProxyPassword", o.ProxyPassword);
}
} // namespace

void TUserOptions::Load()
{
    *this = TUserOptions();
    const auto store = OpenUserStore();
    store->beginGroup(Section);
    // A const reader makes Transfer fill this object; in Save, the const object and the writer
    // make Transfer copy the fields out instead.
    const TOptionsReader reader(*store);
    Transfer(reader, *this);
    // The site groups are opened while UserOptions is still the current group, so they sit under
    // it, just where Save writes them.
    ReadSiteTexts(*store, SpellSection, SpellLanguages);
    ReadSiteTexts(*store, PictureFolderSection, PictureFolders);
    // A negative limit read from the store becomes 0.
    if (PictureWidthLimit < 0)
        PictureWidthLimit = 0;
}

void TUserOptions::Save() const
{
    const auto store = OpenUserStore();
    store->beginGroup(Section);
    TOptionsWriter writer(*store);
    Transfer(writer, *this);
    WriteSiteTexts(*store, SpellSection, SpellLanguages);
    WriteSiteTexts(*store, PictureFolderSection, PictureFolders);
    store->endGroup();
    // sync() writes the changes to permanent storage now instead of at some later time.
    store->sync();
}

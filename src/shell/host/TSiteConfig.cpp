/*
 * Builds the open website's configuration from the rows of "getSiteConfig". Read resets
 * everything, then hands each row to ApplyRow, which uses the row's kind ("dat_desc") to set
 * module or plugin flags or to add page classes, style macros, plugin hooks or the icon. Load
 * either calls the service at once or adds the call to a TCallGroup and reads the reply when the
 * group runs. PluginOfClass and ClassNames then answer from the page classes gathered this way.
 */
#include "TSiteConfig.h"

#include "TCallGroup.h"
#include "TfrmDataWebRqst.h"

#include <QStringList>

#include <stdexcept>

void TSiteConfig::Reset()
{
    Passwording = Analytics = false;
    Articles = ProductDb = ShoppingCart = ProductSearch = SiteSearch = Backups = Backups2 = false;
    // The three built-in classes come first, with plugin 0, so every opening starts from them and
    // plugin rows only append.
    PageClasses = {{QStringLiteral("Page"), 0}, {QStringLiteral("Link"), 0}, {QStringLiteral("Form"), 0}};
    PluginHooks.clear();
    StyleMacros.clear();
    Favicon.clear();
}

namespace {
// An empty text counts as 0, which matches no plugin or module case, so such a row changes
// nothing. Any other text must be a whole base-10 number, or the load stops with an error.
int NumberOf(const QString& text, const QString& kind)
{
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    if (!ok)
        throw std::runtime_error("The website configuration holds a \"" + kind.toStdString() +
                                 "\" row whose number '" + text.toStdString() +
                                 "' is not a valid integer value");
    return n;
}
} // namespace

void TSiteConfig::ApplyRow(const QString& kind, const QByteArray& dat1, const QString (&dat)[7])
{
    // dat[0] is "dat1" as text, dat[6] is "dat7".
    if (kind == QLatin1String("favicon")) {
        // The raw bytes of "dat1" are used, not its text, cut to the first kMaxFaviconBytes bytes.
        Favicon = dat1.left(kMaxFaviconBytes);
    } else if (kind == QLatin1String("plugins")) {
        const int plugin = NumberOf(dat[0], kind);
        switch (plugin) {
        case 1:
            Articles = true;
            break;
        case 2:
            ProductDb = true;
            break;
        case 4:
            ShoppingCart = true;
            break;
        case 5:
            ProductSearch = true;
            break;
        case 6:
            SiteSearch = true;
            break;
        case 8:
            Backups = true;
            break;
        case 9:
            Backups2 = true;
            // The flags depend on row order: a plugin 8 row after this one sets Backups again.
            Backups = false;
            break;
        default:
            break;
        }
        // Plugins 3 and 7 set no flag but still add page classes. For example, a plugin 1 row with
        // dat3 "News" and dat5 "Blog" appends ("News", 1) and ("Blog", 1), skipping empty columns.
        if (plugin == 1 || plugin == 2 || plugin == 3 || plugin == 4 || plugin == 7)
            for (int i = 2; i <= 6; ++i)
                if (!dat[i].isEmpty())
                    PageClasses.append({dat[i], plugin});
    } else if (kind == QLatin1String("modules")) {
        // The module number is read from "dat2", unlike the plugin number, which comes from
        // "dat1".
        const int module = NumberOf(dat[1], kind);
        if (module == 1)
            Passwording = true;
        else if (module == 2)
            Analytics = true;
    } else if (kind == QLatin1String("stylemacros")) {
        // Only the text "1" in "dat4" marks a macro as multi-line.
        StyleMacros.append({dat[0], dat[1], dat[2], dat[3] == QLatin1String("1")});
    } else if (kind == QLatin1String("pluginhooks")) {
        PluginHooks.append({dat[0], dat[1]});
    }
}

void TSiteConfig::Load(int hostId)
{
    TfrmDataWebRqst rq(hostId);
    rq.Execute(QStringLiteral("getSiteConfig"));
    Read(rq.Results());
}

void TSiteConfig::Load(TCallGroup& group, int hostId)
{
    group.Add(hostId, QStringLiteral("getSiteConfig"), [this](TfrmDataWebRqst& rq) { Read(rq.Results()); });
}

void TSiteConfig::Read(TRemoteDataSet& rows)
{
    // Clearing first drops everything left from a previously opened website, so the result
    // reflects only this reply.
    Reset();
    for (TRemoteDataSet& r = rows; !r.Eof(); r.Next()) {
        QString dat[7];
        for (int i = 0; i < 7; ++i)
            dat[i] = r.AsString(QStringLiteral("dat%1").arg(i + 1));
        ApplyRow(r.AsString(QStringLiteral("dat_desc")), r.AsBytes(QStringLiteral("dat1")), dat);
    }
}

// The first class whose name matches exactly (letter case counts) wins.
int TSiteConfig::PluginOfClass(const QString& className) const
{
    for (const auto& c : PageClasses)
        if (c.Name == className)
            return c.Plugin;
    return 0;
}

QStringList TSiteConfig::ClassNames() const
{
    QStringList names;
    for (const auto& c : PageClasses)
        names << c.Name;
    return names;
}

#pragma once
// The configuration of the open website: its modules and plugins, the page
// classes its pages may have, its plugin hooks, style macros and icon.
// Rebuilt from "getSiteConfig" at every opening.

#include <QByteArray>
#include <QList>
#include <QString>

class TCallGroup;
class TRemoteDataSet;

struct TPageClass
{
    QString Name;
    int Plugin = 0; // 0 for the built-in classes
    bool operator==(const TPageClass& o) const { return Name == o.Name && Plugin == o.Plugin; }
};

struct TPluginHook
{
    QString Name;
    QString Kind; // e.g. "L" for on-load include files
};

// One "stylemacros" row: name, opening text, closing text, multi-line flag.
struct TStyleMacroRow
{
    QString MacroName;
    QString OpenText;
    QString CloseText;
    bool MultiLine = false;
};

class TSiteConfig
{
public:
    // Module flags.
    bool Passwording = false;
    bool Analytics = false;
    // Plugin flags.
    bool Articles = false;
    bool ProductDb = false;
    bool ShoppingCart = false;
    bool ProductSearch = false;
    bool SiteSearch = false; // plugin 6
    bool Backups = false;
    bool Backups2 = false;

    QList<TPageClass> PageClasses;
    QList<TPluginHook> PluginHooks;
    QList<TStyleMacroRow> StyleMacros;
    QByteArray Favicon; // the icon file's bytes, empty when the website has none

    TSiteConfig() { Reset(); }
    void Reset();
    // One configuration row, in reply order. A plugin or module number that
    // is not a decimal number raises an error naming the row.
    void ApplyRow(const QString& kind, const QByteArray& dat1, const QString (&dat)[7]);
    // Calls "getSiteConfig" for the website and applies every row.
    void Load(int hostId);
    // The same as a call of group, applied once it ran; the configuration
    // must live until then.
    void Load(TCallGroup& group, int hostId);

    // The plugin number of a page class; 0 for the built-in ones and unknown
    // classes.
    int PluginOfClass(const QString& className) const;
    QStringList ClassNames() const;

private:
    void Read(TRemoteDataSet& rows);
};

// At most this many bytes of a website's icon are used.
constexpr int kMaxFaviconBytes = 100000;

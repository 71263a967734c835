#pragma once
// The per-user, per-computer settings of the client, kept in the user store
// under "UserOptions". A plain value holder: create one, Load, read or change
// fields, Save if something changed. Nothing caches them between uses.

#include <QColor>
#include <QMap>
#include <QString>

class TUserOptions
{
public:
    QString LoginName;
    QString LoginPassword; // stored scrambled
    bool AutoLogin = false;
    int DefaultSiteId = 0;
    int DefaultPageId = 0;
    QString DfltImageFileDir;
    QString DfltResFileDir;
    int HtmlEditFontSizeUnits = 0;
    QString HtmlEditFontName = QStringLiteral("Lucida Console");
    int HtmlEditFontSize = 8;
    int HtmlEditTabSize = 2;
    QColor HtmlEditBkgColor = QColor(255, 255, 255);
    bool HtmlEditWordWrap = true;
    int CssEditFontSizeUnits = 0;
    QString CssEditFontName = QStringLiteral("Lucida Console");
    int CssEditFontSize = 8;
    int CssEditTabSize = 2;
    QColor CssEditBkgColor = QColor(255, 255, 255);
    bool CssEditWordWrap = false; // unlike the HTML editor, style sheets do not wrap by default
    int PreviewBrowserIndex = 0;  // 0: built-in preview window; else the default web browser
    bool PublishNewPages = false;
    QString BackupEmail;
    bool ProxyUseProxy = false;
    int ProxyPort = 0;
    QString ProxyServer;
    QString ProxyUserName;
    QString ProxyPassword; // stored scrambled
    bool LivePreviewOn = false;
    int LivePreviewShare = 500; // the editor's share of the width beside the live preview, in thousandths
    // The spelling dictionary of each website by its host id: empty for the
    // default, "off", or a dictionary's language such as en_US.
    QMap<int, QString> SpellLanguages;
    // Pictures dropped or pasted into an editor wider than this many pixels
    // are offered a smaller copy; 0: never.
    int PictureWidthLimit = 1600;
    // The folder each website's pictures went to last, by host id.
    QMap<int, QString> PictureFolders;

    // Reads every value; a missing or unreadable one gives the default above.
    void Load();
    // Writes every value, always all of them.
    void Save() const;
};

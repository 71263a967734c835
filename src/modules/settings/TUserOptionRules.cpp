/*
 * Converts typed sizes to numbers and checks the user options in the order the dialog reports
 * them. It also picks a default for style-sheet sizes that cannot be used.
 */
#include "TUserOptionRules.h"

#include "TUserOptions.h"

int SizeFromText(const QString& text)
{
    QString kept;
    for (const QChar c : text)
        if (c.isDigit() || c == QLatin1Char('.'))
            kept += c;
    bool ok = false;
    const int size = kept.toInt(&ok);
    return ok && size >= 0 ? size : 0;
}

std::optional<TUserOptionFailure> CheckUserOptions(const TUserOptions& o, const QString& proxyPassword,
                                                   const QString& proxyPasswordConfirm)
{
    if (o.HtmlEditFontSize <= 5)
        return TUserOptionFailure{QStringLiteral("000115a"), TUserOptionField::HtmlFontSize};
    if (o.HtmlEditFontSize >= 15)
        return TUserOptionFailure{QStringLiteral("000116a"), TUserOptionField::HtmlFontSize};
    if (o.HtmlEditTabSize <= 1)
        return TUserOptionFailure{QStringLiteral("000117a"), TUserOptionField::HtmlTabSize};
    if (o.HtmlEditTabSize >= 9)
        return TUserOptionFailure{QStringLiteral("000118a"), TUserOptionField::HtmlTabSize};
    if (o.ProxyUseProxy && (o.ProxyPort < 1 || o.ProxyPort > 65535))
        return TUserOptionFailure{QStringLiteral("000696a"), TUserOptionField::ProxyPort};
    if (o.ProxyUseProxy && proxyPassword != proxyPasswordConfirm)
        return TUserOptionFailure{QStringLiteral("000687a"), TUserOptionField::ProxyPassword};
    return std::nullopt;
}

int UsableCssFontSize(int stored)
{
    // A default-built TUserOptions supplies the fallback, so it follows that class's own default.
    return stored > 0 ? stored : TUserOptions().CssEditFontSize;
}

int UsableCssTabSize(int stored)
{
    return stored > 0 ? stored : TUserOptions().CssEditTabSize;
}

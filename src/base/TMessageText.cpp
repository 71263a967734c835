/*
 * Thin wrappers over the compiled catalogue, plus the line-end conversion for labels and the
 * dotted version text.
 */
#include "TMessageText.h"

#include "TMessageCatalogue.h"

QString MessageText(const QString& code)
{
    return TMessageCatalogue::Compiled().Text(code);
}

QString Msg(const char* code)
{
    return MessageText(QLatin1String(code));
}

QString WithLineBreaks(QString text)
{
    // CR LF is replaced first; replacing lone CRs first would turn each CR LF into two line feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString FormatProgramVersion(int major, int minor, int release, int build)
{
    return QString::asprintf("%d.%d.%d.%d", major, minor, release, build);
}

QString ProgramVersion()
{
    return FormatProgramVersion(BRISKO_VERSION_MAJOR, BRISKO_VERSION_MINOR, BRISKO_VERSION_PATCH,
                                BRISKO_VERSION_TWEAK);
}

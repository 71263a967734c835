/*
 * Answers "--help", "-h" and "--version" from the raw argv, before any application object exists,
 * by printing the text and telling main() to stop.
 */
#include "TProgramInfo.h"

#include "TMessageText.h"

#include <cstdio>

std::optional<QString> InfoRequest(const QStringList& args, const QString& program, const QString& usage)
{
    // Any extra argument cancels the request: "--help --version" is read as an ordinary command
    // line.
    if (args.size() != 1)
        return std::nullopt;
    if (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"))
        return usage;
    if (args[0] == QLatin1String("--version"))
        return program + QLatin1Char(' ') + ProgramVersion() + QLatin1Char('\n');
    return std::nullopt;
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

bool PrintInfoRequest(int argc, char** argv, const QString& program, const QString& usage)
{
    const std::optional<QString> text = InfoRequest(ArgumentsOf(argc, argv), program, usage);
    if (!text)
        return false;
    // Printed in the local encoding, with no line end added.
    std::fputs(text->toLocal8Bit().constData(), stdout);
    return true;
}

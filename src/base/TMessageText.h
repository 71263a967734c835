#pragma once
// The words of the programs' messages, without the boxes that show them:
// the catalogue's texts by code, the shapes of the questions, and the
// program version. Rules of every floor build their texts from these; the
// boxes and questions themselves are in the messages library.

#include <QString>

// The catalogue text of a seven-character code ("000027a"); the empty text for
// a code that is not in the catalogue (the comparison is exact).
QString MessageText(const QString& code);
// The same for a code written in the source ("000027a").
QString Msg(const char* code);

// Messages end their lines with carriage returns ("\r", "\r\n"), as the
// service's texts do; a label breaks lines only at line feeds.
QString WithLineBreaks(QString text);

struct TBrMsg
{
    QString Text;
};

struct TBrMsgYn
{
    QString Text;
    QString Yes; // first button
    QString No;  // second button
};

struct TBrMsgYnc
{
    QString Text;
    QString Yes;
    QString No;
    QString Cancel;
};

constexpr int MsgYes = 6;    // first button
constexpr int MsgNo = 7;     // second button
constexpr int MsgCancel = 2; // third button

// Longest text an error or information box shows.
constexpr int MaxBoxTextLength = 255;

// "major.minor.release.build" of the running program.
QString ProgramVersion();
// The same form for any four numbers.
QString FormatProgramVersion(int major, int minor, int release, int build);

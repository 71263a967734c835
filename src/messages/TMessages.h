#pragma once
// User messages: the catalogue of texts by code, and every message box and
// question of the programs. All of them go through one responder, so that
// tests can answer questions and read what was shown.

#include "TMessageText.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

// Error and information boxes: caption "Brisko Updating", an OK button. The
// text is cut to its first 255 characters.
void ShowError(const QString& text);
void ShowInfo(const QString& text);

// Two-button question in the Confirm look; true when the first button was
// pressed. The focused button is the second one when secondIsDefault is set.
bool AskYesNo(const TBrMsgYn& msg, bool secondIsDefault);
// Three-button question in the Confirm look; defaultButton 0, 1 or 2 selects
// the focused button. Returns MsgYes, MsgNo or MsgCancel.
int AskYesNoCancel(const TBrMsgYnc& msg, int defaultButton);
// Two-button question in the Alert look, second button focused; for a first
// button that does something that cannot be undone.
bool AlertYesNo(const TBrMsgYn& msg);
// AlertYesNo with a third button that is no answer: it runs show (which
// shows the user something to decide by), then the same question comes
// again. Without that button pressed it is AlertYesNo itself.
bool AlertYesNoOrShow(const TBrMsgYn& msg, const QString& showCaption, const std::function<void()>& show);

// The error box for a command that failed with an exception.
void ShowException(const std::exception& e);

// Runs a command from a slot or dialog: a failing call shows its error in
// the error box and the caller stays as the command left it (exceptions
// must not leave a slot).
inline void RunSafely(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        ShowException(e);
    }
}

// ---- the one route of every box and question ----

enum class TMsgKind { Error, Info, Confirm, Alert };

struct TMsgPrompt
{
    TMsgKind Kind = TMsgKind::Info;
    QString Text;          // as shown (already cut for boxes)
    QStringList Buttons;   // captions of a question's buttons; empty for boxes
    int DefaultButton = 0; // index into Buttons
};

class TMsgResponder
{
public:
    virtual ~TMsgResponder() = default;
    // Shows or answers one prompt. For a question returns MsgYes, MsgNo or
    // MsgCancel; for a box the result is ignored.
    virtual int Answer(const TMsgPrompt& prompt) = 0;
};

// Installs a responder for every later prompt and returns the one it
// replaces; nullptr puts back the real dialogs.
TMsgResponder* SetMsgResponder(TMsgResponder* responder);

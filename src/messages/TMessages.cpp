/*
 * Routes every box and question through Ask, which uses the installed responder or else a default
 * TDialogResponder. Boxes cut their text first. The question helpers fill in the button captions
 * and the default index, then turn the answer into their result.
 */
#include "TMessages.h"

#include "TDialogResponder.h"

namespace {

TMsgResponder* g_responder = nullptr;

int Ask(const TMsgPrompt& prompt)
{
    static TDialogResponder dialogs;
    // While a pointer set by SetMsgResponder is in place, it takes precedence over the dialogs.
    TMsgResponder* responder = g_responder ? g_responder : &dialogs;
    return responder->Answer(prompt);
}

void ShowBox(TMsgKind kind, const QString& text)
{
    TMsgPrompt prompt;
    prompt.Kind = kind;
    prompt.Text = text.left(MaxBoxTextLength);
    // Never leave half of a surrogate pair at the cut: the box would show a
    // broken character.
    if (text.size() > MaxBoxTextLength && prompt.Text.back().isHighSurrogate())
        prompt.Text.chop(1);
    Ask(prompt);
}

} // namespace

void ShowError(const QString& text)
{
    ShowBox(TMsgKind::Error, text);
}

void ShowInfo(const QString& text)
{
    ShowBox(TMsgKind::Info, text);
}

bool AskYesNo(const TBrMsgYn& msg, bool secondIsDefault)
{
    TMsgPrompt prompt;
    prompt.Kind = TMsgKind::Confirm;
    prompt.Text = msg.Text;
    prompt.Buttons = QStringList{msg.Yes, msg.No};
    prompt.DefaultButton = secondIsDefault ? 1 : 0;
    return Ask(prompt) == MsgYes;
}

int AskYesNoCancel(const TBrMsgYnc& msg, int defaultButton)
{
    TMsgPrompt prompt;
    prompt.Kind = TMsgKind::Confirm;
    prompt.Text = msg.Text;
    prompt.Buttons = QStringList{msg.Yes, msg.No, msg.Cancel};
    // An index outside 0..2, such as 5, focuses the first button.
    prompt.DefaultButton = (defaultButton >= 0 && defaultButton <= 2) ? defaultButton : 0;
    const int result = Ask(prompt);
    // Anything but the two answers that act is taken as the one that does nothing.
    return (result == MsgYes || result == MsgNo) ? result : MsgCancel;
}

bool AlertYesNo(const TBrMsgYn& msg)
{
    TMsgPrompt prompt;
    prompt.Kind = TMsgKind::Alert;
    prompt.Text = msg.Text;
    prompt.Buttons = QStringList{msg.Yes, msg.No};
    prompt.DefaultButton = 1;
    return Ask(prompt) == MsgYes;
}

bool AlertYesNoOrShow(const TBrMsgYn& msg, const QString& showCaption, const std::function<void()>& show)
{
    TMsgPrompt prompt;
    prompt.Kind = TMsgKind::Alert;
    prompt.Text = msg.Text;
    prompt.Buttons = QStringList{msg.Yes, msg.No, showCaption};
    prompt.DefaultButton = 1;
    for (;;) {
        const int answer = Ask(prompt);
        // MsgCancel, the third button's answer, runs show and repeats the question. Any other
        // answer ends the loop, returning true only for MsgYes.
        if (answer != MsgCancel)
            return answer == MsgYes;
        show();
    }
}

void ShowException(const std::exception& e)
{
    ShowError(QString::fromUtf8(e.what()));
}

TMsgResponder* SetMsgResponder(TMsgResponder* responder)
{
    TMsgResponder* previous = g_responder;
    g_responder = responder;
    // Returning the previous responder lets a caller put it back afterwards.
    return previous;
}

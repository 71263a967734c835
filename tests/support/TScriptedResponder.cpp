/*
 * Replaces the messages module's responder with one that answers from a queue and records each
 * prompt, and restores the previous responder when destroyed. Errors and information need no
 * answer. Other questions take the next queued answer, or, when the queue is empty, a fallback
 * that does nothing.
 */
#include "TScriptedResponder.h"

#include <gtest/gtest.h>

const char* MsgKindName(TMsgKind kind)
{
    switch (kind) {
    case TMsgKind::Error:
        return "error";
    case TMsgKind::Info:
        return "information";
    case TMsgKind::Confirm:
        return "confirm";
    case TMsgKind::Alert:
        return "alert";
    }
    return "?";
}

TScriptedResponder::TScriptedResponder() : m_previous(SetMsgResponder(this)) {}

TScriptedResponder::~TScriptedResponder()
{
    SetMsgResponder(m_previous);
    if (!m_answers.empty())
        ADD_FAILURE() << m_answers.size() << " queued answer(s) were not used by any question";
}

void TScriptedResponder::Answer(int answer)
{
    // An invalid answer is reported but still queued.
    EXPECT_TRUE(answer == MsgYes || answer == MsgNo || answer == MsgCancel)
        << "an answer is MsgYes, MsgNo or MsgCancel, not " << answer;
    m_answers.push_back(answer);
}

void TScriptedResponder::QueueAnswers(std::initializer_list<int> answers)
{
    for (int answer : answers)
        Answer(answer);
}

QStringList TScriptedResponder::Texts() const
{
    QStringList texts;
    for (const TMsgPrompt& prompt : m_prompts)
        texts.append(prompt.Text);
    return texts;
}

TMsgPrompt TScriptedResponder::Last() const
{
    if (m_prompts.empty()) {
        ADD_FAILURE() << "no message or question was shown";
        return TMsgPrompt();
    }
    return m_prompts.back();
}

int TScriptedResponder::Answer(const TMsgPrompt& prompt)
{
    m_prompts.push_back(prompt);
    // Messages that offer no choice return MsgYes and never consume a queued answer.
    if (prompt.Kind == TMsgKind::Error || prompt.Kind == TMsgKind::Info)
        return MsgYes;

    if (m_answers.empty()) {
        // The answer that does nothing: an alert's second button (its third,
        // where it has one, asks again), any other question's last.
        const int fallback = prompt.Kind == TMsgKind::Alert ? MsgNo : MsgCancel;
        if (m_lenient)
            return prompt.Buttons.size() < 3 && fallback == MsgCancel ? MsgNo : fallback;
        ADD_FAILURE() << "unexpected " << MsgKindName(prompt.Kind) << " question: \""
                      << prompt.Text.toStdString() << "\" (no answer queued; answering "
                      << (fallback == MsgNo ? "MsgNo" : "MsgCancel") << ")";
        return fallback;
    }
    const int answer = m_answers.front();
    m_answers.pop_front();
    // A MsgCancel queued for a question with no third button is reported but still returned.
    if (answer == MsgCancel && prompt.Buttons.size() < 3)
        ADD_FAILURE() << "MsgCancel queued for the two-button question \"" << prompt.Text.toStdString()
                      << "\"";
    return answer;
}

#pragma once
// Answers the questions of the messages module from a queue and records every
// prompt, so that a test states its answers up front and reads afterwards what
// was shown. Installed for its lifetime; the previous responder comes back
// when it goes.

#include "TMessages.h"

#include <QStringList>

#include <deque>
#include <initializer_list>
#include <vector>

class TScriptedResponder : public TMsgResponder
{
public:
    TScriptedResponder();
    // A queued answer that no question used is a test failure: the test
    // expected a question that never came.
    ~TScriptedResponder() override;
    TScriptedResponder(const TScriptedResponder&) = delete;
    TScriptedResponder& operator=(const TScriptedResponder&) = delete;

    // Answers for the next questions, in order: MsgYes, MsgNo or MsgCancel.
    void Answer(int answer);
    void QueueAnswers(std::initializer_list<int> answers);

    const std::vector<TMsgPrompt>& Prompts() const { return m_prompts; }
    QStringList Texts() const;
    // The last prompt; a test failure (and an empty prompt) when none was shown.
    TMsgPrompt Last() const;
    int Count() const { return static_cast<int>(m_prompts.size()); }
    // Forgets the prompts shown so far (queued answers stay).
    void Clear() { m_prompts.clear(); }
    // Drops the answers no question used: for a command that may stop early.
    void Forget() { m_answers.clear(); }
    // Questions with no answer queued get the answer that does nothing,
    // without a failure: for a command that a failed call sent down another
    // road.
    void AnswerUnexpectedSafely(bool on) { m_lenient = on; }

    int Answer(const TMsgPrompt& prompt) override;

private:
    TMsgResponder* m_previous;
    std::vector<TMsgPrompt> m_prompts;
    std::deque<int> m_answers;
    bool m_lenient = false;
};

const char* MsgKindName(TMsgKind kind);

#pragma once
// Drives the modal dialogs of the programs: each dialog that reaches
// ShowModal takes the next queued step instead of exec(). Installed for its
// lifetime; the previous hook comes back when it goes.
//
// A step gets the dialog, already set up by its caller, and returns what
// exec() would have returned. Show() puts the dialog on screen without a
// nested event loop, so that focus, layout and button clicks work offscreen.

#include "TModal.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

using TModalStep = std::function<int(QDialog&)>;

class TModalScript
{
public:
    struct TShown
    {
        QString ClassName;
        QString Title;
    };

    TModalScript();
    // A queued step that no dialog used is a test failure.
    ~TModalScript();
    TModalScript(const TModalScript&) = delete;
    TModalScript& operator=(const TModalScript&) = delete;

    TModalScript& Then(TModalStep step);

    const std::vector<TShown>& Shown() const { return m_shown; }
    QStringList ClassNames() const;
    int Pending() const { return static_cast<int>(m_steps.size()); }
    // Drops the steps no dialog used: for a command that may stop early.
    void Forget() { m_steps.clear(); }

    // ---- steps ----
    // Returns the result without showing the dialog.
    static TModalStep Result(int result);
    static TModalStep Accept() { return Result(QDialog::Accepted); }
    static TModalStep Reject() { return Result(QDialog::Rejected); }
    // Shows the dialog, clicks the named button and returns the dialog's
    // result; a test failure when the click did not close the dialog.
    static TModalStep Click(const QString& buttonName);
    // The same after typing text into the named line edit.
    static TModalStep TypeAndClick(const QString& editName, const QString& text, const QString& buttonName);
    // Shows the dialog, runs the test's own actions on it, then returns the
    // result if the actions closed it, else QDialog::Rejected after closing it.
    static TModalStep Do(std::function<void(QDialog&)> actions);

    // ---- helpers for steps ----
    // Shows the dialog non-modally, active, with its event queue processed.
    static void Show(QDialog& dialog);
    // Clicks the named button (a test failure when it is missing or disabled).
    static void ClickButton(QDialog& dialog, const QString& buttonName);

private:
    int Run(QDialog& dialog);

    TModalHook m_previous;
    std::deque<TModalStep> m_steps;
    std::vector<TShown> m_shown;
};

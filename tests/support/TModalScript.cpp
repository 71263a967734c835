/*
 * Queues steps that stand in for exec() on each modal dialog; the constructor installs the script
 * as the modal hook and the destructor puts the old hook back. Run takes the steps in order and
 * records every dialog, expected or not. Do wraps a test's actions so the dialog is shown
 * offscreen, driven and closed, and Click and TypeAndClick are built on Do and ClickButton.
 */
#include "TModalScript.h"

#include "TWidgetFinder.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

TModalScript::TModalScript()
{
    // The hook captures this, so the script must outlive every dialog shown while it is installed;
    // the hook it replaces is kept for the destructor.
    m_previous = SetModalHook([this](QDialog& dialog) { return Run(dialog); });
}

TModalScript::~TModalScript()
{
    SetModalHook(std::move(m_previous));
    if (!m_steps.empty())
        ADD_FAILURE() << m_steps.size() << " queued dialog step(s) were not used by any dialog";
}

TModalScript& TModalScript::Then(TModalStep step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

QStringList TModalScript::ClassNames() const
{
    QStringList names;
    for (const TShown& shown : m_shown)
        names.append(shown.ClassName);
    return names;
}

int TModalScript::Run(QDialog& dialog)
{
    // Each dialog is recorded before the queue is checked, so unexpected dialogs also appear in
    // Shown.
    m_shown.push_back({QString::fromLatin1(dialog.metaObject()->className()), dialog.windowTitle()});
    if (m_steps.empty()) {
        ADD_FAILURE() << "unexpected dialog " << dialog.metaObject()->className() << " \""
                      << dialog.windowTitle().toStdString() << "\" (no step queued; returning Rejected)";
        // With nothing queued, the dialog is never shown and reads as rejected.
        return QDialog::Rejected;
    }
    TModalStep step = std::move(m_steps.front());
    m_steps.pop_front();
    return step(dialog);
}

TModalStep TModalScript::Result(int result)
{
    return [result](QDialog&) { return result; };
}

void TModalScript::Show(QDialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    // Waits for the activation event itself, not for a time.
    if (!QTest::qWaitForWindowActive(&dialog))
        QCoreApplication::processEvents();
}

void TModalScript::ClickButton(QDialog& dialog, const QString& buttonName)
{
    auto* button = FindNamed<QAbstractButton>(&dialog, buttonName);
    // With no such button nothing is clicked, and Click and TypeAndClick then fail because the
    // dialog is still open.
    if (!button)
        return;
    EXPECT_TRUE(button->isVisible()) << "button " << buttonName.toStdString() << " is hidden";
    EXPECT_TRUE(button->isEnabled()) << "button " << buttonName.toStdString() << " is disabled";
    button->click();
    QCoreApplication::processEvents();
}

TModalStep TModalScript::Do(std::function<void(QDialog&)> actions)
{
    return [actions = std::move(actions)](QDialog& dialog) {
        // Starts from Rejected, so actions that close the dialog without setting a result, such as
        // a plain hide, return Rejected.
        dialog.setResult(QDialog::Rejected);
        Show(dialog);
        actions(dialog);
        // A dialog still visible here was not closed by the actions; it is hidden so the next
        // dialog does not find it open.
        if (dialog.isVisible()) {
            dialog.hide();
            return int(QDialog::Rejected);
        }
        return dialog.result();
    };
}

TModalStep TModalScript::Click(const QString& buttonName)
{
    return Do([buttonName](QDialog& dialog) {
        ClickButton(dialog, buttonName);
        EXPECT_FALSE(dialog.isVisible()) << "clicking " << buttonName.toStdString() << " left "
                                         << dialog.metaObject()->className() << " open";
    });
}

TModalStep TModalScript::TypeAndClick(const QString& editName, const QString& text, const QString& buttonName)
{
    return Do([=](QDialog& dialog) {
        if (auto* edit = FindNamed<QLineEdit>(&dialog, editName))
            edit->setText(text);
        ClickButton(dialog, buttonName);
        EXPECT_FALSE(dialog.isVisible()) << "clicking " << buttonName.toStdString() << " left "
                                         << dialog.metaObject()->className() << " open";
    });
}

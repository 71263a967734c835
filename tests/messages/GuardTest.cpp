// The application's last net: an exception that escapes a slot, even inside
// a dialog's own event loop, is shown in the error box and abandons only that
// command; the program and its windows go on. This program has its own main,
// since the shared one fails any test during which the net caught something.

#include "TGuardedApplication.h"
#include "TMessages.h"
#include "TScriptedResponder.h"

#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

TEST(Guard, AnExceptionFromASlotInsideADialogIsShownAndTheDialogGoesOn)
{
    TScriptedResponder answers;
    QDialog dialog;
    auto* find = new QPushButton(QStringLiteral("Find"), &dialog);
    int clicks = 0;
    QObject::connect(find, &QPushButton::clicked, &dialog, [&] {
        ++clicks;
        if (clicks == 1)
            throw std::runtime_error("Could not reach your website's server.");
        throw 42; // not a standard exception
    });
    // Both clicks come from the dialog's own loop, each as its own event;
    // then it closes normally.
    QTimer::singleShot(0, &dialog, [&] { find->click(); });
    QTimer::singleShot(0, &dialog, [&] { find->click(); });
    QTimer::singleShot(0, &dialog, [&] { dialog.accept(); });
    const int before = TGuardedApplication::Caught();
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(TGuardedApplication::Caught(), before + 2);
    ASSERT_EQ(answers.Count(), 2);
    EXPECT_EQ(answers.Prompts()[0].Kind, TMsgKind::Error);
    EXPECT_EQ(answers.Prompts()[0].Text, QStringLiteral("Could not reach your website's server."));
    EXPECT_EQ(answers.Prompts()[1].Kind, TMsgKind::Error);
    EXPECT_FALSE(answers.Prompts()[1].Text.isEmpty());
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TGuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

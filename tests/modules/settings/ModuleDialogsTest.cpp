// The module settings' dialogs against the reference service: the analytics
// code, and the backup with its address checks and the service's refusal.

#include "TSettingsFixture.h"

#include "TSettingsCalls.h"
#include "TUserOptions.h"
#include "TWidgetFinder.h"

#include <QLineEdit>

namespace {

class ModuleSettings : public TSettingsFixture
{
};

TEST_F(ModuleSettings, TheAnalyticsCodeMayBeSavedEmpty)
{
    Start();
    // The script is queued before Choose opens the dialog.
    Dialogs.Then(TModalScript::Do([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Google Analytics"));
        EXPECT_EQ(Field(d).objectName(), QStringLiteral("edtGoogleCode"));
        // The dialog opens with the stored code.
        EXPECT_EQ(Field(d).text(), QStringLiteral("UA-20240304-1"));
        Field(d).clear();
        // An empty code is accepted and saved.
        Ok(d);
    }));
    ASSERT_TRUE(Choose("mnuSettingsAnalytics"));
    EXPECT_EQ(Dialogs.Shown().back().Title, QStringLiteral("Google Analytics"));
    // Host 1's stored code is now empty.
    EXPECT_EQ(TSettingsCalls::AnalyticsCode(1), QString());
}

TEST_F(ModuleSettings, ABackupGoesToTheContactAddressUnlessAnotherIsRemembered)
{
    Start();
    Dialogs.Then(TModalScript::Do([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Backup"));
        // With no address remembered yet, the dialog offers the contact address.
        EXPECT_EQ(Field(d).text(), QStringLiteral("info@demo-garden.example"));
        // There is no full stop after the at-sign, so the client refuses the address.
        Field(d).setText(QStringLiteral("owner@example"));
        Ok(d);
        EXPECT_EQ(Answers.Last().Text, QStringLiteral("owner@example is not a valid Email Address"));
        Field(d).clear();
        Ok(d);
        // An empty address gets the message for message code 000453a.
        EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000453a")));
        Field(d).setText(QStringLiteral("owner@example.org"));
        Ok(d);
    }));
    ASSERT_TRUE(Choose("mnuBackup"));
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Info);
    EXPECT_EQ(Answers.Last().Text,
              MessageText(QStringLiteral("000256a")) + QStringLiteral("owner@example.org"));
    // Exactly one backup mail was sent.
    EXPECT_EQ(Outbox().size(), 1);
    TUserOptions o;
    o.Load();
    // The accepted address is remembered in the user options.
    EXPECT_EQ(o.BackupEmail, QStringLiteral("owner@example.org"));

    // The service's refusal is shown with its reason; the address stays stored.
    Sql("DELETE FROM site_config WHERE host_id = 1 AND dat_desc = x'706c7567696e73' AND dat1 = x'38'");
    Dialogs.Then(TModalScript::Do([&](QDialog& d) {
        // The remembered address now takes the place of the contact address.
        EXPECT_EQ(Field(d).text(), QStringLiteral("owner@example.org")) << "the remembered address";
        Ok(d);
    }));
    ASSERT_TRUE(Choose("mnuBackup"));
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Error);
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000257a")) +
                                       QStringLiteral("\r\nThis website has no backups module\r\n") +
                                       MessageText(QStringLiteral("000257b")));
    // The refused backup sends no mail, so the count stays at one.
    EXPECT_EQ(Outbox().size(), 1);
}

} // namespace

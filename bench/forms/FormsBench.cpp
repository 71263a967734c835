// The form designer against the local reference service, offscreen: a form
// of 200 variables and four 200 KB templates opened in the designer and
// saved, and written to and created from a local template. Prints median
// wall times.

#include "RegisterFormsModule.h"
#include "TFormStorage.h"
#include "TFormTemplates.h"
#include "TMainMenus.h"
#include "TMessages.h"
#include "TServiceSettings.h"
#include "TShowStatus.h"
#include "TTempSettings.h"
#include "TTemplateFile.h"
#include "TTestServer.h"
#include "TUserOptions.h"
#include "TframeFormBuilder1.h"
#include "TfrmFormBuilder.h"
#include "TfrmMain.h"
#include <QTabWidget>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "TMainWindowBench.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Builds 200 variables, field_000 to field_199. Every third one (67 of them, i = 0, 3 … 198) is
// control type 2 with a two-line default. Each template slot gets at least 200 KB of text.
TFormDocument LargeForm()
{
    TFormDocument form;
    form.Record.FormName = QStringLiteral("Bench Form");
    form.Record.SendEmail = false;
    form.Record.OnSaveIncFile = QStringLiteral("send_enquiry.php");
    for (int i = 0; i < 200; ++i) {
        TDataDef d = TDataDef::New();
        d.SetControlType(i % 3 == 0 ? 2 : 1);
        d.VarName = QStringLiteral("field_%1").arg(i, 3, 10, QLatin1Char('0'));
        d.VarLabel = QStringLiteral("Field number %1").arg(i);
        d.DefaultValue = i % 3 == 0 ? QStringLiteral("first line\r\nsecond line") : QString();
        form.Defs.append(d);
    }
    for (int t = 0; t < TFormDocument::TemplateCount; ++t) {
        QString text;
        // Rows cycle through the 200 variables until the text reaches 204,800 characters. Template
        // 0 refers to each variable's control, the others to its value.
        for (int i = 0; text.size() < 200 * 1024; i = (i + 1) % 200)
            text += QStringLiteral("<tr><td>{$field_%1.label}</td><td>{$field_%1.%2}</td></tr>\r\n")
                        .arg(i, 3, 10, QLatin1Char('0'))
                        .arg(t == 0 ? QStringLiteral("control") : QStringLiteral("value"));
        form.SetTemplate(t, text);
    }
    return form;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareBench();
    TTempSettings settings;
    QTemporaryDir templates;
    TFormTemplates::SetLocalFolder(templates.path());
    TTestServer server;
    TfrmMain window;
    RegisterFormsModule(window.Host());
    DataServiceUrl = server.DataUrl();
    window.show();
    LoginAsDemo(window, 1);

    TFormDocument large = LargeForm();
    // The form is saved under id 0 before the designer opens it by name; any outcome other than
    // Saved ends the bench with 1.
    if (TFormStorage::Save(window.HostId(), 0, large) != TFormStorage::TSaveOutcome::Saved) {
        std::printf("the large form was not saved\n");
        return 1;
    }
    // Every message the designer raises is answered yes while this responder is set; it is cleared
    // before returning.
    TAnswerYes yes;
    SetMsgResponder(&yes);
    TfrmFormBuilder designer(window.Host());
    // Each of the 11 runs hides the designer, opens the form, shows it again and lets pending
    // events run.
    const double open = MedianMs(11, [&] {
        designer.hide();
        designer.OpenWidgetForm(QStringLiteral("Bench Form"));
        designer.show();
        QApplication::processEvents();
    });
    // A design tab puts its template into its editor when it is first shown.
    const double firstDesign = MedianMs(11, [&] {
        designer.OpenWidgetForm(QStringLiteral("Bench Form"));
        designer.Frame().Tabs()->setCurrentIndex(1);
        QApplication::processEvents();
    });
    // Back on the first tab, so the saves below do not start from the design tab.
    designer.Frame().Tabs()->setCurrentIndex(0);
    // Marked modified before each of the 11 saves, so every run saves the same form again.
    const double save = MedianMs(11, [&] {
        designer.SetModified(true);
        designer.SaveChanges();
    });
    std::printf(
        "form of %lld variables and four templates of %lld KB: open in the designer %.1f ms, save %.1f ms "
        "(medians of 11; goal < 300 ms each)\n",
        static_cast<long long>(designer.Form().Defs.size()),
        static_cast<long long>(designer.Form().Record.FormTemplate.size() / 1024), open, save);
    std::printf("the same opened on its Form Design tab: %.1f ms (median of 11)\n", firstDesign);

    const TFormTemplates local = TFormTemplates::Local();
    const QString path = local.PathOf(QStringLiteral("Bench Template"));
    const double saveAs = MedianMs(11, [&] {
        QString error;
        if (!TTemplateFile::Write(path, designer.Form(), error))
            std::printf("%s\n", qPrintable(error));
    });
    // The list is filled again so that the file just written is offered under its name in
    // cboTemplates for Create.
    designer.FillTemplateList();
    designer.findChild<QComboBox*>(QStringLiteral("cboTemplates"))
        ->setCurrentText(QStringLiteral("Bench Template"));
    const double create = MedianMs(11, [&] { designer.Create(); });
    std::printf(
        "local template of %lld KB: Save As %.1f ms, Create %.1f ms (medians of 11; goal < 200 ms each)\n",
        static_cast<long long>(QFileInfo(path).size() / 1024), saveAs, create);
    SetMsgResponder(nullptr);
    // Exit code 1 when the designer's form no longer holds the 200 variables.
    return designer.Form().Defs.size() == 200 ? 0 : 1;
}

#pragma once
// A main window logged in to the demo website with the form builder's
// commands, and local templates in a folder of the test's own.

#include "TFormDocument.h"
#include "TMainWindowFixture.h"

#include <QTemporaryDir>

class TfrmFormBuilder;

class TFormsFixture : public TMainWindowFixture
{
protected:
    QTemporaryDir TemplateDir;

    void SetUp() override;
    void TearDown() override;
    void RegisterModules(TfrmMain& window) override;

    // Runs a menu command of the main window by the item's objectName.
    void Command(const char* itemName);
    // The designer window kept under the key; nullptr (and a failure) when
    // there is none.
    TfrmFormBuilder* Designer(qint64 key);
    // "Form Designer..." on the "Contact Us" page.
    TfrmFormBuilder* OpenContactDesigner();
    // Makes the window the active one, so that focus and keys go to it.
    static void Activate(QWidget* window);
    // Save Changes, as Ctrl+S does it.
    static void Save(TfrmFormBuilder* designer);

    // The form as the service has it.
    TFormDocument ServerForm(int pageThreadId, const QString& widgetName);
    // The widget forms as the chooser lists them.
    QStringList WidgetForms();
};

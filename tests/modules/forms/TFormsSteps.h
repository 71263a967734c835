#pragma once
// What the tests of the form builder share: local templates in a folder of
// the test's own, running a command, finding a designer and reading what the
// service holds. They need only the module host, so the tests on a test
// host and those on the main window share them.

#include "TFormDocument.h"

#include <QStringList>
#include <QTemporaryDir>

class QWidget;
class TModuleHost;
class TfrmFormBuilder;

class TFormsSteps
{
public:
    // The local templates live in TemplateDir while the test runs.
    TFormsSteps();
    virtual ~TFormsSteps();
    TFormsSteps(const TFormsSteps&) = delete;
    TFormsSteps& operator=(const TFormsSteps&) = delete;

protected:
    QTemporaryDir TemplateDir;

    virtual TModuleHost& ModuleHost() = 0;
    // Selects the page with this URL as the fixture selects pages.
    virtual void Select(const QString& url) = 0;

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

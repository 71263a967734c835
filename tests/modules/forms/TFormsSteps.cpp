/*
 * Carries out the shared steps of the form builder tests through the host and page selection that
 * each fixture supplies. The constructor points local templates at a subfolder of the test's
 * temporary folder, and the destructor clears that setting, so each test sees only its own
 * templates. Commands are found by objectName among the main window's actions, and designers are
 * looked up in the FormDesigners collection by kind key. ServerForm and WidgetForms read back what
 * the service stores for the host's id.
 */
#include "TFormsSteps.h"

#include "TFormInstance.h"
#include "TFormKindKeys.h"
#include "TFormStorage.h"
#include "TFormTemplates.h"
#include "TFormsCollection.h"
#include "TModuleHost.h"
#include "TPageList.h"
#include "TWidgetFinder.h"
#include "TfrmDataWebRqst.h"
#include "TfrmFormBuilder.h"

#include <QApplication>
#include <QDir>

TFormsSteps::TFormsSteps()
{
    // TemplateDir is a member, so the temporary folder already exists when this body runs.
    TFormTemplates::SetLocalFolder(QDir(TemplateDir.path()).filePath(QStringLiteral("formbuilder")));
}

TFormsSteps::~TFormsSteps()
{
    // The folder is set on the class rather than on this object, so it is cleared here before the
    // temporary folder goes away.
    TFormTemplates::SetLocalFolder(QString());
}

void TFormsSteps::Command(const char* itemName)
{
    TriggerAction(FindNamed<QAction>(ModuleHost().MainWindow(), QLatin1String(itemName)));
}

TfrmFormBuilder* TFormsSteps::Designer(qint64 key)
{
    auto* w = qobject_cast<TfrmFormBuilder*>(ModuleHost().Collection(TChildFamily::FormDesigners).FindByKind(key));
    // ADD_FAILURE records the failure but lets the test go on, so callers still have to check for
    // nullptr.
    if (!w)
        ADD_FAILURE() << "no designer window under the key " << key;
    return w;
}

TfrmFormBuilder* TFormsSteps::OpenContactDesigner()
{
    Select(QStringLiteral("contact"));
    Command("mnuPageFormDesigner");
    // The selected page supplies the thread id that the page designer's kind key is built from.
    const TPageProps* page = ModuleHost().SelectedPage();
    if (!page) {
        ADD_FAILURE() << "the Contact Us page is not selected";
        return nullptr;
    }
    return Designer(TFormKind::PageFormDesigner(page->PageThreadId));
}

void TFormsSteps::Activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
}

void TFormsSteps::Save(TfrmFormBuilder* designer)
{
    Activate(designer);
    // ASSERT_TRUE returns from this function on failure, so a disabled Save is never triggered.
    ASSERT_TRUE(designer->SaveAction()->isEnabled());
    designer->SaveAction()->trigger();
}

TFormDocument TFormsSteps::ServerForm(int pageThreadId, const QString& widgetName)
{
    TFormDocument form;
    // The form starts default-constructed, so whatever Load does not fill keeps its default value.
    TFormStorage::Load(ModuleHost().HostId(), pageThreadId, widgetName, form);
    return form;
}

QStringList TFormsSteps::WidgetForms()
{
    TfrmDataWebRqst rq(ModuleHost().HostId());
    rq.Execute(QStringLiteral("formBuilderGetFilterForms"));
    QStringList names;
    // Walks the remote result set row by row until Eof and keeps the formName column of each row,
    // in order.
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        names << r.AsString(QStringLiteral("formName"));
    return names;
}

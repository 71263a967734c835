#include "TFormsFixture.h"

#include "RegisterFormsModule.h"
#include "TFormInstance.h"
#include "TFormKindKeys.h"
#include "TFormStorage.h"
#include "TFormTemplates.h"
#include "TFormsCollection.h"
#include "TWidgetFinder.h"
#include "TframeSiteTree.h"
#include "TfrmDataWebRqst.h"
#include "TfrmFormBuilder.h"

#include <QApplication>
#include <QDir>

void TFormsFixture::SetUp()
{
    TFormTemplates::SetLocalFolder(QDir(TemplateDir.path()).filePath(QStringLiteral("formbuilder")));
}

void TFormsFixture::TearDown()
{
    TFormTemplates::SetLocalFolder(QString());
}

void TFormsFixture::RegisterModules(TfrmMain& window)
{
    RegisterFormsModule(window);
}

void TFormsFixture::Command(const char* itemName)
{
    TriggerAction(FindNamed<QAction>(Window.get(), QLatin1String(itemName)));
}

TfrmFormBuilder* TFormsFixture::Designer(qint64 key)
{
    auto* w = qobject_cast<TfrmFormBuilder*>(Window->Collection(TChildFamily::FormDesigners).FindByKind(key));
    if (!w)
        ADD_FAILURE() << "no designer window under the key " << key;
    return w;
}

TfrmFormBuilder* TFormsFixture::OpenContactDesigner()
{
    SelectPage(QStringLiteral("contact"));
    Command("mnuPageFormDesigner");
    return Designer(TFormKind::PageFormDesigner(ThreadOf(QStringLiteral("contact"))));
}

void TFormsFixture::Activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
}

void TFormsFixture::Save(TfrmFormBuilder* designer)
{
    Activate(designer);
    ASSERT_TRUE(designer->SaveAction()->isEnabled());
    designer->SaveAction()->trigger();
}

TFormDocument TFormsFixture::ServerForm(int pageThreadId, const QString& widgetName)
{
    TFormDocument form;
    TFormStorage::Load(Window->HostId(), pageThreadId, widgetName, form);
    return form;
}

QStringList TFormsFixture::WidgetForms()
{
    TfrmDataWebRqst rq(Window->HostId());
    rq.Execute(QStringLiteral("formBuilderGetFilterForms"));
    QStringList names;
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        names << r.AsString(QStringLiteral("formName"));
    return names;
}

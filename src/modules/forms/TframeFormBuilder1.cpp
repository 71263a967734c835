/*
 * Assembles the designer's tabs over one shared TFormDocument and forwards their edits as one
 * Changed signal. The tabs are the variable list, four TDesignTab editors (template indices 0 to
 * 3) and the settings tab. Filling drops that signal while ShowForm or a design tab fills in text,
 * so only the user's edits count. LastVariable carries the variable last chosen in any tab to the
 * next tab shown: design tabs rebuild their field lists around it, and the variables tab selects
 * it. Prepare must run before ShowForm, which hands the host id and macros to each editor.
 */
#include "TframeFormBuilder1.h"

#include "TDataDefsTab.h"
#include "TDesignTab.h"
#include "TFormConfigTab.h"
#include "TFormDocument.h"
#include "TSiteConfig.h"
#include "TSourceEdit.h"
#include "TframeHtmlEdit.h"

#include <QTabWidget>
#include <QVBoxLayout>

TframeFormBuilder1::TframeFormBuilder1(TFormDocument& form, QWidget* parent) : QFrame(parent), Form(form)
{
    setObjectName(QStringLiteral("frameFormBuilder1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tabsDesigner = new QTabWidget(this);
    tabsDesigner->setObjectName(QStringLiteral("tabsDesigner"));
    layout->addWidget(tabsDesigner);
    tabDataDefs = new TDataDefsTab(Form, tabsDesigner);
    tabsDesigner->addTab(tabDataDefs, QStringLiteral("Data Definitions"));
    const struct
    {
        const char* Name;
        const char* Caption;
    } designs[] = {{"tabFormDesign", "Form Design"},
                   {"tabVendEmailDesign", "Vendor Email Design"},
                   {"tabRspEmailDesign", "Response Email Design"},
                   {"tabRspPageDesign", "Response Page Design"}};
    // Index i is the template number passed to TDesignTab, so this table must follow the form's
    // template order. ShowFailure relies on Designs[2] being the response email design.
    for (int i = 0; i < 4; ++i) {
        auto* tab = new TDesignTab(Form, i, QLatin1String(designs[i].Name), tabsDesigner);
        tabsDesigner->addTab(tab, QLatin1String(designs[i].Caption));
        Designs.append(tab);
        connect(tab, &TDesignTab::VariableChosen, this, [this](const QString& name) { LastVariable = name; });
        // A design tab that loads its text on first display raises Filling itself, so the text it
        // sets is not taken as a user change.
        connect(tab, &TDesignTab::Loading, this, [this](bool loading) { Filling = loading; });
        connect(tab->Editor(), &TframeHtmlEdit::Changed, this, [this] {
            if (!Filling)
                emit Changed();
        });
    }
    tabFormConfig = new TFormConfigTab(Form, tabsDesigner);
    tabsDesigner->addTab(tabFormConfig, QStringLiteral("Form Config"));

    // The variables tab calls back through this to get the editors' current texts into the form.
    tabDataDefs->CollectTemplates = [this] { CollectTemplates(); };
    connect(tabDataDefs, &TDataDefsTab::Changed, this, [this] {
        if (!Filling)
            emit Changed();
    });
    connect(tabDataDefs, &TDataDefsTab::VariableChosen, this,
            [this](const QString& name) { LastVariable = name; });
    connect(tabFormConfig, &TFormConfigTab::Changed, this, [this] {
        if (!Filling)
            emit Changed();
    });
    // Connected only after every tab is added, so tab changes made during construction do not
    // reach TabShown.
    connect(tabsDesigner, &QTabWidget::currentChanged, this, &TframeFormBuilder1::TabShown);
}

void TframeFormBuilder1::Prepare(int hostId, const TStyleMacros* macros, bool shoppingCart,
                                 const QList<TPluginHook>& hooks, bool widget)
{
    // These values are only stored here. They take effect at the next ShowForm and the next tab
    // change.
    FHostId = hostId;
    FMacros = macros;
    FShoppingCart = shoppingCart;
    FWidget = widget;
    tabFormConfig->SetHooks(hooks);
}

QList<TframeHtmlEdit*> TframeFormBuilder1::Editors() const
{
    QList<TframeHtmlEdit*> editors;
    for (TDesignTab* d : Designs)
        editors.append(d->Editor());
    return editors;
}

void TframeFormBuilder1::ShowForm()
{
    // Filling stays true across the whole refill, so the Changed signals raised by setting texts
    // and lists are dropped.
    Filling = true;
    for (TDesignTab* d : Designs) {
        d->Editor()->Init(FHostId, FMacros);
        d->SetTemplate(Form.Template(d->Which()));
    }
    tabFormConfig->ShowSettings();
    // -1 selects nothing when the form has no variables.
    tabDataDefs->ShowVariables(Form.Defs.isEmpty() ? -1 : 0);
    LastVariable = Form.Defs.isEmpty() ? QString() : Form.Defs.first().VarName;
    Filling = false;
    // The current tab has not changed, so TabShown is called directly to refresh it for the new
    // form, now that Filling is false again.
    TabShown(tabsDesigner->currentIndex());
}

void TframeFormBuilder1::CollectTemplates()
{
    // An editor that was never loaded leaves the form's template as it was; its text was never
    // shown, so it cannot have changed.
    for (TDesignTab* d : Designs)
        if (d->Loaded())
            Form.SetTemplate(d->Which(), d->Editor()->Text());
}

void TframeFormBuilder1::ShowFirstTabs()
{
    tabsDesigner->setCurrentIndex(0);
    tabFormConfig->tabsConfig->setCurrentIndex(0);
}

void TframeFormBuilder1::TabShown(int index)
{
    QWidget* tab = tabsDesigner->widget(index);
    // The variable the user was on in the list counts as the last chosen,
    // also when it was just added and named.
    if (PreviousTab == tabDataDefs && tabDataDefs->Current() >= 0)
        LastVariable = Form.Defs[tabDataDefs->Current()].VarName;
    // PreviousTab is updated only after the check above, which needs the tab being left.
    PreviousTab = tab;
    if (auto* design = qobject_cast<TDesignTab*>(tab)) {
        design->EnsureLoaded();
        design->RebuildFields(FShoppingCart, LastVariable);
    } else if (tab == tabDataDefs) {
        // -1 means the name is not among the variables (empty or renamed), and then the selection
        // stays as it is.
        const int at = Form.IndexOf(LastVariable);
        if (at >= 0 && at != tabDataDefs->Current())
            tabDataDefs->SelectVariable(at);
    } else if (tab == tabFormConfig) {
        tabFormConfig->RefreshFromChoosers();
    }
}

void TframeFormBuilder1::ShowFailure(const TCheckFailure& failure)
{
    QWidget* control = nullptr;
    switch (failure.Target) {
    case TCheckTarget::VarName:
    case TCheckTarget::Required:
    case TCheckTarget::RequiredPrompt:
    case TCheckTarget::SelectPrompt:
    case TCheckTarget::Param1:
    case TCheckTarget::Param2:
        tabsDesigner->setCurrentWidget(tabDataDefs);
        // A VarIndex of -1 means the failure concerns no single variable, so the list keeps its
        // selection.
        if (failure.VarIndex >= 0)
            tabDataDefs->SelectVariable(failure.VarIndex);
        control = tabDataDefs->Target(failure.Target);
        break;
    case TCheckTarget::RspEmailDesign:
        // Designs[2] is the response email design, because of the table order in the constructor.
        tabsDesigner->setCurrentWidget(Designs[2]);
        control = Designs[2]->Editor()->Editor();
        break;
    // Every other target belongs to the settings tab, which switches to the right page and returns
    // the control, or null.
    default:
        tabsDesigner->setCurrentWidget(tabFormConfig);
        control = tabFormConfig->Target(failure.Target);
        break;
    }
    // Focus is set only while the frame is visible. A null control leaves the focus where it is.
    if (control && isVisible())
        control->setFocus(Qt::OtherFocusReason);
}

#pragma once
// Every tab of the form designer over one form: the variables, the four
// designs and the form's settings. It reports each change of the user's
// through Changed; the window decides what that means.

#include "TFormChecks.h"
#include "TSiteConfig.h"

#include <QFrame>
#include <QList>

class QTabWidget;
class TDataDefsTab;
class TDesignTab;
class TFormConfigTab;
class TFormDocument;
class TStyleMacros;
class TframeHtmlEdit;

class TframeFormBuilder1 : public QFrame
{
    Q_OBJECT
public:
    TframeFormBuilder1(TFormDocument& form, QWidget* parent = nullptr);

    // What the website offers: its id and style macros for the editors, the
    // cart module for the grid component, the plugin hooks for the include
    // files. widget: a widget form.
    void Prepare(int hostId, const TStyleMacros* macros, bool shoppingCart, const QList<TPluginHook>& hooks,
                 bool widget);

    // Shows the form as it now stands, the first variable selected; the
    // template editors are set up afresh.
    void ShowForm();
    // Copies the editors' texts into the form (they are read only when
    // needed, as a template may be large).
    void CollectTemplates();
    // Shows the tab and control of a failed check, selects its variable and
    // focuses the control.
    void ShowFailure(const TCheckFailure& failure);
    // The first tab of the designer and of "Form Config".
    void ShowFirstTabs();

    QList<TframeHtmlEdit*> Editors() const;
    TDataDefsTab* DataDefs() const { return tabDataDefs; }
    TDesignTab* Design(int which) const { return Designs[which]; }
    TFormConfigTab* Config() const { return tabFormConfig; }
    QTabWidget* Tabs() const { return tabsDesigner; }

signals:
    void Changed();

private:
    void TabShown(int index);

    TFormDocument& Form;
    int FHostId = 0;
    const TStyleMacros* FMacros = nullptr;
    bool FShoppingCart = false;
    bool FWidget = false;
    bool Filling = false;
    QString LastVariable; // the one last clicked in any list
    QWidget* PreviousTab = nullptr;

    QTabWidget* tabsDesigner;
    TDataDefsTab* tabDataDefs;
    QList<TDesignTab*> Designs;
    TFormConfigTab* tabFormConfig;
};

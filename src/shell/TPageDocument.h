#pragma once
// The page being edited: its fields on the page tabs, whether they or the
// tree hold unsaved changes, and its cycle of loading, saving (with another
// user's changes detected), publishing, reverting, cancelling and
// refreshing. It knows the window only through its collaborators; what the
// window shows beside the tabs follows its signal.

#include "TPageHistory.h"
#include "TPageRecord.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TCallGroup;
class TLocking;
class TMainMenus;
class TPageCalls;
class TPageProps;
class TPageSite;
class TPageTabs;
class TShowStatus;
class TframeSiteTree;

class TPageDocument : public QObject
{
    Q_OBJECT
public:
    // dialogParent owns the comparison window; parent owns the document.
    TPageDocument(TPageSite& site, const TPageCalls& calls, TframeSiteTree& tree, TLocking& locking,
                  TPageTabs& tabs, TMainMenus& menus, TShowStatus& status, QWidget* dialogParent,
                  QObject* parent);
    ~TPageDocument() override;

    bool PageChanged = false;
    bool TreeChanged = false;
    bool TreeOrderChanged = false;
    bool Loading = false;
    bool Conflict = false;
    int LastSavedPageId = 0;
    int LastSavedMasterId = 0;

    bool HasUnsavedChanges() const { return PageChanged || TreeChanged; }

    // While one lives, changes of the fields are the program's own filling,
    // not the user's edits.
    class TFilling
    {
    public:
        explicit TFilling(TPageDocument& document) : Flag(document.Loading), Was(document.Loading)
        {
            Flag = true;
        }
        ~TFilling() { Flag = Was; }
        TFilling(const TFilling&) = delete;
        TFilling& operator=(const TFilling&) = delete;

    private:
        bool& Flag;
        bool Was;
    };

    // Reads the selected page, then shows it. When a call fails nothing on
    // screen changes: the tree goes back to the page whose fields are shown,
    // or, when that page is not in the tree (another website), the tabs are
    // cleared and disabled until a page loads.
    void LoadSelectedPage();
    // The thread of the page whose fields the tabs show; 0 when none.
    int LoadedThreadId() const { return FLoadedThreadId; }
    // File, Save Changes. Returns whether everything is saved afterwards.
    bool Save();
    // The page checks and the save of its fields; false when a check
    // refused. The options are saved by a call added to rest, which the
    // caller runs with reads that do not depend on them (one wait for
    // both); the page counts as saved once that call succeeded.
    bool ValidateAndSavePage(TCallGroup& rest);
    void Cancel();
    void Refresh();
    // Publishes the page, saving its changes first.
    void Publish();
    // Makes the version selected in the history the page again.
    void Revert();
    // Shows the page as saved, after asking to load it afresh when it has
    // unsaved changes.
    void Preview();
    // The tree asks before its selection moves, and tells after.
    void SelectionChanging(TPageProps* page, bool* allow);
    void SelectionChanged(TPageProps* page);

    // Everything is saved: Save and Cancel off, the page commands on.
    void ShowSaved();
    // Drops every change flag without saving, with Save, Cancel and Publish
    // off: the edits were saved or given up elsewhere.
    void ForgetChanges();
    // Ticks the access groups from the page's group permissions as they
    // stand, edits included.
    void TickAccessGroups();
    // The page-changed flag and what goes with it.
    void MarkPageChanged();
    // The tree was changed by a move; Publish follows the page alone.
    void MarkTreeChanged(bool orderChanged);

    // A function run after each page the user published.
    void AddPublishListener(std::function<void(const TPageProps& page)> listener);

    // The id the service reads and writes for the page: its pending
    // version when there is one.
    static int EditedPageId(const TPageProps& page);
    // The page's fields as they stand on screen, edits included.
    TPageRecord Read() const;

    // The history tab and the previews of the page.
    TPageHistory& History() const { return *FHistory; }

signals:
    // The commands that must wait for a save (or cancel) were turned off
    // (changed) or back on.
    void ChangeCommandsSet(bool changed);

private:
    TPageSite& Site;
    const TPageCalls& Calls;
    TframeSiteTree& Tree;
    TLocking& Locking;
    TPageTabs& Tabs;
    TMainMenus& Menus;
    TShowStatus& Status;
    QWidget* DialogParent;
    std::unique_ptr<TPageHistory> FHistory;
    std::vector<std::function<void(const TPageProps&)>> PublishListeners;
    bool CachingValue = false;
    QString GroupPermissions;
    bool FixingTarget = false;
    int FLoadedThreadId = 0;
    int FLoadedHostId = 0;
    // The fields of a page save that got no reply, and the page thread:
    // the service may have stored them all the same.
    int FUnansweredThreadId = 0;
    TPageRecord FUnansweredSave;
    // Whether the service tells a page's change tokens with its fields;
    // an older one is asked for them first, as a call of their own.
    bool ServiceTellsPageTokens = true;

    void ConnectFields();
    void FieldChanged();
    void Fill(const TPageRecord& page);
    void ApplyClassEffects();
    void UpdateAccessLabel();
    void AccessChanged();
    void TargetChanged();
    void UpdateCounters();
    void SetCommandsForChanges(bool changed);
    void SetPublishEnabled(bool enabled);
    bool IsIndexPage() const;
    // After a failed load: the tree back on the page on screen, or no page.
    void KeepPageOnScreen();
    // The version saved last beside the text on screen, for the overwrite
    // question.
    void CompareWithSaved(int threadId);
    // Whether the page's newest stored version holds exactly the fields of
    // this window's save that got no reply: the change found is then that
    // save's own.
    bool IsOwnUnansweredSave(const TPageProps& page) const;
    // The selected page when its fields are the ones on screen; raises
    // otherwise, so that no save can write one page's fields into another.
    const TPageProps& PageOnScreen() const;
};

#pragma once
// The editing cycle of the selected page: loading it into the tabs, noticing
// edits, checking and saving it (with another user's changes detected),
// cancelling, refreshing, and switching to another page.

#include "TPageRecord.h"

#include <QObject>

class TPageProps;
class TfrmMain;

class TPageEditing : public QObject
{
    Q_OBJECT
public:
    explicit TPageEditing(TfrmMain& main);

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
        explicit TFilling(TPageEditing& editing) : Flag(editing.Loading), Was(editing.Loading)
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
    // The page checks and the two save calls; false when a check refused.
    bool ValidateAndSavePage();
    void Cancel();
    void Refresh();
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

    // The id the service reads and writes for the page: its pending
    // version when there is one.
    static int EditedPageId(const TPageProps& page);
    // The page's fields as they stand on screen, edits included.
    TPageRecord Read() const;

private:
    TfrmMain& Main;
    bool CachingValue = false;
    QString GroupPermissions;
    bool FixingTarget = false;
    int FLoadedThreadId = 0;
    int FLoadedHostId = 0;

    void ConnectFields();
    void FieldChanged();
    void Fill(const TPageRecord& page);
    void ApplyClassEffects();
    void UpdateAccessLabel();
    void AccessChanged();
    void TargetChanged();
    void UpdateCounters();
    void SetCommandsForChanges(bool changed);
    bool IsIndexPage() const;
    // After a failed load: the tree back on the page on screen, or no page.
    void KeepPageOnScreen();
    // The version saved last beside the text on screen, for the overwrite
    // question.
    void CompareWithSaved(int threadId);
    // The selected page when its fields are the ones on screen; raises
    // otherwise, so that no save can write one page's fields into another.
    const TPageProps& PageOnScreen() const;
};

#pragma once
// The version history of the page on screen (the History tab), its versions
// side by side, and previews in the built-in window or the default browser.
// The page document owns it and calls it at the points of its cycle.

#include "TPageRecord.h"
#include "TRemoteDataSet.h"

#include <QString>

#include <functional>

class QWidget;
class TCallGroup;
class TPageCalls;
class TPageProps;
class TPageSite;
class TPageTabs;
class TfrmPreview;

// What a preview shows: the page last loaded, on its website, in the
// browser the user chose.
struct TPagePreview
{
    QString Domain;
    int BrowserIndex = 0; // 0: the built-in window
    int PageId = 0;

    // The version a preview of the page shows: the pending one when the page
    // is published and has one, else the page itself.
    static int PreviewIdOf(const TPageProps& page);
    QString Address(int pageId) const;
};

class TPageHistory
{
public:
    // onScreen reads the page's fields as they stand on screen, for a
    // comparison with the text being edited; dialogParent owns the
    // comparison window.
    TPageHistory(const TPageCalls& calls, TPageTabs& tabs, const TPageSite& site,
                 std::function<TPageRecord()> onScreen, QWidget* dialogParent);
    ~TPageHistory();
    TPageHistory(const TPageHistory&) = delete;
    TPageHistory& operator=(const TPageHistory&) = delete;

    TPagePreview Target;

    void SetPreviewTarget(const TPageProps& page);
    // The preview browser of the user options, after they changed.
    void ApplyUserOptions();
    void LoadHistory(const TPageProps& page);
    // The same as a call of group, shown once it ran; page must live until
    // then.
    void LoadHistory(TCallGroup& group, const TPageProps& page);
    // The history rows of the page, read as a call of group without showing
    // them (rows is set once it ran), and showing rows read before: a page
    // load reads everything before it shows any.
    void FetchHistory(TCallGroup& group, const TPageProps& page, TRemoteDataSet& rows) const;
    void ShowHistory(const TPageProps& page, TRemoteDataSet& rows);
    // The page id of the selected history row (0 when none) and its
    // version number as shown.
    int SelectedHistoryPageId(QString* version) const;
    void View();
    // Two selected versions side by side, the older on the left, or one
    // selected version beside the text on screen.
    void Compare();
    // pageId 0 or less: the preview target's page.
    void ShowPreview(int pageId);

    TfrmPreview* PreviewWindow() const { return Window; }

private:
    const TPageCalls& Calls;
    TPageTabs& Tabs;
    const TPageSite& Site;
    std::function<TPageRecord()> OnScreen;
    QWidget* DialogParent;
    TfrmPreview* Window = nullptr;

    void SetVersionLabel(const TPageProps& page);
};

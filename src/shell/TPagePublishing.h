#pragma once
// Publishing the selected page, its version history with view and revert,
// and previews in the built-in window or the default browser.

#include "TRemoteDataSet.h"

#include <QObject>
#include <QString>

class TPageProps;
class TfrmMain;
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

class TPagePublishing : public QObject
{
    Q_OBJECT
public:
    explicit TPagePublishing(TfrmMain& main);
    ~TPagePublishing() override;

    TPagePreview Target;

    void SetPreviewTarget(const TPageProps& page);
    // The preview browser of the user options, after they changed.
    void ApplyUserOptions();
    void Publish();
    void LoadHistory(const TPageProps& page);
    // The history rows of the page, read without showing them, and showing
    // rows read before: a page load reads everything before it shows any.
    TRemoteDataSet FetchHistory(const TPageProps& page) const;
    void ShowHistory(const TPageProps& page, TRemoteDataSet& rows);
    void View();
    void Revert();
    // Two selected versions side by side, the older on the left, or one
    // selected version beside the text on screen.
    void Compare();
    void Preview();
    // pageId 0 or less: the preview target's page.
    void ShowPreview(int pageId);

    TfrmPreview* PreviewWindow() const { return Window; }

private:
    TfrmMain& Main;
    TfrmPreview* Window = nullptr;

    void SetVersionLabel(const TPageProps& page);
    int SelectedHistoryPageId(QString* version) const;
};

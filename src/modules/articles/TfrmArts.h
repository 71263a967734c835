#pragma once
// "Articles": the articles of one articles page. A paged list of the posts
// on the left, the editor of one article on the right. Saving stores a
// pending version, publishing makes it live; every action that would drop
// unsaved edits asks first, and a save asks when another user changed the
// article meanwhile.

#include "TArticleEditState.h"
#include "TArticleRecord.h"
#include "TChildWindow.h"
#include "TLocking.h"

class QListWidget;
class QMenu;
class QPushButton;
class TArticlesPaging;
class TframeArticle;

class TfrmArts : public TChildWindow
{
    Q_OBJECT
public:
    explicit TfrmArts(TModuleHost& host);

    // Sets the window up for the articles page and loads its list for the
    // article id: -1 starts a new article ("New Articles Post..."), 0 takes
    // the first ("Manage Articles Posts..."). A new article goes through the
    // wizard first; false when it was cancelled: the window is not shown.
    bool Open(int pageThreadId, const QString& menuTitle, int articleId);

    int PageThreadId() const { return FPageThreadId; }
    int HeaderId() const { return FHeaderId; }
    int PagingMaxRows() const { return FPagingMaxRows; }
    const TArticleEditState& State() const { return State_; }
    TArticlesPaging& Paging() const { return *paging; }
    TframeArticle& Article() const { return *frame; }
    QListWidget* Posts() const { return lstPosts; }
    QAction* PublishAction() const { return FPublish; }

    // The window's commands.
    bool SaveChanges() override; // Save
    bool Publish();
    void CancelChanges() override;
    void AddNew();
    // "New Articles Post..." while the window is open: after the guard, a new
    // article through the wizard; its Cancel goes back to the article shown.
    void NewPost();
    void DeleteArticle();
    void FindArticle();
    // A page of the list asked for by the paging bar.
    void ChangePage(int page);
    // A list entry chosen by the user.
    void ChooseEntry(int index);
    void ShowArticlePreview();
    void ApplyUserOptions() override;

protected:
    TBrMsgYnc CloseQuestion() const override;
    void ModifiedChanged() override;
    void ReceiveMessages() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildControls();
    void BuildArticleMenus();
    // Reads the effective options; whether the list size changed.
    bool ApplyOptions();
    // Loads the list page (0: the current one, or the one holding the
    // article id above 0), selects the entry for the article id (-1 a new
    // article, 0 the first) and, when asked, loads that article.
    // Everything is read before the window changes: a failed call leaves
    // the list, the paging bar and the editor as they were.
    void LoadList(int articleId, bool loadArticle, int page = 0);
    void LoadArticle();

    // What the editor shows of one article, read in full before any control
    // changes, so that the ids never run ahead of the text on screen.
    struct TArticleShown
    {
        TArticleEditState State;
        TArticleRecord Record;
        TLocking Lock;
    };
    TArticleShown ReadArticle(TArticleEditState state) const;
    void ShowArticle(const TArticleShown& shown);
    // After a deletion whose list could not be read again: the deleted
    // article leaves the list and the editor.
    void DropDeleted(int itemId);

    bool Save(bool publish);
    // Asks about unsaved changes before they would be lost; the third
    // button has its own caption. True when the action may go on; a save
    // that failed (its error shown) answers false.
    bool Guard(const QString& thirdCaption);
    // The wizard of a new article; with toShow, that (new) article replaces
    // the one on screen only when the wizard is accepted.
    bool RunWizard(const TArticleShown* toShow = nullptr);
    void SelectEntry(int index);

    int FHostId = 0;
    int FPageThreadId = 0;
    QString FMenuTitle;
    int FHeaderId = 0;
    int FPagingMaxRows = 25;
    bool FAuthorRequired = false;
    bool FUseDefaultAuthor = false;
    TArticleEditState State_;
    QList<TArticleItem> FItems; // the entries of the list page shown
    TLocking Lock;

    TframeArticle* frame;
    TArticlesPaging* paging;
    QListWidget* lstPosts;
    QPushButton* btnCancel;
    QPushButton* btnPublish;
    QPushButton* btnPreview;
    QPushButton* btnSave;
    QPushButton* btnAddNew;
    QPushButton* btnFind;
    QAction* FPublish = nullptr;
    QAction* FAddNew = nullptr;
    QAction* FDelete = nullptr;
    QAction* FFind = nullptr;
    QMenu* mnuPostsPopup = nullptr;
};

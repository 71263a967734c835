#pragma once
// What an articles window knows about the article in its editor besides the
// controls: whether it is new, which records it edits, whether it can be
// published as it is, and which save came last, which decides whether the
// article is loaded again after the next save.

#include "TArticleItem.h"

#include <QList>

class TArticleEditState
{
public:
    bool NewMode = false;
    int MasterItemId = 0; // the article's list id; 0 when none
    int ActualItemId = 0; // the record edited: the pending version's id when there is one
    bool CanPublish = false;
    int SelectedIndex = -1;

    // After a list page was loaded for an article id (-1 a new article, 0 the
    // first entry, above 0 that article): takes the ids of the entry to
    // select and returns its index, -1 for none. A new article, an empty
    // list or an id the page does not hold leave the editor to a new
    // article.
    int TakeList(const QList<TArticleItem>& items, int articleId);
    // The ids of a chosen entry.
    void TakeEntry(const TArticleItem& item);
    // A new, never saved article: no ids, publishable as it is.
    void StartNew();

    // Called as a save starts: whether the article must be loaded again
    // afterwards. A save of another kind than the last, or of another
    // article, changes which record holds its text (a first save makes a
    // pending version, a publish drops it); a second save of the same kind
    // on the same article does not.
    bool ReloadAfter(bool publish);
    // The same answer without counting the save: asked before the save
    // goes out, as a refused save must not count.
    bool WouldReload(bool publish) const;
    // Forgets the last save (a window opened afresh).
    void ForgetSaves();

private:
    enum class TSaveKind { None, Save, Publish };
    TSaveKind LastSaveKind = TSaveKind::None;
    int LastSavedArticle = 0;
};

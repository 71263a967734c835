/*
 * Holds an articles editor's selection and save bookkeeping: TakeList, TakeEntry or StartNew set
 * which records are edited, and ReloadAfter compares each save with the last one it recorded,
 * which ForgetSaves clears.
 */
#include "TArticleEditState.h"

int TArticleEditState::TakeList(const QList<TArticleItem>& items, int articleId)
{
    MasterItemId = ActualItemId = 0;
    // Example: id 5 found at index 3 takes that entry; id 0 on an empty page, id -1, or an id the
    // page lacks give -1 and a new article.
    const int index = articleId > 0                        ? IndexOfItem(items, articleId)
                      : articleId == 0 && !items.isEmpty() ? 0
                                                           : -1;
    NewMode = index < 0;
    if (index >= 0)
        TakeEntry(items[index]);
    else
        StartNew();
    SelectedIndex = index;
    return index;
}

void TArticleEditState::TakeEntry(const TArticleItem& item)
{
    NewMode = false;
    MasterItemId = item.ItemId;
    ActualItemId = item.ActualId();
    CanPublish = item.HasPending;
}

void TArticleEditState::StartNew()
{
    NewMode = true;
    MasterItemId = ActualItemId = 0;
    CanPublish = true;
    SelectedIndex = -1;
}

bool TArticleEditState::WouldReload(bool publish) const
{
    const TSaveKind kind = publish ? TSaveKind::Publish : TSaveKind::Save;
    // A MasterItemId of 0 always reloads, as an unsaved article has no list id to compare.
    return LastSaveKind == TSaveKind::None || LastSaveKind != kind || LastSavedArticle != MasterItemId ||
           MasterItemId == 0;
}

bool TArticleEditState::ReloadAfter(bool publish)
{
    // Computed before recording, so the answer compares with the previous save: Save then Save on
    // article 7 gives false, a following Publish gives true.
    const bool reload = WouldReload(publish);
    LastSaveKind = publish ? TSaveKind::Publish : TSaveKind::Save;
    LastSavedArticle = MasterItemId;
    return reload;
}

void TArticleEditState::ForgetSaves()
{
    LastSaveKind = TSaveKind::None;
    LastSavedArticle = 0;
}

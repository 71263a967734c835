#include "TArticleEditState.h"

int TArticleEditState::TakeList(const QList<TArticleItem>& items, int articleId)
{
    MasterItemId = ActualItemId = 0;
    int index = -1;
    if (articleId == 0 && !items.isEmpty())
        index = 0;
    for (int i = 0; articleId > 0 && i < items.size(); ++i)
        if (items[i].ItemId == articleId)
            index = i;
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

bool TArticleEditState::ReloadAfter(bool publish)
{
    const TSaveKind kind = publish ? TSaveKind::Publish : TSaveKind::Save;
    const bool reload = LastSaveKind == TSaveKind::None || LastSaveKind != kind ||
                        LastSavedArticle != MasterItemId || MasterItemId == 0;
    LastSaveKind = kind;
    LastSavedArticle = MasterItemId;
    return reload;
}

void TArticleEditState::ForgetSaves()
{
    LastSaveKind = TSaveKind::None;
    LastSavedArticle = 0;
}

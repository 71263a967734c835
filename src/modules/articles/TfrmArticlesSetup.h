#pragma once
// "Articles Setup": the articles options of one level, the website's
// defaults (level 0, "All Articles Pages") or an articles page's, where
// every option also chooses between the page's own value and the default
// and the page's header text is edited. Offers both page templates with
// their insertable fields and components, and the date format builder.

#include "TArticlesConfig.h"
#include "TChildWindow.h"
#include "TLocking.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TArticlesTemplateTab;
class TDateFormatTab;
class TUseValueChoice;

class TfrmArticlesSetup : public TChildWindow
{
    Q_OBJECT
public:
    explicit TfrmArticlesSetup(TModuleHost& host);

    // Prepares the window for the level (0 for the website) and loads it.
    void Open(int pageThreadId, const QString& caption);

    int Level() const { return Config.PageThreadId; }
    int HeaderId() const { return FHeaderId; }
    bool OptionsDirty() const { return FOptionsDirty; }
    bool HeaderDirty() const { return FHeaderDirty; }
    QTabWidget* Tabs() const { return pgcSetup; }
    TDateFormatTab* DateFormat() const { return tabDateFormat; }
    TArticlesTemplateTab* ListView() const { return tabListView; }
    TArticlesTemplateTab* DetailView() const { return tabDetailView; }
    TUseValueChoice* Choice(TArticlesOption option) const { return Choices[static_cast<int>(option)]; }

    bool SaveChanges() override;
    void CancelChanges() override;
    void ApplyUserOptions() override;

protected:
    TBrMsgYnc CloseQuestion() const override;

private:
    void BuildControls();
    QWidget* BuildGeneral();
    QWidget* BuildCustomFields();
    void Load();
    void FillFieldLists();
    // What "if_start" and "if_end" insert: a conditional on a field the
    // user picks, or the component itself when none is picked.
    QString ConditionalToken(const QString& component);
    void OptionEdited();
    bool Save();
    void ShowFailure(int tab, QWidget* control, const QString& message);

    int FHostId = 0;
    int FHeaderId = 0;
    bool FOptionsDirty = false;
    bool FHeaderDirty = false;
    QString LastField;
    TArticlesConfig Config;
    TLocking Lock;

    QTabWidget* pgcSetup;
    QLineEdit* edtNoItemsInSumm;
    QLineEdit* edtMaxItemsPerPage;
    QLineEdit* edtPagingMaxRows;
    QCheckBox* chkAuthorRqd;
    QCheckBox* chkUseDfltAuthor;
    QWidget* lblHeader;
    QPlainTextEdit* memHeader;
    QPushButton* btnHeaderHtml;
    TArticlesTemplateTab* tabListView;
    TArticlesTemplateTab* tabDetailView;
    TDateFormatTab* tabDateFormat;
    std::array<QLineEdit*, 4> edtCustomField;
    std::array<TUseValueChoice*, kArticlesOptionCount> Choices;
};

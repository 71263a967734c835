#pragma once
// The editor of one article in the articles window: title and slug, the
// content in the HTML editor with the "More" tag button, and on
// "Supplementary" the author, date and time, RSS choice, the custom fields
// the options name, and the tag words. It fills from and collects into a
// TArticleRecord; every user edit raises Changed.

#include "TArticleRecord.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TArticleDateTime;
class TSlugFollower;
class TStyleMacros;
class TframeHtmlEdit;
class TLiveSplit;
class QToolButton;

class TframeArticle : public QWidget
{
    Q_OBJECT
public:
    explicit TframeArticle(QWidget* parent = nullptr);

    // For the pickers and the HTML dialogs; prepares the content editor with
    // its "More" button.
    void Prepare(int hostId, const TStyleMacros* styleMacros);
    // Labels the custom fields; a field without a name is hidden with its
    // buttons.
    void ApplyCustomNames(const std::array<QString, 4>& names);

    // While it answers true the window is filling the controls: the slug
    // does not follow the title. Set by the window.
    std::function<bool()> Loading;

    // Fills every control; the slug follows the title when it is empty.
    void Show(const TArticleRecord& article);
    TArticleRecord Collect() const;

    // The content's "More" button: inserts the tag at the caret, once.
    void InsertMoreTag();

    TSlugFollower& Slug() const { return *Follower; }
    TframeHtmlEdit* Content() const { return htmlEditContent; }
    // The content's editor with the live preview beside it.
    TLiveSplit* LivePreview() const { return splContent; }
    QTabWidget* Tabs() const { return pgcArticle; }
    QLineEdit* TitleBox() const { return edtTitle; }
    QLineEdit* SlugBox() const { return edtSlug; }
    QLineEdit* AuthorBox() const { return edtAuthor; }
    TArticleDateTime* DateTime() const { return dateTime; }
    void SetRssContentFlag(int flag);

signals:
    // An edit of the user's in any control but the content editor (the
    // window watches that one itself).
    void Changed();

private:
    void PickAuthor();
    void PickCustom(int field);

    int FHostId = 0;
    const TStyleMacros* FStyleMacros = nullptr;
    TSlugFollower* Follower;

    QLineEdit* edtTitle;
    QLineEdit* edtSlug;
    QTabWidget* pgcArticle;
    TframeHtmlEdit* htmlEditContent;
    TLiveSplit* splContent;
    QToolButton* btnLivePreview;
    QLineEdit* edtAuthor;
    TArticleDateTime* dateTime;
    QRadioButton* rbRssFull;
    QRadioButton* rbRssPartial;
    std::array<QLabel*, 4> lblCustom;
    std::array<QPlainTextEdit*, 4> memCustom;
    std::array<QPushButton*, 4> btnCustomHtml;
    std::array<QPushButton*, 4> btnCustomPick;
    QLineEdit* edtTagWords;
};

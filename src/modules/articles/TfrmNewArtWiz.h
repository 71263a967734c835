#pragma once
// "New Article": the essentials of a new article asked before the articles
// window opens it: title (the slug follows it until typed into), slug,
// author, date and time, RSS choice.

#include <QDateTime>
#include <QDialog>

class QLineEdit;
class QRadioButton;
class TArticleDateTime;
class TStyleMacros;

class TfrmNewArtWiz : public QDialog
{
    Q_OBJECT
public:
    TfrmNewArtWiz(QWidget* owner, int hostId, const TStyleMacros* styleMacros);

    void SetAuthor(const QString& author);

    QString Title() const;
    QString Slug() const;
    QString Author() const;
    QDateTime ItemDateTime() const;
    int RssContentFlag() const; // 0 full, 1 partial

private:
    void Confirm();

    int FHostId;
    const TStyleMacros* FStyleMacros;
    QLineEdit* edtTitle;
    QLineEdit* edtSlug;
    QLineEdit* edtAuthor;
    TArticleDateTime* dateTime;
    QRadioButton* rbRssFull;
    QRadioButton* rbRssPartial;
};

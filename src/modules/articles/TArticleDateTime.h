#pragma once
// An article's date and time: a date picker, a time picker and "Reset",
// which sets both to now. Used by the article editor and the wizard.

#include <QDateTime>
#include <QWidget>

class QDateEdit;
class QPushButton;
class QTimeEdit;

class TArticleDateTime : public QWidget
{
    Q_OBJECT
public:
    explicit TArticleDateTime(QWidget* parent = nullptr);

    // The date of the date picker plus the time of day of the time picker.
    QDateTime DateTime() const;
    void SetDateTime(const QDateTime& at);
    void Reset();

    QDateEdit* DatePicker() const { return dtpDate; }
    QTimeEdit* TimePicker() const { return dtpTime; }

signals:
    void Changed();

private:
    QDateEdit* dtpDate;
    QTimeEdit* dtpTime;
    QPushButton* btnResetDate;
};

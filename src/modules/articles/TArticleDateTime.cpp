/*
 * Puts a date editor, a time editor and a Reset button in one row and edits them as one QDateTime.
 * A change in either editor emits Changed; Reset, and SetDateTime given an invalid value, both
 * fill in the current date and time.
 */
#include "TArticleDateTime.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>

TArticleDateTime::TArticleDateTime(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    dtpDate = new QDateEdit(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    dtpDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpTime = new QTimeEdit(this);
    dtpTime->setObjectName(QStringLiteral("dtpTime"));
    dtpTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    btnResetDate = new QPushButton(QStringLiteral("Reset"), this);
    btnResetDate->setObjectName(QStringLiteral("btnResetDate"));
    btnResetDate->setToolTip(QStringLiteral("Resets Date and Time to current Date/Time"));
    layout->addWidget(dtpDate);
    layout->addWidget(dtpTime);
    layout->addWidget(btnResetDate);
    layout->addStretch(1);
    // Each editor signals on its own, so setting a new date and time can emit Changed twice.
    connect(dtpDate, &QDateEdit::dateChanged, this, &TArticleDateTime::Changed);
    connect(dtpTime, &QTimeEdit::timeChanged, this, &TArticleDateTime::Changed);
    connect(btnResetDate, &QPushButton::clicked, this, &TArticleDateTime::Reset);
}

QDateTime TArticleDateTime::DateTime() const
{
    // Date and time are joined as a local date-time.
    return QDateTime(dtpDate->date(), dtpTime->time());
}

void TArticleDateTime::SetDateTime(const QDateTime& at)
{
    // An invalid value, such as a default-constructed QDateTime, shows the current date and time
    // instead.
    const QDateTime when = at.isValid() ? at : QDateTime::currentDateTime();
    dtpDate->setDate(when.date());
    dtpTime->setTime(when.time());
}

void TArticleDateTime::Reset()
{
    SetDateTime(QDateTime::currentDateTime());
}

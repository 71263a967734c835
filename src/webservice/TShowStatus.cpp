#include "TShowStatus.h"

#include <QLabel>
#include <QProgressBar>
#include <QThread>

#include <algorithm>
#include <cmath>

int TShowStatus::FinishPauseMs = 250;

TShowStatus::TShowStatus(QProgressBar* bar, QLabel* label) : Bar(bar), Label(label)
{
    Label->clear();
    Bar->hide();
}

QString TShowStatus::StatusText() const
{
    const int max = std::max(1, Bar->maximum());
    const long percent = std::lround(100.0 * Bar->value() / max);
    return Activity + QLatin1Char(' ') + QString::number(percent) + QStringLiteral("% Done");
}

void TShowStatus::Show()
{
    Label->setText(StatusText());
    Bar->repaint();
    Label->repaint();
}

void TShowStatus::Start(const QString& activity, int steps)
{
    Activity = activity;
    Bar->setRange(0, std::max(1, steps));
    Bar->setValue(0);
    Bar->show();
    Show();
}

void TShowStatus::Step()
{
    Bar->setValue(std::min(Bar->value() + 1, Bar->maximum()));
    Show();
}

void TShowStatus::Finish()
{
    if (FinishPauseMs > 0)
        QThread::msleep(static_cast<unsigned long>(FinishPauseMs));
    Clear();
}

void TShowStatus::Clear()
{
    Bar->setValue(0);
    Bar->hide();
    Label->clear();
    Bar->repaint();
    Label->repaint();
}

/*
 * Drives a progress bar and a status label through one command: Start sets the range and shows the
 * bar, each Step advances it by one and rewrites the percentage, and Finish clears after
 * FinishPauseMs through a single-shot timer. Every change repaints at once.
 */
#include "TShowStatus.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

int TShowStatus::FinishPauseMs = 250;

TShowStatus::TShowStatus(QProgressBar* bar, QLabel* label) : Bar(bar), Label(label), Hider(new QTimer)
{
    Hider->setSingleShot(true);
    QObject::connect(Hider, &QTimer::timeout, [this] { Clear(); });
    Label->clear();
    Bar->hide();
}

TShowStatus::~TShowStatus()
{
    delete Hider;
}

QString TShowStatus::StatusText() const
{
    // A range of zero would divide by zero; e.g. value 2 of maximum 3 gives lround(66.7) = 67, so
    // "Saving 67% Done".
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
    // Stops a clear still pending from the last Finish, which would otherwise wipe this command's
    // bar.
    Hider->stop();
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
    // The eye gets its moment to see the command end, but the command's
    // next step does not wait for it.
    if (FinishPauseMs > 0)
        Hider->start(FinishPauseMs);
    else
        Clear();
}

void TShowStatus::Clear()
{
    Hider->stop();
    Bar->setValue(0);
    Bar->hide();
    Label->clear();
    Bar->repaint();
    Label->repaint();
}

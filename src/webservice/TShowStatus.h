#pragma once
// Progress of a command that makes several web-service calls: a status text
// with the percentage done and a progress bar, one step per finished call.
// Repaints at once, since the calls block the user-interface thread.

#include <QString>

class QLabel;
class QProgressBar;
class QTimer;

class TShowStatus
{
public:
    // Neither is owned.
    TShowStatus(QProgressBar* bar, QLabel* label);
    ~TShowStatus();
    TShowStatus(const TShowStatus&) = delete;
    TShowStatus& operator=(const TShowStatus&) = delete;

    void Start(const QString& activity, int steps);
    void Step();
    // Leaves the last percentage visible for a moment, then clears; the
    // command goes on meanwhile (a timer clears it).
    void Finish();
    // Clears at once, for a command that stops early.
    void Clear();

    // "<activity> N% Done"
    QString StatusText() const;

    // How long Finish keeps the last percentage on screen.
    static int FinishPauseMs;

private:
    QProgressBar* Bar;
    QLabel* Label;
    QString Activity;
    QTimer* Hider;

    void Show();
};

#pragma once
// Points the user store at an ini file in a fresh temporary folder for its
// lifetime, so that a test starts from a clean store and never touches the
// real one; the previous store is restored afterwards.

#include <QString>
#include <QTemporaryDir>

class TTempSettings
{
public:
    TTempSettings();
    ~TTempSettings();
    TTempSettings(const TTempSettings&) = delete;
    TTempSettings& operator=(const TTempSettings&) = delete;

    // The ini file that stands in for the store.
    QString Path() const { return FPath; }

private:
    QTemporaryDir Dir;
    QString FPath;
    QString Previous;
};

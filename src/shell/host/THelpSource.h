#pragma once
// Where the help window takes a help page from. The service's help site comes
// first (it may have been brought up to date since this copy of the program
// was installed); when it cannot be reached, the pages installed with the
// program, which always match the program, stand in for it, so the manual's
// own advice for that case can still be read.

#include <QString>
#include <QUrl>

class THelpSource
{
public:
    // folder: the help folder installed with the program; it may be
    // missing.
    explicit THelpSource(QString folder);
    // The running program's help folder: in its installed data folder, else
    // beside it.
    static QString Installed();

    // The installed copy of the page at a help address ("/manual/" is the
    // folder's "manual/index.html", the fragment kept); empty when the
    // address names no installed page.
    QUrl InstalledPage(const QUrl& address) const;

    // After the help window tried to load address: where it goes instead, or
    // an empty address to stay. Only a failed load of a page from elsewhere
    // with an installed copy is replaced.
    QUrl Instead(const QUrl& address, bool loaded) const;

private:
    QString Folder;
};

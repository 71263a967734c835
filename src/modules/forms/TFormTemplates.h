#pragma once
// The folder of local form templates beside the program ("formbuilder"),
// its listing, the names a template may be saved under, and the demo
// templates the program brings along.

#include <QString>
#include <QStringList>

class TFormTemplates
{
public:
    // folder: where the templates live; made when missing.
    explicit TFormTemplates(const QString& folder);
    // The program's folder, with the demo templates copied in the first
    // time it is used in a run where they are missing.
    static TFormTemplates Local();
    // Puts the local templates elsewhere (tests use a folder of their own);
    // the empty text goes back to the program's folder.
    static void SetLocalFolder(const QString& folder);

    const QString& Folder() const { return FFolder; }
    // The template names (file names without ".bft"), sorted.
    QStringList Names() const;
    QString PathOf(const QString& name) const;
    bool Exists(const QString& name) const;

    // The error for a name a template cannot be saved under, or the empty
    // text: a name is required, and it must stay a plain file name inside
    // the folder on every system.
    static QString NameError(const QString& name);

    // Copies each demo template that the folder lacks.
    void AddDemoTemplates() const;

private:
    QString FFolder;
};

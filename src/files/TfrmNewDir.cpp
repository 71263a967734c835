/*
 * Specialises the name dialog for a new folder. Typing is cleaned by the URL-name rule, and OK
 * needs a non-empty name that LegalDirName leaves unchanged.
 */
#include "TfrmNewDir.h"

#include "TMessages.h"
#include "TNameRules.h"

TfrmNewDir::TfrmNewDir(QWidget* parent)
    : TNameDialog(QStringLiteral("New Directory"), QStringLiteral("Directory Name:"), parent)
{
    setObjectName(QStringLiteral("frmNewDir"));
}

QString TfrmNewDir::CleanName(const QString& text) const
{
    return CleanUrlName(text);
}

bool TfrmNewDir::CheckName(const QString& text)
{
    if (text.isEmpty())
        return Refuse(MessageText(QStringLiteral("000063a")));
    if (LegalDirName(text) != text)
        return Refuse(IllegalDirNameMessage(text));
    return true;
}

#pragma once
// Asks for the name of a new website folder.

#include "TNameDialog.h"

class TfrmNewDir : public TNameDialog
{
    Q_OBJECT
public:
    explicit TfrmNewDir(QWidget* parent = nullptr);

protected:
    QString CleanName(const QString& text) const override;
    bool CheckName(const QString& text) override;
};

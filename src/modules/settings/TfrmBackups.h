#pragma once
// The address a website backup is mailed to.

#include "TFieldDialog.h"

class TfrmBackups : public TFieldDialog
{
    Q_OBJECT
public:
    explicit TfrmBackups(QWidget* parent);

    void SetAddress(const QString& address);
    QString Address() const;

protected:
    // The address must be there and look like one.
    bool Save() override;
};

#pragma once
// "Use this Value" / "Use Default": whether an articles page takes its own
// value of an option or the website's. Neither may be chosen.

#include <QWidget>

class QButtonGroup;
class QRadioButton;

class TUseValueChoice : public QWidget
{
    Q_OBJECT
public:
    TUseValueChoice(const QString& name, QWidget* parent);

    // 1 "Use this Value", 0 "Use Default", -1 neither.
    int Switch() const;
    void SetSwitch(int value);

signals:
    void Changed();

private:
    QButtonGroup* Group;
    QRadioButton* rbUseValue;
    QRadioButton* rbUseDefault;
};

#include "TUseValueChoice.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>

TUseValueChoice::TUseValueChoice(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rbUseValue = new QRadioButton(QStringLiteral("Use this Value"), this);
    rbUseValue->setObjectName(QStringLiteral("rbUseValue"));
    rbUseDefault = new QRadioButton(QStringLiteral("Use Default"), this);
    rbUseDefault->setObjectName(QStringLiteral("rbUseDefault"));
    Group = new QButtonGroup(this);
    Group->addButton(rbUseValue, 1);
    Group->addButton(rbUseDefault, 0);
    layout->addWidget(rbUseValue);
    layout->addWidget(rbUseDefault);
    layout->addStretch(1);
    // The two captions are never cut short by a narrow window.
    setMinimumWidth(sizeHint().width());
    connect(Group, &QButtonGroup::idClicked, this, &TUseValueChoice::Changed);
}

int TUseValueChoice::Switch() const
{
    return Group->checkedId(); // -1 when neither is checked
}

void TUseValueChoice::SetSwitch(int value)
{
    const QSignalBlocker block(Group);
    // Neither checked needs the group to let go of its choice first.
    Group->setExclusive(false);
    rbUseValue->setChecked(value == 1);
    rbUseDefault->setChecked(value == 0);
    Group->setExclusive(true);
}

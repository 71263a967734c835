#pragma once
// Binds a drop-down list to the five link targets. The link's target
// attribute is "_" + the code; "none" means no target attribute.

#include <QString>

class QComboBox;

class TLinkTarget
{
public:
    // Fills the list with the five captions.
    explicit TLinkTarget(QComboBox& list);

    QString TargetCode() const;
    // Chooses the item of the code (any letter case); an unknown code leaves
    // "Same Page".
    void SelectTarget(const QString& code);

    static QString Caption(int index);
    static QString Code(int index);
    static constexpr int Count = 5;

private:
    QComboBox& List;
};

#pragma once
// Modal pick-one dialog: a label and a choose-only list of texts each carrying
// an integer id. OK needs a chosen item; the caller then reads its text and id.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class TfrmComboSelect : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmComboSelect(QWidget* parent = nullptr);

    // The window caption is the dialog's windowTitle.
    void SetLabel(const QString& text);
    // Shown with ShowError when OK is pressed with nothing chosen.
    void SetRequiredMessage(const QString& text);

    // Items are added unchosen; the user picks one.
    void AddItem(const QString& text, int id);
    void ClearItems();
    void SelectId(int id);

    bool HasSelection() const;
    QString SelectedText() const;
    // The chosen item's id, or -1 when nothing is chosen.
    int SelectedId() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OkClicked();

    QLabel* m_lblItemName;
    QComboBox* m_cboItems;
    QPushButton* m_btnOK;
    QPushButton* m_btnCancel;
    QString m_requiredMessage;
};

#pragma once
// Modal pick-one dialog: a label and a choose-only list of texts each carrying
// an integer id. OK needs a chosen item; the caller then reads its text and id.

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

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

// One line of a pick-one dialog: its text and the id it carries.
struct TPick
{
    QString Text;
    int Id = 0;
};

// How a width given to PickOne applies: the list grows until the dialog is
// that wide, or the dialog is made at least that wide.
enum class TPickWidth { Exact, AtLeast };

// The pick-one dialog with a caption, a label, the text shown when OK is
// pressed with nothing chosen, and its lines; preselect is the id of the
// line chosen at first (-1 for none), width the dialog's (0 for its own).
// None when cancelled.
std::optional<TPick> PickOne(QWidget* parent, const QString& caption, const QString& label,
                             const QString& required, const QList<TPick>& lines, int preselect = -1,
                             int width = 0, TPickWidth widthMode = TPickWidth::Exact);

#pragma once
// "Option Field Options": the options of an option field, each ticked while
// in use. Options can be added, renamed and withdrawn (unticked), never
// removed or moved, since products store them by their line number.

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmOptFieldOpts : public QDialog
{
    Q_OBJECT
public:
    TfrmOptFieldOpts(QWidget* parent, const QString& options);

    // The edited option list text, after OK.
    QString Options() const { return FOptions; }

private:
    void LineChosen();
    void TextEdited(const QString& text);
    void AddOption();
    void TryAccept();

    QListWidget* chklstOpts;
    QLineEdit* edtOption;
    QPushButton* btnAdd;
    QString FOptions;
};

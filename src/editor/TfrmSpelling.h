#pragma once
// "Check Spelling...": walks from the caret to each misspelt word of an HTML
// editor in turn, selects it and asks in this dialog what to do with it:
// change it to a suggestion (or a word typed), skip it, ignore it
// everywhere, add it to the user's dictionary, or stop.

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TSourceEdit;
class TSpellMarker;

class TfrmSpelling : public QDialog
{
    Q_OBJECT
public:
    // The dialog's answers; Rejected (0) stops the walk.
    enum TAnswer { Change = 2, Skip, IgnoreAll, AddToDictionary };

    TfrmSpelling(const QString& word, const QStringList& suggestions, QWidget* parent = nullptr);

    // The word to put in place of the misspelt one.
    QString Replacement() const;

    // The walk over the editor's text; its messages go through the
    // messages module, each word's dialog through the show-modal hook.
    static void Walk(TSourceEdit& editor, TSpellMarker& marker, QWidget* owner);

    QLabel* lblWord;
    QLineEdit* edtChangeTo;
    QListWidget* lstSuggestions;
    QPushButton* btnChange;
    QPushButton* btnSkip;
    QPushButton* btnIgnoreAll;
    QPushButton* btnAdd;
    QPushButton* btnClose;
};

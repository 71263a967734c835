/*
 * Runs the spell-check walk. Walk goes from the caret to each word the marker has flagged, selects
 * it and opens one dialog per word, whose result code is the answer chosen. The dialog only shows
 * the word and its suggestions and reports which button was pressed. Walk then replaces the text,
 * ignores or adds the word through the shared spelling object, or stops.
 */
#include "TfrmSpelling.h"

#include "TMessages.h"
#include "TModal.h"
#include "TSourceEdit.h"
#include "TSpellChecker.h"
#include "TSpellMarker.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSpelling::TfrmSpelling(const QString& word, const QStringList& suggestions, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSpelling"));
    setWindowTitle(QStringLiteral("Check Spelling"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Not in dictionary:"), this), 0, 0);
    lblWord = new QLabel(word, this);
    lblWord->setObjectName(QStringLiteral("lblWord"));
    QFont bold = lblWord->font();
    bold.setBold(true);
    lblWord->setFont(bold);
    grid->addWidget(lblWord, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Change to:"), this), 1, 0);
    // The change-to field starts at the first suggestion, or at the word itself when there are
    // none.
    edtChangeTo = new QLineEdit(suggestions.value(0, word), this);
    edtChangeTo->setObjectName(QStringLiteral("edtChangeTo"));
    grid->addWidget(edtChangeTo, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Suggestions:"), this), 2, 0, Qt::AlignTop);
    lstSuggestions = new QListWidget(this);
    lstSuggestions->setObjectName(QStringLiteral("lstSuggestions"));
    lstSuggestions->addItems(suggestions);
    if (!suggestions.isEmpty())
        lstSuggestions->setCurrentRow(0);
    grid->addWidget(lstSuggestions, 2, 1);

    auto* buttons = new QVBoxLayout;
    const auto button = [this, buttons](const char* name, const QString& caption, int answer) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        // Each button closes the dialog with its answer as the result code; the answers start at 2
        // so none equals Accepted, and Close returns Rejected.
        connect(b, &QPushButton::clicked, this, [this, answer] { done(answer); });
        return b;
    };
    btnChange = button("btnChange", QStringLiteral("Change"), Change);
    btnSkip = button("btnSkip", QStringLiteral("Skip"), Skip);
    btnIgnoreAll = button("btnIgnoreAll", QStringLiteral("Ignore All"), IgnoreAll);
    btnAdd = button("btnAdd", QStringLiteral("Add to Dictionary"), AddToDictionary);
    btnClose = button("btnClose", QStringLiteral("Close"), Rejected);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 3, 1);
    btnChange->setDefault(true);

    // Picking a suggestion copies it into the change-to field, and a double-click answers Change
    // at once.
    connect(lstSuggestions, &QListWidget::currentTextChanged, edtChangeTo, &QLineEdit::setText);
    connect(lstSuggestions, &QListWidget::itemDoubleClicked, this, [this] { done(Change); });
    connect(edtChangeTo, &QLineEdit::textChanged, this,
            [this](const QString& text) { btnChange->setEnabled(!text.trimmed().isEmpty()); });
    // Change is offered only while the field holds more than spaces, so an empty replacement
    // cannot be chosen.
    btnChange->setEnabled(!edtChangeTo->text().trimmed().isEmpty());
}

QString TfrmSpelling::Replacement() const
{
    return edtChangeTo->text().trimmed();
}

void TfrmSpelling::Walk(TSourceEdit& editor, TSpellMarker& marker, QWidget* owner)
{
    if (!marker.Active()) {
        ShowInfo(MessageText(QStringLiteral("000826a")));
        return;
    }
    TSpelling& spelling = TSpelling::Instance();
    // The walk starts at the caret, not at the top of the text.
    int from = static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    for (;;) {
        // What is still waiting (an edit just made, a word just added) is
        // checked first, so that the walk never stops at a stale mark.
        marker.CheckAll();
        int start = 0;
        int end = 0;
        if (!marker.NextMarked(from, start, end)) {
            ShowInfo(MessageText(QStringLiteral("000825a")));
            return;
        }
        // The word is selected and scrolled into view before its dialog opens.
        editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(start),
                             static_cast<long>(end));
        editor.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
        const QString word = marker.WordAt(start);
        TfrmSpelling dialog(word, marker.Suggestions(word), owner);
        // Every answer goes on after this word, so the walk always ends.
        from = end;
        switch (ShowModal(dialog)) {
        case Change: {
            const QString replacement = dialog.Replacement();
            marker.Replace(start, end, replacement);
            // After a change the walk resumes past the new text, counted in UTF-8 bytes like the
            // positions the editor uses. For example, a word at 10 to 15 replaced by a four-letter
            // word with one two-byte letter goes on from 15.
            from = start + static_cast<int>(replacement.toUtf8().size());
            break;
        }
        case Skip:
            break;
        case IgnoreAll:
            spelling.IgnoreAll(word);
            break;
        case AddToDictionary:
            // A failed save is reported with the personal dictionary's file, and the walk still
            // goes on.
            if (!spelling.AddToDictionary(word))
                ShowError(MessageText(QStringLiteral("000827a")) + spelling.PersonalFile());
            break;
        // Close, Esc or any other result ends the walk.
        default:
            return;
        }
    }
}

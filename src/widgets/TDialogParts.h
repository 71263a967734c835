#pragma once
// Pieces shared by the editor's dialogs.

#include <QString>
#include <QStringList>

class QBoxLayout;
class QDialog;
class QPlainTextEdit;
class QPushButton;

// Adds the row of the "OK" (default, btnOK) and "Cancel" (btnCancel) buttons
// to the layout. Cancel rejects; OK is left to the dialog, which checks its
// fields first. Returns the OK button.
QPushButton* AddOkCancel(QDialog& dialog, QBoxLayout& layout);

class QComboBox;
class QLineEdit;
class QWidget;

// A drop-down list with the given items; editable lists accept only digits
// and Backspace, at most maxTyped of them (0: no limit).
QComboBox* NumberList(QWidget* parent, const char* name, const QStringList& items, bool editable,
                      int maxTyped = 0);
// A choose-only drop-down list.
QComboBox* ChoiceList(QWidget* parent, const char* name, const QStringList& items);
// A text box that accepts only digits and Backspace.
QLineEdit* NumberEdit(QWidget* parent, const char* name, const QString& text = QString());
// "1" .. "n".
QStringList NumberItems(int first, int last);
// "px" for "Pixels", "%" for "Percent".
QString UnitsCode(const QString& unitsItem);
// The item of a units code.
QString UnitsItem(const QString& code);

// A box that shows a value kept elsewhere: read-only, with the window's
// background instead of an edit box's, and left out of the Tab order.
void ShowReadOnly(QLineEdit& box);

// A multi-line field's text with every line ended by CR LF but the last, as
// the wire carries it.
QString MemoText(const QPlainTextEdit& memo);
// Shows a text whose lines end in CR LF (or LF).
void SetMemoText(QPlainTextEdit& memo, const QString& text);

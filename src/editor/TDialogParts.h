#pragma once
// Pieces shared by the editor's dialogs.

#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;

// Adds the row of the "OK" (default, btnOK) and "Cancel" (btnCancel) buttons
// to the layout. Cancel rejects; OK is left to the dialog, which checks its
// fields first. Returns the OK button.
QPushButton* AddOkCancel(QDialog& dialog, QBoxLayout& layout);

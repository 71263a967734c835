#pragma once
// The special-character picker: a grid of 20 columns by 7 rows of cells
// showing the characters, with a cursor moved by the mouse or the arrow
// keys; Enter or a click on the cursor picks the entity text of the cell.

#include <QDialog>
#include <QPoint>
#include <QString>

class QLabel;

// The entity texts in cell order (row x 20 + column).
const QStringList& SymbolEntities();

class TfrmSymbolSelect : public QDialog
{
    Q_OBJECT
public:
    static constexpr int Columns = 20;
    static constexpr int Rows = 7;
    static constexpr int CellWidth = 20;
    static constexpr int CellHeight = 24;

    explicit TfrmSymbolSelect(QWidget* parent = nullptr);

    // The entity text chosen with OK.
    QString Entity() const { return Chosen; }
    QPoint Cursor() const { return FCursor; } // x column, y row

    void MoveCursor(int column, int row);
    // Picks the cell under the cursor: closes with OK when it holds an
    // entity; beeps and stays open otherwise. Whether it picked.
    bool PickCursor();

    QWidget* Picture() const { return imgSymbols; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class TSymbolPicture;
    QWidget* imgSymbols = nullptr;
    QPoint FCursor;
    QString Chosen;
};

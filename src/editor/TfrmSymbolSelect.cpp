/*
 * Shows a fixed grid of HTML character entities and lets the user pick one. TSymbolPicture draws
 * each entity as a browser would show it and turns mouse moves and clicks into calls on the
 * dialog's MoveCursor and PickCursor, reading FCursor directly; arrow keys go through the same
 * calls. Cell i is column i % Columns and row i / Columns, and the same index selects the entity,
 * so picking a cell stores that entity's text in Chosen and accepts the dialog.
 */
#include "TfrmSymbolSelect.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace {
// Entry 121 is a tilde without its semicolon; it goes into the page as it
// stands.
const char* const Entities =
    "&Aacute; &aacute; &Acirc; &acirc; &agrave; &Agrave; &Aring; &aring; &Atilde; &atilde; &Auml; &auml; "
    "&#180; &AElig; &aelig; &brvbar; &Ccedil; &ccedil; &#138; &#142; &#94; &cedil; &cent; &clubs; &copy; "
    "&curren; &dagger; &deg; &diams; &divide; &Dagger; &dbquo; &quot; &darr; &Eacute; &eacute; &Ecirc; "
    "&ecirc; &Egrave; &egrave; &Euml; &euml; &#133; &mdash; &ndash; &ETH; &eth; &#128; &ordf; &#131; &#96; "
    "&gt; &#136; &hearts; &Iacute; &iacute; &Icirc; &icirc; &Igrave; &igrave; &Iuml; &iuml; &iexcl; &laquo; "
    "&larr; &ldquo; &lsaquo; &lsquo; &lt; &#154; &#158; &macr; &ordm; &micro; &middot; &times; &ntilde; "
    "&Ntilde; &not; &Oacute; &oacute; &Ocirc; &ocirc; &Ograve; &ograve; &Oslash; &oslash; &Otilde; &otilde; "
    "&Ouml; &ouml; &#140; &#156; &frac12; &frac14; &oline; &permil; &para; &plusmn; &pound; &reg; &raquo; "
    "&rarr; &#125; &rdquo; &rsaquo; &rsquo; &sect; &sbquo; &#39; &#149; &shy; &spades; &sup1; &sup2; &sup3; "
    "&szlig; &THORN; &thorn; &frac34; &tilde; &tilde &trade; &Uacute; &uacute; &Ucirc; &ucirc; &Ugrave; "
    "&ugrave; &Uuml; &uuml; &uml; &uarr; &Yuml; &#124; &Yacute; &yacute; &yuml; &yen;";

// What a browser shows for an entity: numbers 128 to 159 are read as the
// Windows code page, as browsers do; the rest as HTML.
QString Shown(const QString& entity)
{
    // A zero entry has no character of its own and falls through to the HTML parse below.
    static const char16_t Cp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (entity.startsWith(QLatin1String("&#"))) {
        // mid drops the leading "&#" and the closing semicolon: "&#133;" gives 133, which indexes
        // the table at 5.
        const int code = entity.mid(2, entity.size() - 3).toInt();
        if (code >= 128 && code < 160 && Cp1252[code - 128])
            return QString(QChar(Cp1252[code - 128]));
    }
    // These two are answered before the parser: the first with its character, and the soft hyphen
    // as a visible hyphen, since its own character would draw nothing in a cell.
    if (entity == QLatin1String("&dbquo;"))
        return QStringLiteral("\u201E");
    if (entity == QLatin1String("&shy;"))
        return QStringLiteral("-");
    const QString text = QTextDocumentFragment::fromHtml(entity).toPlainText();
    // A result longer than two characters is not one shown symbol, so it becomes a question mark.
    return text.size() <= 2 ? text : QStringLiteral("?");
}
} // namespace

const QStringList& SymbolEntities()
{
    // Built once. Entries are split on single spaces, so a doubled space in Entities would add an
    // empty entry and shift every later cell.
    static const QStringList list = QString::fromLatin1(Entities).split(QLatin1Char(' '));
    return list;
}

// The picture: the characters in their cells and the cursor over one cell.
class TSymbolPicture : public QWidget
{
public:
    explicit TSymbolPicture(TfrmSymbolSelect& dialog) : QWidget(&dialog), Dialog(dialog)
    {
        setObjectName(QStringLiteral("imgSymbols"));
        // The size is fixed so the pixel-to-cell division in the mouse handlers matches the
        // painted cells.
        setFixedSize(TfrmSymbolSelect::Columns * TfrmSymbolSelect::CellWidth,
                     TfrmSymbolSelect::Rows * TfrmSymbolSelect::CellHeight);
        // Tracking makes plain hovering move the cursor; the opaque flag holds because paintEvent
        // fills the whole rectangle.
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        QFont font = p.font();
        font.setPixelSize(14);
        p.setFont(font);
        const QStringList& entities = SymbolEntities();
        for (int i = 0; i < TfrmSymbolSelect::Columns * TfrmSymbolSelect::Rows; ++i) {
            const QRect cell = Cell(i % TfrmSymbolSelect::Columns, i / TfrmSymbolSelect::Columns);
            p.setPen(QColor(212, 208, 200));
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            // Every cell gets its border; cells past the end of the list stay blank.
            if (i < entities.size()) {
                p.setPen(Qt::black);
                p.drawText(cell, Qt::AlignCenter, Shown(entities.at(i)));
            }
        }
        p.setPen(QPen(QColor(0, 0, 160), 2));
        p.setBrush(Qt::NoBrush);
        // The cursor frame is inset by one pixel so its two-pixel pen stays inside the cell.
        p.drawRect(Cell(Dialog.FCursor.x(), Dialog.FCursor.y()).adjusted(1, 1, -1, -1));
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        // MoveCursor clamps the cell, so a position on or past the edge still lands on a valid
        // cell.
        Dialog.MoveCursor(at.x() / TfrmSymbolSelect::CellWidth, at.y() / TfrmSymbolSelect::CellHeight);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        const QPoint cell(at.x() / TfrmSymbolSelect::CellWidth, at.y() / TfrmSymbolSelect::CellHeight);
        // The first click moves the cursor, and a second click on the same cell picks it.
        if (cell == Dialog.FCursor)
            Dialog.PickCursor();
        else
            Dialog.MoveCursor(cell.x(), cell.y());
    }

private:
    static QRect Cell(int column, int row)
    {
        return QRect(column * TfrmSymbolSelect::CellWidth, row * TfrmSymbolSelect::CellHeight,
                     TfrmSymbolSelect::CellWidth, TfrmSymbolSelect::CellHeight);
    }

    TfrmSymbolSelect& Dialog;
};

TfrmSymbolSelect::TfrmSymbolSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSymbolSelect"));
    setWindowTitle(QStringLiteral("Special Symbols"));
    imgSymbols = new TSymbolPicture(*this);
    auto* prompt =
        new QLabel(QStringLiteral(" Click the symbol you want or use the arrow keys and press Enter"), this);
    prompt->setObjectName(QStringLiteral("lblPrompt"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 0);
    layout->setSpacing(0);
    layout->addWidget(imgSymbols);
    layout->addWidget(prompt);
    // Two pixels for the side margins and twenty for the prompt row below the picture.
    setFixedSize(imgSymbols->width() + 2, imgSymbols->height() + 20);
    // Strong focus lets the dialog itself receive the arrow and Enter keys.
    setFocusPolicy(Qt::StrongFocus);
}

void TfrmSymbolSelect::showEvent(QShowEvent* event)
{
    // Each showing starts at the top-left cell.
    MoveCursor(0, 0);
    QDialog::showEvent(event);
}

void TfrmSymbolSelect::MoveCursor(int column, int row)
{
    const QPoint cell(qBound(0, column, Columns - 1), qBound(0, row, Rows - 1));
    // An unchanged cell skips the repaint.
    if (cell == FCursor)
        return;
    FCursor = cell;
    imgSymbols->update();
}

bool TfrmSymbolSelect::PickCursor()
{
    const int index = FCursor.y() * Columns + FCursor.x();
    // A blank cell beyond the entity list beeps and keeps the dialog open.
    if (index >= SymbolEntities().size()) {
        QApplication::beep();
        return false;
    }
    Chosen = SymbolEntities().at(index);
    accept();
    return true;
}

void TfrmSymbolSelect::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        MoveCursor(FCursor.x() - 1, FCursor.y());
        break;
    case Qt::Key_Right:
        MoveCursor(FCursor.x() + 1, FCursor.y());
        break;
    case Qt::Key_Up:
        MoveCursor(FCursor.x(), FCursor.y() - 1);
        break;
    case Qt::Key_Down:
        MoveCursor(FCursor.x(), FCursor.y() + 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PickCursor();
        break;
    default:
        QDialog::keyPressEvent(event); // Esc closes without a choice
        return;
    }
    // Handled keys are marked accepted so they go no further.
    event->accept();
}

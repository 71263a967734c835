/*
 * Collects the list view grid block: row and column counts plus six HTML pieces, starting from a
 * default TListGridParams. The counts are text passed through TGridBlock::CleanCount, both while
 * the user types and again in Params. OK goes through TryAccept, which accepts only when both
 * counts are nonzero. Index i names the same member in kHtmlNames, kHtmlCaptions, values and the
 * pointers in Params.
 */
#include "TfrmGridParams.h"

#include "TDialogParts.h"
#include "TShopWindowParts.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kHtmlNames[6] = {"edtTableStart", "edtRowStart", "edtColStart",
                                   "edtColEnd",     "edtRowEnd",   "edtTableEnd"};
const char* const kHtmlCaptions[6] = {"Table Start HTML:", "Row Start HTML:", "Col Start HTML:",
                                      "Col End HTML:",     "Row End HTML:",   "Table End HTML:"};

} // namespace

TfrmGridParams::TfrmGridParams(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGridParams"));
    setWindowTitle(QStringLiteral("Grid Paramaters"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const TListGridParams defaults;
    const QString values[6] = {defaults.TableStart, defaults.RowStart, defaults.ColStart,
                               defaults.ColEnd,     defaults.RowEnd,   defaults.TableEnd};
    // Builds a number box that holds at most two characters. Clearing it leaves "0", as the
    // handler's comment states.
    const auto count = [&](const char* name, const QString& value) {
        QLineEdit* box = NumberEdit(this, name, value);
        box->setMaxLength(2);
        box->setMaximumWidth(40);
        // What is left of a change is a whole number, "0" when nothing.
        connect(box, &QLineEdit::textEdited, this, [box](const QString& text) {
            const QString clean = TGridBlock::CleanCount(text);
            // setText is called only when the cleaned text differs, so typing valid digits never
            // moves the caret.
            if (clean != text)
                box->setText(clean);
        });
        return box;
    };
    edtRows = count("edtRows", defaults.Rows);
    edtCols = count("edtCols", defaults.Cols);
    form->addRow(QStringLiteral("Number of Rows:"), edtRows);
    form->addRow(QStringLiteral("Number of Cols:"), edtCols);
    for (int i = 0; i < 6; ++i) {
        edtHtml[i] = new QLineEdit(values[i], this);
        edtHtml[i]->setObjectName(QLatin1String(kHtmlNames[i]));
        form->addRow(QLatin1String(kHtmlCaptions[i]), edtHtml[i]);
    }
    layout->addLayout(form);
    connect(AddOkCancel(*this, *layout), &QPushButton::clicked, this, &TfrmGridParams::TryAccept);
    // The width is fixed at 420 and the height is whatever the layout already has.
    resize(420, height());
}

TListGridParams TfrmGridParams::Params() const
{
    TListGridParams p;
    // Cleaned again here because textEdited fires only on typing; the default values never pass
    // through the handler.
    p.Rows = TGridBlock::CleanCount(edtRows->text());
    p.Cols = TGridBlock::CleanCount(edtCols->text());
    QString* html[6] = {&p.TableStart, &p.RowStart, &p.ColStart, &p.ColEnd, &p.RowEnd, &p.TableEnd};
    for (int i = 0; i < 6; ++i)
        *html[i] = edtHtml[i]->text();
    return p;
}

void TfrmGridParams::TryAccept()
{
    const TListGridParams p = Params();
    // Rows are checked before columns, so with both at zero only the rows error shows and the rows
    // box gets focus.
    if (p.Rows.toInt() == 0) {
        ShowError(Msg("000520a"));
        edtRows->setFocus();
        return;
    }
    if (p.Cols.toInt() == 0) {
        ShowError(Msg("000521a"));
        edtCols->setFocus();
        return;
    }
    accept();
}

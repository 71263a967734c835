/*
 * Collects the cart grid block's HTML pieces, column headers and column fields, starting from the
 * values of a default TCartGridParams. The seven line edits are kept in an array, and index i
 * means the same member in kNames, kCaptions, the constructor's values and the pointers in Params.
 * "Add..." lets the user pick one of the names passed to the constructor and appends its field
 * token to the fields box. OK goes through TryAccept, which accepts only when
 * TGridBlock::CartColumnsMatch passes the values read back from the widgets.
 */
#include "TfrmCartGridParams.h"

#include "TDialogParts.h"
#include "TOptionList.h"
#include "TShopTemplateTokens.h"
#include "TShopWindowParts.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The order here must match kCaptions, the constructor's values and the html array in Params. If
// one of them is reordered alone, a value lands under the wrong caption or in the wrong member.
const char* const kNames[7] = {"edtTableStart", "edtRowStart", "edtColStart",      "edtColEnd",
                               "edtRowEnd",     "edtTableEnd", "edtExtTotalFormat"};
const char* const kCaptions[7] = {"Table Start HTML:", "Row Start HTML:", "Col Start HTML:",  "Col End HTML:",
                                  "Row End HTML:",     "Table End HTML:", "Ext Total Format:"};

} // namespace

TfrmCartGridParams::TfrmCartGridParams(QWidget* parent, const QStringList& fields)
    : QDialog(parent), Fields(fields)
{
    setObjectName(QStringLiteral("frmCartGridParams"));
    setWindowTitle(QStringLiteral("Shopping Cart Grid Paramaters"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const TCartGridParams defaults;
    const QString values[7] = {defaults.TableStart,    defaults.RowStart, defaults.ColStart,
                               defaults.ColEnd,        defaults.RowEnd,   defaults.TableEnd,
                               defaults.ExtTotalFormat};
    for (int i = 0; i < 7; ++i) {
        edtHtml[i] = new QLineEdit(values[i], this);
        edtHtml[i]->setObjectName(QLatin1String(kNames[i]));
        form->addRow(QLatin1String(kCaptions[i]), edtHtml[i]);
    }
    // Headers and fields are shown one entry per line, and Params splits them back with TextLines.
    memHeaders = new QPlainTextEdit(defaults.Headers.join(QLatin1Char('\n')), this);
    memHeaders->setObjectName(QStringLiteral("memHeaders"));
    form->addRow(QStringLiteral("Column Headers:"), memHeaders);
    memFields = new QPlainTextEdit(defaults.Fields.join(QLatin1Char('\n')), this);
    memFields->setObjectName(QStringLiteral("memFields"));
    auto* add = new QPushButton(QStringLiteral("Add..."), this);
    add->setObjectName(QStringLiteral("btnAdd"));
    // Not auto-default, so the button does not become the dialog's default button when it gets
    // focus.
    add->setAutoDefault(false);
    form->addRow(QStringLiteral("Column Fields:"), memFields);
    form->addRow(QString(), add);
    layout->addLayout(form);
    connect(add, &QPushButton::clicked, this, &TfrmCartGridParams::AddField);
    // The button returned by AddOkCancel is connected to TryAccept, which runs the check before
    // accept().
    connect(AddOkCancel(*this, *layout), &QPushButton::clicked, this, &TfrmCartGridParams::TryAccept);
    resize(480, 560);
}

TCartGridParams TfrmCartGridParams::Params() const
{
    TCartGridParams p;
    QString* html[7] = {&p.TableStart, &p.RowStart, &p.ColStart,      &p.ColEnd,
                        &p.RowEnd,     &p.TableEnd, &p.ExtTotalFormat};
    for (int i = 0; i < 7; ++i)
        *html[i] = edtHtml[i]->text();
    p.Headers = TextLines(memHeaders->toPlainText());
    p.Fields = TextLines(memFields->toPlainText());
    return p;
}

void TfrmCartGridParams::AddField()
{
    QList<TPick> lines;
    // Each pick's id is its index in Fields; only the chosen text is used afterwards.
    for (int i = 0; i < Fields.size(); ++i)
        lines.append({Fields[i], i});
    const auto chosen = PickOne(this, QStringLiteral("Select Field"), QStringLiteral("Field Name:"),
                                QStringLiteral("Please select a Field Name"), lines);
    if (!chosen)
        return;
    QString text = memFields->toPlainText();
    // Puts the token on a line of its own. "a\nb" gets a newline before the token, while an empty
    // box or one already ending in a newline gets none. This avoids both a blank line and a token
    // joined onto the last field.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    memFields->setPlainText(text + TShopTemplateTokens::Field(chosen->Text));
}

void TfrmCartGridParams::TryAccept()
{
    // On a mismatch the dialog stays open and focus goes to the headers box.
    if (!TGridBlock::CartColumnsMatch(Params())) {
        ShowError(Msg("000517a"));
        memHeaders->setFocus();
        return;
    }
    accept();
}

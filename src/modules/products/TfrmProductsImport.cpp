/*
 * Builds product rows from pasted spreadsheet columns, one field at a time. Load reads the shop
 * set-up into FImport, whose entries each hold a field's pasted lines and a tick; the field map
 * shows these entries, and the text box shows and edits the lines of the chosen one, kept in
 * Shown. Filling is on while the code itself fills the widgets, so their change signals do not
 * alter the entries. Insert checks that all ticked columns have the same number of rows and hold
 * no tab, then sends FImport's data set. Unsent makes closing ask first while pasted data has not
 * been inserted.
 */
#include "TfrmProductsImport.h"

#include "TNameRules.h"
#include "TOptionList.h"
#include "TProductCalls.h"
#include "TRemoteDataSet.h"
#include "TShopConfig.h"
#include "TShopWindowParts.h"
#include "TTextUtils.h"
#include "TWindowGeometry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>

namespace {
// The field list never takes more than this from the pasted data.
constexpr int MostFieldMapWidth = 480;
} // namespace

TfrmProductsImport::TfrmProductsImport(QWidget* parent, int hostId) : QDialog(parent), HostId(hostId)
{
    setObjectName(QStringLiteral("frmProductsImport"));
    setWindowTitle(QStringLiteral("Importer"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Field Map"), this), 0, 0);
    lstFieldMap = new QListWidget(this);
    lstFieldMap->setObjectName(QStringLiteral("lstFieldMap"));
    layout->addWidget(lstFieldMap, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Data:"), this), 0, 1);
    memData = new QPlainTextEdit(this);
    memData->setObjectName(QStringLiteral("memData"));
    memData->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(memData, 1, 1);
    auto* counts = new QHBoxLayout;
    lblRowCount = new QLabel(this);
    lblRowCount->setObjectName(QStringLiteral("lblRowCount"));
    lblColRow = new QLabel(this);
    lblColRow->setObjectName(QStringLiteral("lblColRow"));
    counts->addWidget(lblRowCount);
    counts->addStretch(1);
    counts->addWidget(lblColRow);
    layout->addLayout(counts, 2, 1);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnConvert = button("btnConvert", "Convert to Legal Url");
    buttons->addStretch(1);
    btnInsert = button("btnInsert", "Insert");
    btnClear = button("btnClear", "Clear Database");
    QPushButton* close = button("btnClose", "Close");
    layout->addLayout(buttons, 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);

    connect(lstFieldMap, &QListWidget::currentRowChanged, this, &TfrmProductsImport::ShowColumn);
    // The range check skips rows that have no matching entry, and Filling skips ticks set by the
    // code itself.
    connect(lstFieldMap, &QListWidget::itemChanged, this, [this](QListWidgetItem* line) {
        // Unticking leaves a column out of the insert.
        const int entry = lstFieldMap->row(line);
        if (!Filling && entry >= 0 && entry < FImport.Entries.size())
            FImport.Entries[entry].Ticked = line->checkState() == Qt::Checked;
    });
    connect(memData, &QPlainTextEdit::textChanged, this, &TfrmProductsImport::DataChanged);
    // Moving the caret updates the Col and Row readout.
    connect(memData, &QPlainTextEdit::cursorPositionChanged, this, &TfrmProductsImport::UpdateCounts);
    connect(btnConvert, &QPushButton::clicked, this, &TfrmProductsImport::ConvertToLegalUrl);
    connect(btnInsert, &QPushButton::clicked, this, [this] { RunSafely([this] { Insert(); }); });
    connect(btnClear, &QPushButton::clicked, this, [this] { RunSafely([this] { ClearDatabase(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 520);
}

void TfrmProductsImport::Load()
{
    TShopConfig config;
    config.HostId = HostId;
    config.Load();
    // Entries come from the set-up and all start unticked; nothing is ticked until data is pasted
    // for it.
    FImport.Build(config);
    // Filling keeps setting the check states from reaching the itemChanged handler.
    Filling = true;
    lstFieldMap->clear();
    for (const TImportEntry& e : FImport.Entries) {
        auto* line = new QListWidgetItem(LineText(e.Display()), lstFieldMap);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(Qt::Unchecked);
    }
    Filling = false;
    // As wide as its longest entry, within reason, so that no field's name
    // and column are cut off.
    const int widest = lstFieldMap->sizeHintForColumn(0) + 2 * lstFieldMap->frameWidth() +
                       lstFieldMap->verticalScrollBar()->sizeHint().width();
    lstFieldMap->setMinimumWidth(qMin(widest, MostFieldMapWidth));
    // With no entries, Insert and Clear are off and no row is chosen. Otherwise row 0 is chosen,
    // which shows its column through ShowColumn.
    const bool any = !FImport.Entries.isEmpty();
    btnInsert->setEnabled(any);
    btnClear->setEnabled(any);
    lstFieldMap->setCurrentRow(any ? 0 : -1);
}

void TfrmProductsImport::ShowColumn(int entry)
{
    // Shown is set first, and Filling keeps the refill from being treated as a paste by
    // DataChanged.
    Shown = entry;
    Filling = true;
    memData->setPlainText(entry >= 0 ? FImport.Entries[entry].Lines.join(QLatin1Char('\n')) : QString());
    Filling = false;
    // The sort code and the URL.
    btnConvert->setEnabled(entry == 2 || entry == 3);
    UpdateCounts();
}

void TfrmProductsImport::DataChanged()
{
    if (Filling || Shown < 0)
        return;
    // Any edit is stored into the shown entry and ticks it, and it counts as unsent data.
    FImport.Pasted(Shown, memData->toPlainText());
    Unsent = true;
    Filling = true;
    // Ticked under Filling, so the itemChanged handler does not run for it.
    lstFieldMap->item(Shown)->setCheckState(Qt::Checked);
    Filling = false;
    UpdateCounts();
}

void TfrmProductsImport::UpdateCounts()
{
    // Counted from the lines stored in the entry, not from the text box.
    const int rows = Shown >= 0 ? static_cast<int>(FImport.Entries[Shown].Lines.size()) : 0;
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator); // "1,234"
    lblRowCount->setText(QStringLiteral("Row Count: ") + locale.toString(rows));
    const QTextCursor caret = memData->textCursor();
    // Both numbers count from 0, taken from the caret's block and its place in the block.
    lblColRow->setText(QStringLiteral("Col = ") + QString::number(caret.positionInBlock()) +
                       QLatin1Char(' ') + QStringLiteral("Row = ") + QString::number(caret.blockNumber()));
}

void TfrmProductsImport::ConvertToLegalUrl()
{
    QStringList lines = TextLines(memData->toPlainText());
    for (QString& line : lines)
        line = CleanUrlName(line);
    // Setting the text raises textChanged with Filling off, so DataChanged stores the converted
    // lines and ticks the entry.
    memData->setPlainText(lines.join(QLatin1Char('\n')));
}

void TfrmProductsImport::Insert()
{
    // The first entry whose row count differs from the others is chosen and shown; a negative
    // value means all agree.
    const int mismatch = FImport.RowCountMismatch();
    if (mismatch >= 0) {
        lstFieldMap->setCurrentRow(mismatch);
        ShowError(Msg("000572a") + Msg("000572b"));
        return;
    }
    if (const auto tab = FImport.TabProblem()) {
        lstFieldMap->setCurrentRow(tab->Entry);
        // Lines are counted from 0 in the entry, so 1 is added for the row number shown.
        ShowError(QStringLiteral("Row %1 of %2 holds a tab: paste one spreadsheet column at a time")
                      .arg(tab->Line + 1)
                      .arg(FImport.Entries[tab->Entry].Display()));
        return;
    }
    const QString result = TProductCalls::InsertProducts(HostId, FImport.DataSet());
    // A refusal names the row and the column; nothing was inserted.
    if (result == QLatin1String("OK")) {
        Unsent = false;
        ShowInfo(Msg("000573a"));
    } else
        ShowError(FImport.Readable(result));
}

void TfrmProductsImport::ClearDatabase()
{
    // Two confirmations are needed; declining either leaves the database as it is.
    if (!AlertYesNo(
            {Msg("000565a") + QStringLiteral("\r\r") + Msg("000565b"), Msg("000566a"), Msg("000567a")}))
        return;
    if (!AskYesNo({Msg("000568a"), Msg("000569a"), Msg("000570a")}, true))
        return;
    const QString result = TProductCalls::ClearDatabase(HostId);
    if (result == QLatin1String("OK"))
        ShowInfo(Msg("000571a"));
    else
        ShowError(result);
}

void TfrmProductsImport::showEvent(QShowEvent* event)
{
    // The size and place are restored only when some were stored before.
    if (HasStoredPlace(*this))
        RestoreWindow(*this);
    QDialog::showEvent(event);
}

void TfrmProductsImport::reject()
{
    // The Close button and Escape both come here, so either one asks about unsent data.
    if (Unsent && !AskYesNo({Msg("000554a"), Msg("000555a"), Msg("000556a")}, true))
        return;
    QDialog::reject();
}

void TfrmProductsImport::done(int result)
{
    // Saved on every close, whether accepted or rejected.
    SaveWindow(*this);
    QDialog::done(result);
}

/*
 * Builds and runs the product editing panel. It has three tabs: General (main fields, a
 * user-defined field box and meta tags), Pricing (a five-by-three price grid), and a hidden
 * Freight tab. Build applies a shop set-up, Show fills every control from a TProductRecord, and
 * Collect reads them back with prices tidied. The Filling counter, held by TFillCount during
 * programmatic changes, keeps those changes from emitting Edited, from being copied from the name
 * or code, and from having slugs rewritten. The event filter screens price keys and tidies prices
 * on focus loss. On focus entry it also decides which empty boxes the name and code will be copied
 * into.
 */
#include "TProductEditor.h"

#include "TCharsToGo.h"
#include "TDialogParts.h"
#include "TNameRules.h"
#include "TProductFieldsBox.h"
#include "TProductTexts.h"
#include "TShopConfig.h"
#include "TShopWindowParts.h"
#include "TTextUtils.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The limits the counters count down from; the boxes themselves are not limited to these lengths.
constexpr int MetaTitleLimit = 70;
constexpr int MetaTextLimit = 255;
// Dynamic property marking a line edit as a price box, so eventFilter can tell price boxes from
// the name and code boxes it also watches.
constexpr char PriceRole[] = "priceBox";

} // namespace

TProductEditor::TProductEditor(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pgcProduct = new QTabWidget(this);
    pgcProduct->setObjectName(QStringLiteral("pgcProduct"));
    layout->addWidget(pgcProduct);
    const auto tab = [&](const char* name, const char* caption) {
        auto* t = new QWidget(pgcProduct);
        t->setObjectName(QLatin1String(name));
        pgcProduct->addTab(t, QLatin1String(caption));
        return t;
    };
    BuildGeneral(tab("tabGeneral", "General"));
    BuildPricing(tab("tabPricing", "Pricing"));
    BuildFreight(tab("tabFreight", "Freight"));
    // The freight data is the website's own business: kept, not shown.
    pgcProduct->setTabVisible(2, false);
}

// Every price box is made here, which makes it price-filtered, tidied on leaving and reported
// through Changed.
QLineEdit* TProductEditor::PriceBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setProperty(PriceRole, true);
    box->setMaximumWidth(90);
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, [this, box](const QString& text) {
        // Pasted text keeps only what a price may hold; an emptied box may
        // stay empty while the user types on.
        const QString clean = text.isEmpty() ? text : TProductTexts::CleanPrice(text);
        if (clean != text) {
            // The keystroke already emitted Edited through textChanged; counting the correction as
            // filling keeps it from emitting again. setText raises no textEdited, so this does not
            // loop.
            TFillCount fill(Filling);
            box->setText(clean);
        }
    });
    connect(box, &QLineEdit::textChanged, this, [this] { Changed(); });
    return box;
}

void TProductEditor::BuildGeneral(QWidget* tab)
{
    auto* layout = new QVBoxLayout(tab);
    auto* form = new QFormLayout;
    const auto edit = [&](const char* name) {
        auto* e = new QLineEdit(tab);
        e->setObjectName(QLatin1String(name));
        connect(e, &QLineEdit::textChanged, this, [this] { Changed(); });
        return e;
    };
    edtProductName = edit("edtProductName");
    form->addRow(QStringLiteral("Name:"), edtProductName);
    edtProductCode = edit("edtProductCode");
    lblProductCode = new QLabel(QStringLiteral("Code:"), tab);
    form->addRow(lblProductCode, edtProductCode);
    edtSortCode = edit("edtSortCode");
    form->addRow(QStringLiteral("Sort Code:"), edtSortCode);
    edtProductUrl = edit("edtProductUrl");
    form->addRow(QStringLiteral("URL (Slug):"), edtProductUrl);
    edtUnits = edit("edtUnits");
    form->addRow(QStringLiteral("Units:"), edtUnits);
    auto* priceRow = new QHBoxLayout;
    lblPrice = new QLabel(tab);
    lblPrice->setObjectName(QStringLiteral("lblPrice"));
    edtPrice = PriceBox(tab, QStringLiteral("edtPrice"));
    priceRow->addWidget(lblPrice);
    priceRow->addSpacing(6);
    priceRow->addWidget(edtPrice);
    priceRow->addStretch(1);
    lblProductId = new QLabel(tab);
    lblProductId->setObjectName(QStringLiteral("lblProductId"));
    priceRow->addWidget(new QLabel(QStringLiteral("Product ID:"), tab));
    priceRow->addWidget(lblProductId);
    form->addRow(priceRow);
    layout->addLayout(form);

    // Focus entering these two boxes starts the copy decisions made in eventFilter.
    for (QLineEdit* e : {edtProductName, edtProductCode})
        e->installEventFilter(this);
    // textEdited rather than textChanged: only the user's typing is copied, never text set by Show
    // or by another copy.
    connect(edtProductName, &QLineEdit::textEdited, this, &TProductEditor::NameTyped);
    connect(edtProductCode, &QLineEdit::textEdited, this, &TProductEditor::CodeTyped);
    // Slug runs on every change, copies from the name included, so a copied name is cleaned in the
    // URL and sort-code boxes too.
    connect(edtProductUrl, &QLineEdit::textChanged, this, [this] { Slug(edtProductUrl); });
    connect(edtSortCode, &QLineEdit::textChanged, this, [this] { Slug(edtSortCode); });

    pgcSupplementary = new QTabWidget(tab);
    pgcSupplementary->setObjectName(QStringLiteral("pgcSupplementary"));
    sbxFields = new TProductFieldsBox(pgcSupplementary);
    pgcSupplementary->addTab(sbxFields, QStringLiteral("Custom Fields"));
    auto* meta = new QWidget(pgcSupplementary);
    meta->setObjectName(QStringLiteral("tabMetaTags"));
    auto* metaForm = new QFormLayout(meta);
    const auto counter = [&](const char* name) {
        auto* l = new QLabel(meta);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    edtSeoTitle = new QLineEdit(meta);
    edtSeoTitle->setObjectName(QStringLiteral("edtSeoTitle"));
    lblSeoTitleCount = counter("lblSeoTitleCount");
    metaForm->addRow(QStringLiteral("Meta Title:"), edtSeoTitle);
    metaForm->addRow(QString(), lblSeoTitleCount);
    memSeoDescription = new QPlainTextEdit(meta);
    memSeoDescription->setObjectName(QStringLiteral("memSeoDescription"));
    lblSeoDescriptionCount = counter("lblSeoDescriptionCount");
    metaForm->addRow(QStringLiteral("Meta Description:"), memSeoDescription);
    metaForm->addRow(QString(), lblSeoDescriptionCount);
    memSeoKeywords = new QPlainTextEdit(meta);
    memSeoKeywords->setObjectName(QStringLiteral("memSeoKeywords"));
    lblSeoKeywordsCount = counter("lblSeoKeywordsCount");
    metaForm->addRow(QStringLiteral("Meta Keywords:"), memSeoKeywords);
    metaForm->addRow(QString(), lblSeoKeywordsCount);
    pgcSupplementary->addTab(meta, QStringLiteral("Meta Tags"));
    layout->addWidget(pgcSupplementary, 1);
    connect(edtSeoTitle, &QLineEdit::textChanged, this, [this] { Changed(); });
    for (QPlainTextEdit* m : {memSeoDescription, memSeoKeywords})
        connect(m, &QPlainTextEdit::textChanged, this, [this] { Changed(); });
    connect(sbxFields, &TProductFieldsBox::Edited, this, [this] { Changed(); });
}

void TProductEditor::BuildPricing(QWidget* tab)
{
    auto* grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(QStringLiteral("Description"), tab), 0, 1);
    for (int c = 0; c < 3; ++c) {
        // The column headings get the set-up's price column names in Build.
        lblPriceColumn[static_cast<std::size_t>(c)] = new QLabel(tab);
        lblPriceColumn[static_cast<std::size_t>(c)]->setObjectName(QStringLiteral("lblPmxCol%1").arg(c + 1));
        grid->addWidget(lblPriceColumn[static_cast<std::size_t>(c)], 0, c + 2);
    }
    for (int r = 0; r < 5; ++r) {
        grid->addWidget(new QLabel(QString::number(r + 1), tab), r + 1, 0);
        auto* desc = new QLineEdit(tab);
        desc->setObjectName(QStringLiteral("edtPriceDesc%1").arg(r + 1));
        connect(desc, &QLineEdit::textChanged, this, [this] { Changed(); });
        edtPriceDesc[static_cast<std::size_t>(r)] = desc;
        grid->addWidget(desc, r + 1, 1);
        for (int c = 0; c < 3; ++c) {
            // Prices are kept column by column: index = column × 5 + row, so the second column's
            // third row (c = 1, r = 2) is index 7. The box's name is "edt" plus PriceKey with its
            // first character made "P".
            const int index = c * 5 + r;
            QLineEdit* box = PriceBox(
                tab, QStringLiteral("edt") + TProductRecord::PriceKey(index).replace(0, 1, QLatin1Char('P')));
            edtPrices[static_cast<std::size_t>(index)] = box;
            grid->addWidget(box, r + 1, c + 2);
        }
    }
    grid->setRowStretch(6, 1);
    // The first line is the General tab's units and price, shown here too.
    ShowReadOnly(*edtPriceDesc[0]);
    ShowReadOnly(*edtPrices[0]);
    connect(edtUnits, &QLineEdit::textChanged, edtPriceDesc[0], &QLineEdit::setText);
    connect(edtPrice, &QLineEdit::textChanged, edtPrices[0], &QLineEdit::setText);
}

void TProductEditor::BuildFreight(QWidget* tab)
{
    auto* form = new QFormLayout(tab);
    edtFreightUnits = new QLineEdit(tab);
    edtFreightUnits->setObjectName(QStringLiteral("edtFreightUnits"));
    form->addRow(QStringLiteral("Units:"), edtFreightUnits);
    connect(edtFreightUnits, &QLineEdit::textChanged, this, [this] { Changed(); });
    for (int i = 0; i < 10; ++i) {
        auto* box = new QLineEdit(tab);
        box->setObjectName(QStringLiteral("edtFreightFactor%1").arg(i + 1));
        connect(box, &QLineEdit::textChanged, this, [this] { Changed(); });
        edtFreight[static_cast<std::size_t>(i)] = box;
        form->addRow(QStringLiteral("Factor %1:").arg(i + 1), box);
    }
}

void TProductEditor::Build(const TShopConfig& config, int hostId)
{
    // Held while rebuilding, so setting labels and fields emits no Edited.
    TFillCount fill(Filling);
    pgcProduct->setCurrentIndex(0);
    pgcSupplementary->setCurrentIndex(0);
    // UseCodes decides whether the code or the name feeds the sort code; see NameEntered and
    // CodeEntered.
    UseCodes = config.UseProductCode();
    lblPrice->setText(config.PriceColumnName(0));
    for (int c = 0; c < 3; ++c)
        lblPriceColumn[static_cast<std::size_t>(c)]->setText(config.PriceColumnName(c));
    sbxFields->Build(ProductFields(config), hostId);
}

const QList<TProductField>& TProductEditor::Fields() const
{
    return sbxFields->Fields();
}

void TProductEditor::Show(const TProductRecord& p)
{
    TFillCount fill(Filling);
    // Single-line boxes take a line's worth: a field of megabytes in a
    // broken reply would make every keystroke crawl.
    const auto line = [](QLineEdit* box, const QString& text) { box->setText(LineText(text)); };
    line(edtProductName, p.Name);
    line(edtProductCode, p.Code);
    line(edtSortCode, p.SortCode);
    line(edtProductUrl, p.Url);
    line(edtSeoTitle, p.SeoTitle);
    SetMemoText(*memSeoDescription, p.SeoDescription);
    SetMemoText(*memSeoKeywords, p.SeoKeywords);
    sbxFields->Show(p.Values);
    // PriceDescs[0] and Prices[0] go to the General boxes, whose textChanged copies them into
    // pricing row 1; the loops fill the rest from index 1.
    line(edtUnits, p.PriceDescs[0]);
    for (int i = 1; i < 5; ++i)
        line(edtPriceDesc[static_cast<std::size_t>(i)], p.PriceDescs[static_cast<std::size_t>(i)]);
    line(edtPrice, p.Prices[0]);
    for (int i = 1; i < 15; ++i)
        line(edtPrices[static_cast<std::size_t>(i)], p.Prices[static_cast<std::size_t>(i)]);
    line(edtFreightUnits, p.Units);
    for (int i = 0; i < 10; ++i)
        line(edtFreight[static_cast<std::size_t>(i)], p.Freight[static_cast<std::size_t>(i)]);
    // The label shows the id followed by a space, 0 included.
    SetProductId(p.Id);
    UpdateCounters();
    // The user is in the name or code box already (Add New from there): the
    // copies follow the boxes of the product now shown, not the last one's.
    if (edtProductName->hasFocus())
        NameEntered();
    if (edtProductCode->hasFocus())
        CodeEntered();
}

TProductRecord TProductEditor::Collect() const
{
    TProductRecord p;
    p.Name = edtProductName->text();
    p.Code = edtProductCode->text();
    p.SortCode = edtSortCode->text();
    p.Url = edtProductUrl->text();
    p.SeoTitle = edtSeoTitle->text();
    p.SeoDescription = MemoText(*memSeoDescription);
    p.SeoKeywords = MemoText(*memSeoKeywords);
    p.Values = sbxFields->Values();
    p.PriceDescs[0] = edtUnits->text();
    for (int i = 1; i < 5; ++i)
        p.PriceDescs[static_cast<std::size_t>(i)] = edtPriceDesc[static_cast<std::size_t>(i)]->text();
    // Prices are tidied again here because a box that still has focus has not yet had its
    // focus-out tidy.
    p.Prices[0] = TProductTexts::TidyPrice(edtPrice->text());
    for (int i = 1; i < 15; ++i)
        p.Prices[static_cast<std::size_t>(i)] =
            TProductTexts::TidyPrice(edtPrices[static_cast<std::size_t>(i)]->text());
    p.Units = edtFreightUnits->text();
    for (int i = 0; i < 10; ++i)
        p.Freight[static_cast<std::size_t>(i)] = edtFreight[static_cast<std::size_t>(i)]->text();
    return p;
}

std::optional<TProductField> TProductEditor::MissingOption() const
{
    // Reports the first option field, in set-up order, whose chosen option number is 0; Check
    // reports it only after name, URL and code pass.
    for (const TProductField& f : Fields())
        if (f.Kind == QLatin1String("O") && sbxFields->OptionNumber(f.Column) == 0)
            return f;
    return std::nullopt;
}

void TProductEditor::ShowGeneralTab()
{
    pgcProduct->setCurrentIndex(0);
}

void TProductEditor::FocusField(const QString& column)
{
    ShowGeneralTab();
    // Both tab levels are switched first, since a control on a hidden page cannot take focus.
    pgcSupplementary->setCurrentWidget(sbxFields);
    if (QWidget* control = sbxFields->Control(column)) {
        sbxFields->ensureWidgetVisible(control);
        control->setFocus();
    }
}

void TProductEditor::SetProductId(int id)
{
    lblProductId->setText(QString::number(id) + QLatin1Char(' '));
}

void TProductEditor::Changed()
{
    UpdateCounters();
    // The counters update even while filling; only Edited waits for the user's own changes.
    if (!Filling)
        emit Edited();
}

void TProductEditor::NameEntered()
{
    // Decided once, on entering the box: a target follows the name only if it was empty at that
    // moment, so text typed there before is not overwritten as the name is typed.
    CopyToUrl = edtProductUrl->text().isEmpty();
    CopyToTitle = edtSeoTitle->text().isEmpty();
    // With codes in use, the code feeds the sort code instead, as decided in CodeEntered.
    CopyToSortCode = !UseCodes && edtSortCode->text().isEmpty();
}

void TProductEditor::NameTyped(const QString& name)
{
    if (Filling)
        return;
    if (CopyToUrl)
        edtProductUrl->setText(name);
    if (CopyToTitle)
        edtSeoTitle->setText(name);
    if (CopyToSortCode)
        edtSortCode->setText(name);
}

void TProductEditor::CodeEntered()
{
    // Without codes the sort code follows the name, so entering the code box changes nothing.
    if (UseCodes)
        CopyToSortCode = edtSortCode->text().isEmpty();
}

void TProductEditor::CodeTyped(const QString& code)
{
    // The code is copied only where the set-up uses codes and the sort code was empty when the
    // code box was entered.
    if (!Filling && UseCodes && CopyToSortCode)
        edtSortCode->setText(code);
}

void TProductEditor::Slug(QLineEdit* box)
{
    // The rule is for what the user types (or the copies of it): a product
    // shown as stored stays so, or the next save would rewrite it unasked.
    if (Filling)
        return;
    const QString clean = CleanUrlName(box->text());
    // Returning when nothing changed also ends the round trip: the setText below fires textChanged
    // again, which reaches here with text already clean.
    if (clean == box->text())
        return;
    // Moves the cursor back by the number of characters cleaning removed: 2 removed with the
    // cursor at 10 leaves it at 8, and never below 0.
    const int cursor = box->cursorPosition() - static_cast<int>(box->text().size() - clean.size());
    box->setText(clean);
    box->setCursorPosition(std::max(0, cursor));
}

void TProductEditor::UpdateCounters()
{
    ShowCharsToGo(*lblSeoTitleCount, edtSeoTitle->text(), MetaTitleLimit);
    ShowCharsToGo(*lblSeoDescriptionCount, memSeoDescription->toPlainText(), MetaTextLimit);
    ShowCharsToGo(*lblSeoKeywordsCount, memSeoKeywords->toPlainText(), MetaTextLimit);
}

bool TProductEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Focus entering the name or code box decides which empty boxes will follow it; the event is
    // not consumed.
    if (event->type() == QEvent::FocusIn) {
        if (watched == edtProductName)
            NameEntered();
        else if (watched == edtProductCode)
            CodeEntered();
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && box->property(PriceRole).toBool()) {
        // Read-only price boxes are left as they are. The tidy runs as filling, so leaving a box
        // does not count as an edit.
        if (event->type() == QEvent::FocusOut && !box->isReadOnly()) {
            TFillCount fill(Filling);
            box->setText(TProductTexts::TidyPrice(box->text()));
        } else if (event->type() == QEvent::KeyPress) {
            // Digits, one "." and backspace; other typed characters are
            // dropped, editing keys pass.
            const auto* key = static_cast<QKeyEvent*>(event);
            // Backspace becomes character 8 so PriceKey can rule on it. A single printable
            // character without Ctrl or Meta is checked. Anything else (arrows, shortcuts such as
            // Ctrl+V) gives a null character and passes.
            const QChar typed = key->key() == Qt::Key_Backspace ? QChar(8)
                                : key->text().size() == 1 && key->text()[0].isPrint() &&
                                        !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
                                    ? key->text()[0]
                                    : QChar();
            // Returning true swallows the key. PriceKey judges it against the current text and
            // selection, so for instance a "." that would replace the selected "." is allowed.
            if (!typed.isNull() && !TProductTexts::PriceKey(typed, box->text(), box->selectedText()))
                return true;
        }
    }
    // Every event that was not swallowed goes on to the normal handling.
    return QWidget::eventFilter(watched, event);
}

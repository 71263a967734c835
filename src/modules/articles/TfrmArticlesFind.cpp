/*
 * Lets the user search the site's articles by title, content, author or a date range, lists the
 * matches and returns the id of the one picked. Find asks TArticleCalls::FindItems and keeps the
 * answer in FResults, whose order matches the list rows one for one, so a row number is also an
 * index into FResults for ShowDetails and Confirm. UpdateControls switches the inputs between text
 * and dates. The default button moves from Find to OK once there are results, so Enter first
 * searches and then takes the selected hit.
 */
#include "TfrmArticlesFind.h"

#include "TArticleListDelegate.h"
#include "TDialogParts.h"
#include "TMessages.h"
#include "TTextUtils.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used for both the list's date column and the detail text, so the two agree.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy hh:mm:ss");
// The longest menu title a result line shows: far above a real one.
constexpr int kMostPageText = 200;

} // namespace

TfrmArticlesFind::TfrmArticlesFind(QWidget* owner, int hostId) : QDialog(owner), FHostId(hostId)
{
    setObjectName(QStringLiteral("frmArticlesFind"));
    setWindowTitle(QStringLiteral("Find"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    cboFindIn = new QComboBox(this);
    cboFindIn->setObjectName(QStringLiteral("cboFindIn"));
    cboFindIn->addItems({QStringLiteral("Title"), QStringLiteral("Content"), QStringLiteral("Author"),
                         QStringLiteral("Date Range")});
    edtFind = new QLineEdit(this);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    lblFrom = new QLabel(QStringLiteral("From:"), this);
    lblTo = new QLabel(QStringLiteral("To:"), this);
    dtpFrom = new QDateEdit(QDate::currentDate(), this);
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    dtpTo = new QDateEdit(QDate::currentDate(), this);
    dtpTo->setObjectName(QStringLiteral("dtpTo"));
    for (QDateEdit* d : {dtpFrom, dtpTo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    btnFind = new QPushButton(QStringLiteral("&Find"), this);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    // Keeps Find from becoming the default merely by getting focus; the default is set by hand
    // below and in Find.
    btnFind->setAutoDefault(false);
    grid->addWidget(new QLabel(QStringLiteral("Find In:"), this), 0, 0);
    grid->addWidget(cboFindIn, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Find:"), this), 1, 0);
    grid->addWidget(edtFind, 1, 1, 1, 3);
    grid->addWidget(lblFrom, 2, 0);
    grid->addWidget(dtpFrom, 2, 1);
    grid->addWidget(lblTo, 2, 2);
    grid->addWidget(dtpTo, 2, 3);
    grid->addWidget(btnFind, 1, 4);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("Results:"), this));
    lstResults = new QListWidget(this);
    lstResults->setObjectName(QStringLiteral("lstResults"));
    lstResults->setItemDelegate(new TArticleListDelegate(110, lstResults));
    layout->addWidget(lstResults, 2);
    layout->addWidget(new QLabel(QStringLiteral("Detail:"), this));
    memDetail = new QPlainTextEdit(this);
    memDetail->setObjectName(QStringLiteral("memDetail"));
    memDetail->setReadOnly(true);
    layout->addWidget(memDetail, 1);
    // OK stays off until a search returns at least one match, since Confirm needs a row.
    btnOK = AddOkCancel(*this, *layout);
    btnOK->setEnabled(false);

    connect(cboFindIn, &QComboBox::currentIndexChanged, this, &TfrmArticlesFind::UpdateControls);
    connect(edtFind, &QLineEdit::textChanged, this, &TfrmArticlesFind::UpdateControls);
    // Enter finds while a search is being typed, and takes the chosen hit
    // once the results are there.
    connect(edtFind, &QLineEdit::textEdited, this, [this] { btnFind->setDefault(true); });
    connect(btnFind, &QPushButton::clicked, this, [this] { RunSafely([this] { Find(); }); });
    connect(lstResults, &QListWidget::currentRowChanged, this, &TfrmArticlesFind::ShowDetails);
    // A double-click only confirms once OK is on, that is, after a search that found something.
    connect(lstResults, &QListWidget::itemDoubleClicked, this, [this] {
        if (btnOK->isEnabled())
            Confirm();
    });
    connect(btnOK, &QPushButton::clicked, this, &TfrmArticlesFind::Confirm);
    resize(589, 396);
    // Adding the items already made index 0 current, so this fires no currentIndexChanged;
    // UpdateControls is therefore called directly to set the first state.
    cboFindIn->setCurrentIndex(0);
    UpdateControls();
    btnFind->setDefault(true);
    // The first typing is the search text.
    edtFind->setFocus();
}

void TfrmArticlesFind::UpdateControls()
{
    // Index 3 is "Date Range", the fourth combo item.
    const bool dates = cboFindIn->currentIndex() == 3;
    for (QWidget* w : std::initializer_list<QWidget*>{dtpFrom, dtpTo, lblFrom, lblTo})
        w->setEnabled(dates);
    edtFind->setEnabled(!dates);
    // A date search needs no text; the other three need some.
    btnFind->setEnabled(dates || !edtFind->text().isEmpty());
}

void TfrmArticlesFind::Find()
{
    // Everything is cleared before the call, so a FindItems failure leaves an empty list with OK
    // off rather than old hits that no longer match the inputs.
    FResults.clear();
    lstResults->clear();
    btnOK->setEnabled(false);
    memDetail->clear();
    // The combo index shifted by one gives the TFindIn value: "Content", at index 1, is passed as
    // 2.
    const auto where = static_cast<TFindIn>(cboFindIn->currentIndex() + 1);
    // The text and both dates go to every search whatever the mode; each date is taken at midnight
    // of its day.
    FResults =
        TArticleCalls::FindItems(FHostId, edtFind->text(), where, QDateTime(dtpFrom->date(), QTime(0, 0)),
                                 QDateTime(dtpTo->date(), QTime(0, 0)));
    for (const TItemDetails& d : FResults) {
        auto* item = new QListWidgetItem(ResultLine(d), lstResults);
        item->setData(TArticleListDelegate::DateRole, d.ItemDateTime.toString(kDateFormat));
    }
    // Selecting row 0 shows its details through currentRowChanged; OK then becomes the default so
    // Enter picks that hit.
    if (!FResults.isEmpty()) {
        lstResults->setCurrentRow(0);
        lstResults->setFocus();
        btnOK->setEnabled(true);
        btnOK->setDefault(true);
    }
    // Covers the empty result, where no row change happens to refresh the detail box.
    ShowDetails();
}

// The page part is built first, with its menu title cut to kMostPageText, and the title gets what
// is left of MaxLineText. For the title "News" and the menu title "Home", the page part "  (on
// page: Home)" is 17 characters, so the title is limited to MaxLineText - 17.
QString TfrmArticlesFind::ResultLine(const TItemDetails& found)
{
    if (found.MenuTitle.isEmpty())
        return LineText(found.Title);
    const QString page =
        QStringLiteral("  (on page: ") + LineText(found.MenuTitle, kMostPageText) + QStringLiteral(")");
    return LineText(found.Title, MaxLineText - static_cast<int>(page.size())) + page;
}

void TfrmArticlesFind::ShowDetails()
{
    const int row = lstResults->currentRow();
    // Row -1 is the state after lstResults->clear(); the upper bound keeps FResults from being
    // read past its end.
    if (row < 0 || row >= FResults.size()) {
        memDetail->clear();
        return;
    }
    const TItemDetails& d = FResults[row];
    memDetail->setPlainText(QStringLiteral("Date: ") + d.ItemDateTime.toString(kDateFormat) +
                            QStringLiteral("\nTitle: ") + d.Title + QStringLiteral("\nAuthor: ") + d.Author +
                            QStringLiteral("\n\n") + d.Content);
}

void TfrmArticlesFind::Confirm()
{
    const int row = lstResults->currentRow();
    if (row < 0 || row >= FResults.size())
        return;
    // Set before accept() so the caller can read it through ChosenId once the dialog returns.
    FChosenId = FResults[row].ItemId;
    accept();
}

/*
 * Lists a website's widget forms, fetched from the service, and returns the one chosen. Choose
 * builds the dialog, fills it while a status line is shown, shows it modally, and returns the name
 * and id stored on the chosen item. OK stays disabled until Fill has listed at least one form. In
 * delete mode OK asks two questions before accepting, and a no to either leaves the dialog open.
 */
#include "TfrmFilterForms.h"

#include "TDialogParts.h"
#include "TMessages.h"
#include "TModal.h"
#include "TShowStatus.h"
#include "TTextUtils.h"
#include "TfrmDataWebRqst.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Item role for the whole form name, next to Qt::UserRole, which holds the form id; the visible
// text may be shortened by LineText.
constexpr int NameRole = Qt::UserRole + 1;

} // namespace

TfrmFilterForms::TfrmFilterForms(QWidget* owner, int hostId, bool deleteMode)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      FHostId(hostId), FDeleteMode(deleteMode)
{
    setObjectName(QStringLiteral("frmFilterForms"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Widget Form Name:"), this));
    lstFilterForms = new QListWidget(this);
    lstFilterForms->setObjectName(QStringLiteral("lstFilterForms"));
    layout->addWidget(lstFilterForms);
    btnOK = AddOkCancel(*this, *layout);
    connect(btnOK, &QPushButton::clicked, this, &TfrmFilterForms::OkClicked);
    // A double click acts as OK only while OK is enabled, so nothing can be chosen before Fill has
    // listed something.
    connect(lstFilterForms, &QListWidget::itemDoubleClicked, this, [this] {
        if (btnOK->isEnabled())
            OkClicked();
    });
    btnOK->setEnabled(false);
    setFixedSize(340, 300);
}

void TfrmFilterForms::Fill()
{
    TfrmDataWebRqst rq(FHostId);
    rq.Execute(QStringLiteral("formBuilderGetFilterForms"));
    lstFilterForms->clear();
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next()) {
        // The line shows a bounded text; the choice is the whole name.
        const QString name = r.AsString(QStringLiteral("formName"));
        auto* item = new QListWidgetItem(LineText(name), lstFilterForms);
        item->setData(Qt::UserRole, r.AsInteger(QStringLiteral("formId")));
        item->setData(NameRole, name);
    }
    // An empty reply leaves OK disabled and no row selected; otherwise the first form starts
    // selected.
    btnOK->setEnabled(lstFilterForms->count() > 0);
    if (lstFilterForms->count() > 0)
        lstFilterForms->setCurrentRow(0);
}

void TfrmFilterForms::OkClicked()
{
    QListWidgetItem* item = lstFilterForms->currentItem();
    // Without a current item there is nothing to return, and the dialog stays open.
    if (!item)
        return;
    const QString name = item->data(NameRole).toString();
    // The alert comes first and the question second; the form is chosen for deleting only when
    // both are answered yes.
    if (FDeleteMode) {
        if (!AlertYesNo({Msg("000151a") + name + Msg("000151b") + QStringLiteral("\r\n\r\n") + Msg("000151c"),
                         Msg("000152a"), Msg("000153a")}))
            return;
        if (!AskYesNo({Msg("000154a") + name + Msg("000154b"), Msg("000155a"), Msg("000156a")}, true))
            return;
    }
    // The chosen name and id are set only on this path, just before accept, so they are meaningful
    // only after an accepted dialog.
    FName = name;
    FId = item->data(Qt::UserRole).toInt();
    accept();
}

TfrmFilterForms::TChoice TfrmFilterForms::Choose(QWidget* owner, int hostId, bool deleteMode,
                                                 const QString& caption, TShowStatus& status)
{
    TfrmFilterForms dialog(owner, hostId, deleteMode);
    dialog.setWindowTitle(caption);
    status.Start(QStringLiteral("Load Widget Forms"), 1);
    try {
        dialog.Fill();
    } catch (...) {
        status.Clear();
        throw;
    }
    status.Step();
    status.Finish();
    // Cancel returns TChoice's defaults: an empty name and form id 0.
    if (ShowModal(dialog) != QDialog::Accepted)
        return {};
    return {dialog.ChosenName(), dialog.ChosenId()};
}

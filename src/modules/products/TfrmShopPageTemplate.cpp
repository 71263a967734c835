/*
 * Edits which list view and detail view template a product page uses, or the defaults of all pages
 * when the page thread id is 0. The constructor builds two template lists and a disabled OK. Load
 * must run before the dialog shows: it remembers the lock area and fills both lists with the
 * current choice selected. OK runs TrySave, which asks MayOverwrite with that same lock area and,
 * when it may go on, sends both chosen ids and accepts.
 */
#include "TfrmShopPageTemplate.h"

#include "TControlUtils.h"
#include "TDialogParts.h"
#include "TProductCalls.h"
#include "TShopWindowParts.h"
#include "TStatusRun.h"
#include "TTextUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmShopPageTemplate::TfrmShopPageTemplate(QWidget* parent, int hostId, int pageThreadId,
                                           const QString& menuTitle, TShowStatus& status)
    : QDialog(parent), HostId(hostId), PageThreadId(pageThreadId), Status(status)
{
    setObjectName(QStringLiteral("frmShopPageTemplate"));
    setWindowTitle(pageThreadId ? QStringLiteral("Page Templates - ") + LineText(menuTitle)
                                : QStringLiteral("Default Templates - All Pages"));
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    // Builds one captioned column in the lists row and returns its list, so both lists share one
    // layout shape.
    const auto list = [&](const char* name, const char* caption) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(QLatin1String(caption), this));
        auto* l = new QListWidget(this);
        l->setObjectName(QLatin1String(name));
        column->addWidget(l);
        lists->addLayout(column);
        return l;
    };
    lstListTemplates = list("lstListTemplates", "List View Template");
    lstDetailTemplates = list("lstDetailTemplates", "Detail View Template");
    layout->addLayout(lists);
    btnOK = AddOkCancel(*this, *layout);
    // OK stays off until Load selects a list template; only the list view choice is required.
    btnOK->setEnabled(false);
    connect(lstListTemplates, &QListWidget::itemSelectionChanged, this,
            [this] { btnOK->setEnabled(HasSelection(*lstListTemplates)); });
    connect(btnOK, &QPushButton::clicked, this, [this] { RunSafely([this] { TrySave(); }); });
    resize(460, 300);
}

void TfrmShopPageTemplate::Load()
{
    // The area and id remembered here are the ones TrySave later passes to MayOverwrite.
    Lock.Reset(HostId);
    if (PageThreadId)
        Lock.Remember(LockArea::ProductPageTemplate, PageThreadId);
    else
        Lock.Remember(LockArea::ShopConfig, 0);
    TStatusRun status(Status, QStringLiteral("Load Product Templates"), 2);
    const TPageTemplateIds ids = TProductCalls::GetPageTemplates(HostId, PageThreadId);
    status.Step();
    const QList<TShopTemplateLine> templates = TProductCalls::TemplateList(HostId);
    lstListTemplates->clear();
    lstDetailTemplates->clear();
    // Row 0 of the detail list, with id 0, lets a page have no detail template; the list view list
    // has no such row.
    lstDetailTemplates->addItem(QStringLiteral("(None)"));
    lstDetailTemplates->item(0)->setData(Qt::UserRole, 0);
    for (const TShopTemplateLine& t : templates) {
        // Every template whose view type is not "L" goes to the detail list.
        const bool list = t.ViewType == QLatin1String("L");
        auto* line = new QListWidgetItem(LineText(t.Name), list ? lstListTemplates : lstDetailTemplates);
        line->setData(Qt::UserRole, t.Id);
    }
    SelectListById(*lstListTemplates, ids.ListId);
    SelectListById(*lstDetailTemplates, ids.DetailId);
    btnOK->setEnabled(HasSelection(*lstListTemplates));
    status.Step();
}

void TfrmShopPageTemplate::TrySave()
{
    if (!HasSelection(*lstListTemplates))
        return;
    // "Do Not Overwrite" keeps the dialog open with its choice.
    const TOverwriteCodes codes = PageThreadId ? TOverwriteCodes{"000540a", "000540b", "000541a", "000542a"}
                                               : TOverwriteCodes{"000537a", "000537b", "000538a", "000539a"};
    if (!MayOverwrite(Lock, PageThreadId ? LockArea::ProductPageTemplate : LockArea::ShopConfig, PageThreadId,
                      codes))
        return;
    {
        // The inner scope ends this status run before accept() closes the dialog.
        TStatusRun status(Status, QStringLiteral("Save Product Templates"), 1);
        TProductCalls::SetPageTemplates(HostId, PageThreadId,
                                        {SelectedId(*lstListTemplates), SelectedId(*lstDetailTemplates)});
        status.Step();
    }
    accept();
}

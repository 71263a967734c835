/*
 * Shows one articles template in an HTML editor beside a tab widget with a field list and a
 * component list, and writes the chosen entry as a token at the caret. The owner fills the lists
 * with SetFields and SetComponents and may set ComponentName to map components to other token
 * names; the insert popup calls InsertField for list 0 and InsertComponent for list 1, both ending
 * in InsertToken.
 */
#include "TArticlesTemplateTab.h"

#include "TArticlesTokens.h"
#include "TCurrentEditor.h"
#include "TInsertPopup.h"
#include "TMessages.h"
#include "TSourceEdit.h"
#include "TframeHtmlEdit.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QTabWidget>

#include <algorithm>

TArticlesTemplateTab::TArticlesTemplateTab(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    pgcLists = new QTabWidget(this);
    pgcLists->setObjectName(QStringLiteral("pgcLists"));
    lstFields = new QListWidget(pgcLists);
    lstFields->setObjectName(QStringLiteral("lstFields"));
    lstComponents = new QListWidget(pgcLists);
    lstComponents->setObjectName(QStringLiteral("lstComponents"));
    pgcLists->addTab(lstFields, QStringLiteral("Custom Fields"));
    pgcLists->addTab(lstComponents, QStringLiteral("Components"));
    // Narrow beside the editor, yet never so narrow that a tab's caption is
    // cut: the tabs' own width in the current font wins.
    pgcLists->setElideMode(Qt::ElideNone);
    pgcLists->setUsesScrollButtons(false);
    // Example: tabs needing 240 pixels in a large font raise the cap from 210 to 240.
    pgcLists->setMaximumWidth(std::max(210, pgcLists->minimumSizeHint().width()));
    htmlEdit = new TframeHtmlEdit(this);
    htmlEdit->setObjectName(QStringLiteral("htmlEdit"));
    // Several template tabs hold an editor of this name: each keeps a crash
    // backup of its own.
    SetBackupName(*htmlEdit, QStringLiteral("articlesTemplate.") + name);
    layout->addWidget(pgcLists);
    // The stretch of 1 gives the editor all the width the capped lists leave.
    layout->addWidget(htmlEdit, 1);

    AddInsertPopup(*this, {lstFields, lstComponents},
                   {QStringLiteral("mnuInsertIntoTemplate"), QStringLiteral("mnuInsert"),
                    QStringLiteral("Insert Into Template")},
                   [this](int list) { RunSafely([&] { list == 0 ? InsertField() : InsertComponent(); }); });
}

void TArticlesTemplateTab::SetFields(const QStringList& fields)
{
    // The selection is kept by text, so refreshing the custom field names leaves the same field
    // chosen while it still exists.
    const QString current = lstFields->currentItem() ? lstFields->currentItem()->text() : QString();
    lstFields->clear();
    lstFields->addItems(fields);
    const auto same = lstFields->findItems(current, Qt::MatchExactly);
    if (!same.isEmpty())
        lstFields->setCurrentItem(same.first());
}

void TArticlesTemplateTab::SetComponents(const QStringList& components)
{
    // Unlike SetFields, the component selection is not kept.
    lstComponents->clear();
    lstComponents->addItems(components);
}

void TArticlesTemplateTab::InsertField()
{
    if (QListWidgetItem* item = lstFields->currentItem())
        InsertToken(item->text());
}

void TArticlesTemplateTab::InsertComponent()
{
    QListWidgetItem* item = lstComponents->currentItem();
    if (!item)
        return;
    const QString name = ComponentName ? ComponentName(item->text()) : item->text();
    if (!name.isEmpty())
        InsertToken(name);
}

void TArticlesTemplateTab::InsertToken(const QString& name)
{
    htmlEdit->InsertText(TArticlesTokens::Token(name), 0);
    // Focus returns to the editor so typing continues after the inserted token.
    htmlEdit->Editor()->setFocus();
}

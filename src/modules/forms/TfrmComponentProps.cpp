/*
 * Shows a component's properties as a two-column grid of name and value, filled once from the
 * component in the constructor. Only the value column can be edited, and Properties reads both
 * columns back in row order after the dialog is accepted.
 */
#include "TfrmComponentProps.h"

#include "TDialogParts.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmComponentProps::TfrmComponentProps(QWidget* parent, const TFormComponent& component) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmComponentProps"));
    setWindowTitle(component.Title);
    auto* layout = new QVBoxLayout(this);
    // One row per property, in the component's order. Column 0 holds the caption and column 1 the
    // value.
    grdProperties = new QTableWidget(static_cast<int>(component.Properties.size()), 2, this);
    grdProperties->setObjectName(QStringLiteral("grdProperties"));
    grdProperties->setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    grdProperties->verticalHeader()->hide();
    grdProperties->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < component.Properties.size(); ++row) {
        auto* caption = new QTableWidgetItem(component.Properties[row].first);
        // With only ItemIsEnabled the caption cells cannot be selected or edited, so Properties
        // returns the names exactly as they came in.
        caption->setFlags(Qt::ItemIsEnabled);
        grdProperties->setItem(row, 0, caption);
        grdProperties->setItem(row, 1, new QTableWidgetItem(component.Properties[row].second));
    }
    grdProperties->setMinimumWidth(360);
    layout->addWidget(grdProperties);
    // Clicking OK takes the focus from a value being typed, which keeps it.
    connect(AddOkCancel(*this, *layout), &QPushButton::clicked, this, &QDialog::accept);
}

QList<QPair<QString, QString>> TfrmComponentProps::Properties() const
{
    QList<QPair<QString, QString>> properties;
    for (int row = 0; row < grdProperties->rowCount(); ++row)
        properties.append({grdProperties->item(row, 0)->text(), grdProperties->item(row, 1)->text()});
    return properties;
}

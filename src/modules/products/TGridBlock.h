#pragma once
// The repeated blocks a product template holds: the grid of a list view
// (rows and columns of products) and the cart grid of the shopping-cart
// template (column headers and fields), written as the website reads them.

#include <QString>
#include <QStringList>

struct TListGridParams
{
    QString Rows = QStringLiteral("25");
    QString Cols = QStringLiteral("1");
    QString TableStart = QStringLiteral("<table class=\"productitem\">");
    QString RowStart = QStringLiteral("<tr>");
    QString ColStart = QStringLiteral("<td>");
    QString ColEnd = QStringLiteral("</td>");
    QString RowEnd = QStringLiteral("</tr>");
    QString TableEnd = QStringLiteral("</table>");
};

struct TCartGridParams
{
    QString TableStart = QStringLiteral("<table class=\"sctable\">");
    QString RowStart = QStringLiteral("<tr class=\"scrow\">");
    QString ColStart = QStringLiteral("<td class=\"sccell{columnnumber}\">");
    QString ColEnd = QStringLiteral("</td>");
    QString RowEnd = QStringLiteral("</tr>");
    QString TableEnd = QStringLiteral("</table>");
    QString ExtTotalFormat = QStringLiteral("<span class=\"sctotal\">Total: {total}</span>");
    QStringList Headers = {QStringLiteral("<strong>Qty</strong>"), QStringLiteral("<strong>Name</strong>"),
                           QStringLiteral("<strong>Price</strong>"),
                           QStringLiteral("<strong><span style=\"text-align:right\">Ext</span></strong>")};
    QStringList Fields = {QStringLiteral("{input_qty}"), QStringLiteral("{Product Name}"),
                          QStringLiteral("{Price 1a Value}"), QStringLiteral("{Price Extension}")};
};

class TGridBlock
{
public:
    // Lines joined by CR LF, none after "{grid_end}".
    static QString List(const TListGridParams& p);
    // Blank header and field lines are left out.
    static QString Cart(const TCartGridParams& p);
    // The cart grid needs as many headers as fields (blank lines not
    // counting).
    static bool CartColumnsMatch(const TCartGridParams& p);
    // A rows or columns box's text cleaned to an integer ("0" when empty).
    static QString CleanCount(const QString& text);
};

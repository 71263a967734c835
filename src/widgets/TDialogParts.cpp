/*
 * Builds the common dialog widgets and converts dialog values to and from their stored forms.
 * Number boxes get digit-only typing from TNumberKeyFilter::Integer with minus refused, and the
 * units and memo helpers come in pairs, one for each direction.
 */
#include "TDialogParts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

QPushButton* AddOkCancel(QDialog& dialog, QBoxLayout& layout)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    // Default and autoDefault make Enter press OK; OK gets no connection here, so the dialog must
    // connect it.
    ok->setAutoDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout.addLayout(row);
    return ok;
}

#include "TNumberKeyFilter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QStringList>

QStringList NumberItems(int first, int last)
{
    QStringList items;
    // Inclusive at both ends: NumberItems(1, 3) gives "1", "2", "3"; first > last gives an empty
    // list.
    for (int i = first; i <= last; ++i)
        items.append(QString::number(i));
    return items;
}

QComboBox* NumberList(QWidget* parent, const char* name, const QStringList& items, bool editable,
                      int maxTyped)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->addItems(items);
    if (editable) {
        list->setEditable(true);
        // NoInsert keeps a typed number from being added to the items.
        list->setInsertPolicy(QComboBox::NoInsert);
        TNumberKeyFilter::Integer(list->lineEdit(), false);
        if (maxTyped > 0)
            list->lineEdit()->setMaxLength(maxTyped);
    }
    return list;
}

QComboBox* ChoiceList(QWidget* parent, const char* name, const QStringList& items)
{
    return NumberList(parent, name, items, false);
}

QLineEdit* NumberEdit(QWidget* parent, const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    TNumberKeyFilter::Integer(edit, false);
    return edit;
}

QString UnitsCode(const QString& unitsItem)
{
    // Any text other than "Pixels" maps to "%", and UnitsItem maps any code other than "px" to
    // "Percent".
    return unitsItem == QLatin1String("Pixels") ? QStringLiteral("px") : QStringLiteral("%");
}

QString UnitsItem(const QString& code)
{
    return code == QLatin1String("px") ? QStringLiteral("Pixels") : QStringLiteral("Percent");
}

QString MemoText(const QPlainTextEdit& memo)
{
    // The editor holds LF line ends; "a\nb" is returned as "a\r\nb", with no CR LF added after the
    // last line.
    return memo.toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void SetMemoText(QPlainTextEdit& memo, const QString& text)
{
    memo.setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void ShowReadOnly(QLineEdit& box)
{
    box.setReadOnly(true);
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box.setPalette(palette);
    // Click focus keeps the box out of the Tab order while still letting the user click into it.
    box.setFocusPolicy(Qt::ClickFocus);
}

/*
 * Builds a composite colour field from a line edit, a boxed swatch frame and two buttons, laid out
 * in one row with the edit taking the spare width. ShowSample is private and is called only from
 * the constructor and the two button slots, so those are the only places where the swatch and
 * Sample change.
 */
#include "TColorField.h"

#include "TModal.h"
#include "TWebColors.h"
#include "TfrmColorDlg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TColorField::TColorField(const QString& editName, const QString& text, QWidget* parent) : QWidget(parent)
{
    // Strips the edt prefix to get the role: "edtBorderColor" gives "BorderColor"; a name without
    // the prefix is used whole.
    const QString role = editName.startsWith(QLatin1String("edt")) ? editName.mid(3) : editName;
    Field = new QLineEdit(text, this);
    Field->setObjectName(editName);
    Swatch = new QFrame(this);
    Swatch->setObjectName(QStringLiteral("shp") + role);
    Swatch->setFrameShape(QFrame::Box);
    Swatch->setAutoFillBackground(true);
    Swatch->setFixedSize(22, 20);
    auto* select = new QPushButton(QStringLiteral("Select Color"), this);
    select->setObjectName(QStringLiteral("btnSelect") + role);
    auto* dflt = new QPushButton(QStringLiteral("Default Color"), this);
    dflt->setObjectName(QStringLiteral("btnDefault") + role);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Field, 1);
    layout->addWidget(Swatch);
    layout->addWidget(select);
    layout->addWidget(dflt);
    connect(select, &QPushButton::clicked, this, &TColorField::SelectColor);
    connect(dflt, &QPushButton::clicked, this, &TColorField::DefaultColor);
    const bool valid = CheckColorText(text) == TColorCheck::Valid;
    // A text that is not a valid colour shows the window background, as Default does.
    ShowSample(valid ? ColorOfCode(NormaliseColorCode(text)) : palette().color(QPalette::Window));
}

QString TColorField::Text() const
{
    return Field->text();
}

void TColorField::SetText(const QString& text)
{
    Field->setText(text);
}

void TColorField::ShowSample(const QColor& color)
{
    Sample = color;
    QPalette p = Swatch->palette();
    p.setColor(QPalette::Window, color);
    Swatch->setPalette(p);
}

void TColorField::SelectColor()
{
    // The dialog starts from the field's current text; on Cancel the text and the swatch stay as
    // they were.
    TfrmColorDlg dialog(window());
    dialog.SetColorText(Field->text());
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    Field->setText(dialog.ColorText());
    ShowSample(dialog.SampleColor());
}

void TColorField::DefaultColor()
{
    Field->setText(QStringLiteral("Default"));
    // Default has no colour code, so the swatch shows the window background.
    ShowSample(palette().color(QPalette::Window));
}

/*
 * Asks how a dropped page is placed: one radio button moves it, the other makes it a child, and
 * Move starts checked. The dialog widens to fit the longer choice text and is centred on the
 * parent's window. Ask runs it modally and returns Cancel when it is cancelled, otherwise Choice.
 */
#include "TfrmPlaceDrop.h"

#include "TDialogParts.h"
#include "TModal.h"
#include "TTextUtils.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

TfrmPlaceDrop::TfrmPlaceDrop(const TPlacementQuestion& question, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPlaceDrop"));
    setWindowTitle(QStringLiteral("Confirm"));

    rgPlacement = new QGroupBox(this);
    rgPlacement->setObjectName(QStringLiteral("rgPlacement"));
    rbMove = new QRadioButton(CaptionOf(question.MoveText), rgPlacement);
    rbMove->setObjectName(QStringLiteral("rbMove"));
    rbChild = new QRadioButton(CaptionOf(question.ChildText), rgPlacement);
    rbChild->setObjectName(QStringLiteral("rbChild"));
    rbMove->setChecked(true);
    auto* choices = new QVBoxLayout(rgPlacement);
    choices->addWidget(rbMove);
    choices->addWidget(rbChild);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgPlacement);
    QPushButton* btnOK = AddOkCancel(*this, *layout);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    // Long menu titles widen the dialog rather than being cut off.
    const QFontMetrics metrics = rbMove->fontMetrics();
    const int longest =
        std::max(metrics.horizontalAdvance(question.MoveText), metrics.horizontalAdvance(question.ChildText));
    // Example: when the longest text is 300 pixels wide, the width is max(320, 375) = 375; short
    // texts keep the designed 320.
    resize(std::max(DesignedWidth, longest + ChoiceMargin), sizeHint().height());

    if (parent) {
        const QRect area = parent->window()->frameGeometry();
        // Centring uses the size set just above, so it has to come after the resize.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

TPlacement TfrmPlaceDrop::Choice() const
{
    return rbChild->isChecked() ? TPlacement::Child : TPlacement::Move;
}

TPlacement TfrmPlaceDrop::Ask()
{
    return ShowModal(*this) == QDialog::Accepted ? Choice() : TPlacement::Cancel;
}

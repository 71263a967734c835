/*
 * Edits a date format code as combo boxes, one per code position, date parts in one column and
 * delimiters in the other, and shows a sample of the result at the current time. SetCode fills the
 * boxes from a code and Code reads it back; a user's change redraws the sample and emits Changed.
 */
#include "TDateFormatTab.h"

#include "TDateTimeFormatCode.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

TDateFormatTab::TDateFormatTab(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabDateFormat"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Left Most Part:"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Date Part"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Delimiter"), this), 0, 2);
    for (int p = 0; p < TDateTimeFormatCode::Length; ++p) {
        auto* box = new QComboBox(this);
        const bool part = TDateTimeFormatCode::IsPartPosition(p);
        // Positions pair up by p / 2: positions 0 and 1 share row 1 and number 1, positions 2 and
        // 3 row 2 and number 2.
        box->setObjectName(part ? QStringLiteral("cboDatePart%1").arg(p / 2 + 1)
                                : QStringLiteral("cboDelimiter%1").arg(p / 2 + 1));
        for (const TPhpDateTime& choice : TDateTimeFormatCode::ChoicesAt(p))
            box->addItem(choice.Caption, QString(choice.Char));
        box->setCurrentIndex(-1);
        grid->addWidget(box, 1 + p / 2, part ? 1 : 2);
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            DrawSample();
            emit Changed();
        });
        Boxes.append(box);
    }
    grid->addWidget(new QLabel(QStringLiteral("Right Most Part:"), this), 8, 0);
    grid->addWidget(new QLabel(QStringLiteral("Sample:"), this), 10, 0);
    lblSample = new QLabel(this);
    lblSample->setObjectName(QStringLiteral("lblSample"));
    grid->addWidget(lblSample, 10, 1, 1, 2);
    // The stretching row and column keep the grid packed at the top left.
    grid->setRowStretch(11, 1);
    grid->setColumnStretch(3, 1);
}

void TDateFormatTab::SetCode(const QString& code)
{
    const QVector<int> boxes = TDateTimeFormatCode::ToBoxes(code);
    for (int p = 0; p < Boxes.size(); ++p) {
        // Blocked signals keep a loaded code from emitting Changed once per box; the sample is
        // drawn once afterwards.
        const QSignalBlocker block(Boxes[p]);
        Boxes[p]->setCurrentIndex(boxes[p]);
    }
    DrawSample();
}

QString TDateFormatTab::Code() const
{
    QVector<int> boxes;
    for (QComboBox* box : Boxes)
        boxes.append(box->currentIndex());
    return TDateTimeFormatCode::FromBoxes(boxes);
}

QString TDateFormatTab::SampleText() const
{
    return lblSample->text();
}

void TDateFormatTab::DrawSample()
{
    lblSample->setText(TDateTimeFormatCode::Sample(Code(), QDateTime::currentDateTime()));
}

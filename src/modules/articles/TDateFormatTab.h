#pragma once
// The date format builder of the articles options: eight part boxes and
// seven delimiter boxes, left to right, and the sample of the format they
// make, drawn for now.

#include <QVector>
#include <QWidget>

class QComboBox;
class QLabel;

class TDateFormatTab : public QWidget
{
    Q_OBJECT
public:
    explicit TDateFormatTab(QWidget* parent);

    // Selects the boxes from the code's characters (a character without a
    // choice leaves its box empty) and draws the sample.
    void SetCode(const QString& code);
    // The fifteen characters of the boxes, "x" for an empty one.
    QString Code() const;
    QString SampleText() const;
    QComboBox* Box(int position) const { return Boxes[position]; }

signals:
    void Changed();

private:
    void DrawSample();

    QVector<QComboBox*> Boxes; // positions 0 to 14
    QLabel* lblSample;
};

#pragma once
// A colour field of the element dialogs: the colour text, a sample, "Select
// Color" (the colour dialog) and "Default Color" (back to "Default").

#include <QColor>
#include <QWidget>

class QFrame;
class QLineEdit;

class TColorField : public QWidget
{
    Q_OBJECT
public:
    // editName is the text box's objectName ("edtBorderColor"); the sample
    // and buttons are named after its role ("shpBorderColor",
    // "btnSelectBorderColor", "btnDefaultBorderColor").
    TColorField(const QString& editName, const QString& text, QWidget* parent);

    QString Text() const;
    void SetText(const QString& text);
    QLineEdit* Edit() const { return Field; }
    QColor SampleColor() const { return Sample; }

private:
    void SelectColor();
    void DefaultColor();
    void ShowSample(const QColor& color);

    QLineEdit* Field = nullptr;
    QFrame* Swatch = nullptr;
    QColor Sample;
};

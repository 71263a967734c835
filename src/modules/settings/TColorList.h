#pragma once
// A drop-down list of the standard colours, each with its swatch and name;
// a colour that is not among them is added as an entry of its own, so the
// list always shows the colour it was given.

#include <QColor>
#include <QComboBox>

class TColorList : public QComboBox
{
    Q_OBJECT
public:
    explicit TColorList(QWidget* parent = nullptr);

    void SetColor(const QColor& color);
    QColor Color() const;

private:
    void AddColor(const QString& name, const QColor& color);
};

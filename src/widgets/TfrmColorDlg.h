#pragma once
// The colour dialog: a named web colour, red, green and blue by track bars or
// by decimal or hexadecimal lists, a brightness bar, or a typed HTML colour
// code, all kept in step. The caller sets the colour text before showing it
// and reads the text (and the sample's colour) after OK; an invalid text is
// not refused.

#include <QColor>
#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QSlider;

class TfrmColorDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmColorDlg(QWidget* parent = nullptr);

    QString ColorText() const;
    // Sets the text and brings every control in step with it, as on opening.
    void SetColorText(const QString& text);
    QColor SampleColor() const { return Sample; }

private:
    enum { Red, Green, Blue };

    QSlider* AddBar(const char* name);
    QComboBox* AddList(const char* name, int count, bool hex);
    void Open();
    void CheckText();
    void SelectNamedColor();
    void BarsFromText();
    void ListsFromBars();
    void TextFromBars();
    void OnWebColor(int index);
    void OnBar(int which);
    void OnDecimal(int which);
    void OnHexadecimal(int which);
    void OnBrightness(int value);
    void OnTextEdited();

    QComboBox* cboWebColors = nullptr;
    QSlider* Bars[3] = {};
    QComboBox* Decimals[3] = {};
    QComboBox* Hexadecimals[3] = {};
    QSlider* tbBrt = nullptr;
    QLineEdit* edtHtmlColor = nullptr;
    QFrame* shpColor = nullptr;
    QLabel* lblErr = nullptr;
    QLabel* lblDflt = nullptr;

    QColor Sample;
    int Brightness = 127;
    // Set while the dialog changes its own controls, so that no change it
    // makes starts another round.
    bool Updating = false;
};

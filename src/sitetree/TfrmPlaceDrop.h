#pragma once
// The question after a page was dropped on another: move it next to that
// page, or make it that page's child.

#include "TTreeMove.h"

#include <QDialog>

class QGroupBox;
class QRadioButton;

class TfrmPlaceDrop : public QDialog
{
    Q_OBJECT
public:
    static constexpr int DesignedWidth = 320;
    // Room beside the longest choice for the radio mark and the margins.
    static constexpr int ChoiceMargin = 75;

    // Centred on parent's window.
    TfrmPlaceDrop(const TPlacementQuestion& question, QWidget* parent);

    // The choice, or Cancel when the dialog was cancelled.
    TPlacement Ask();
    TPlacement Choice() const;

private:
    QGroupBox* rgPlacement;
    QRadioButton* rbMove;
    QRadioButton* rbChild;
};

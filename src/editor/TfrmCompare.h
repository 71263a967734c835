#pragma once
// Two versions of a text side by side, field by field: the list of fields
// with their number of changes, and for the chosen field two read-only
// source panes with the editor's HTML colouring, changed lines marked,
// changed words highlighted, scrolling in step, and next / previous change
// with a count. Esc closes it; it keeps its place and size.

#include "TTextCompare.h"

#include <QDialog>
#include <QString>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class TSourceEdit;

// One field of the two versions, compared.
struct TCompareField
{
    QString Caption;
    TTextCompare Result;
};

class TfrmCompare : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCompare(QWidget* parent = nullptr);

    // The captions above the two sides and the fields, in the order listed;
    // shows the first change (or the first field when nothing changed).
    void Setup(const QString& leftCaption, const QString& rightCaption, std::vector<TCompareField> fields);

    int ChangeCount() const { return static_cast<int>(FChanges.size()); }
    // Index of the change shown, -1 when none is.
    int CurrentChange() const { return FCurrent; }
    int CurrentField() const { return FField; }
    const std::vector<TCompareField>& Fields() const { return FFields; }
    TSourceEdit* LeftPane() const { return memLeft; }
    TSourceEdit* RightPane() const { return memRight; }

    void ShowField(int field);
    void NextChange();
    void PreviousChange();
    void GoToChange(int index);

    // Scintilla marker and indicator numbers of the marks, for whoever reads
    // them back.
    enum TMarkNumbers { MarkerDeleted = 0, MarkerInserted = 1, MarkerChanged = 2, IndicatorWords = 8 };

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TChangeRef
    {
        int Field;
        int Change;
    };

    void BuildMenus(class QMenuBar& bar);
    void FillPane(TSourceEdit& pane, const TCompareSide& side, bool left);
    void ScrollInStep(bool fromLeft);
    // Scrolls the pane sideways to the first changed word of a change's lines
    // when it is out of view with the line's start; false when it did not.
    static bool ShowFirstWord(TSourceEdit& pane, const TCompareSide& side, int first, int count);
    // Whether a change's lines on one side include added or removed lines.
    static bool WholeLines(const TCompareSide& side, int first, int count);
    void UpdateCount();
    void FitFieldList();
    TSourceEdit* FocusedPane() const;

    QListWidget* lstFields;
    QSplitter* splCompare;
    QLabel* lblLeft;
    QLabel* lblRight;
    TSourceEdit* memLeft;
    TSourceEdit* memRight;
    QLabel* lblChanges;
    QPushButton* btnPrevChange;
    QPushButton* btnNextChange;

    std::vector<TCompareField> FFields;
    std::vector<TChangeRef> FChanges;
    std::vector<int> FFirstChangeOfField;
    int FField = -1;
    int FCurrent = -1;
    bool FScrolling = false;
    bool FPlaced = false;
};

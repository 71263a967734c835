#pragma once
// Underlines the misspelt words of an HTML editor with a squiggle and offers
// their corrections on its context menu. Typing never waits for it: an edit
// only marks its lines for a check, and the checks run in short slices when
// the program is idle, the lines on screen first; a line is checked again
// only when it changed, or when a change above it changed how it begins
// (an opened comment or attribute value).

#include "THtmlWords.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

class QMenu;
class QPoint;
class TSourceEdit;
class TSpellChecker;

class TSpellMarker : public QObject
{
    Q_OBJECT
public:
    explicit TSpellMarker(TSourceEdit& editor);

    // The dictionary's language; empty turns checking off. A change of
    // language checks the whole text again.
    void SetLanguage(const QString& language);
    QString Language() const { return FLanguage; }
    // Checking is on and its dictionary is there.
    bool Active();

    // Lines still waiting for their check.
    bool Pending() const;
    // One idle-time slice: the changed lines on screen, then others, up to
    // a fixed amount of text.
    void RunSlice();
    // Every waiting line at once (the spelling walk, benchmarks, tests).
    void CheckAll();

    // The marked word around a byte position: its bounds; false when the
    // position is in no marked word.
    bool MarkedWordAt(int position, int& start, int& end) const;
    // The first marked word that ends after from.
    bool NextMarked(int from, int& start, int& end) const;
    // The word that starts at a marked place, as the dictionary reads it
    // (character references decoded).
    QString WordAt(int start);
    QStringList Suggestions(const QString& word);
    // Types the replacement in place of [start, end), as one undoable edit.
    void Replace(int start, int end, const QString& replacement);

    // The editor's context menu for a byte position: for a marked word its
    // suggestions, "Add to Dictionary" and "Ignore All" come first.
    std::unique_ptr<QMenu> ContextMenu(int position);

    int Indicator() const { return FIndicator; }

signals:
    // Every line is checked (the idle slices have stopped).
    void Checked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TLine
    {
        THtmlScanState Start;
        bool Known = false; // Start is the state the line begins with
        bool Dirty = true;  // waiting for its check
    };

    void OnModified(int position, int type, const char* text, int length, int linesAdded);
    void MarkAllDirty();
    void Schedule();
    // Checks one line; returns how many bytes it read.
    int CheckLine(int line);
    void SyncLineCount();
    TSpellChecker* Checker();

    TSourceEdit& Editor;
    QString FLanguage;
    TSpellChecker* FChecker = nullptr;
    bool CheckerLoaded = false;
    int FIndicator = 0;
    std::vector<TLine> Lines;
    std::size_t FirstDirty = 0; // no line above it is dirty
    QTimer Idle;
};

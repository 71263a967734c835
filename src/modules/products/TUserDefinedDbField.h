#pragma once
// The user-defined fields of a website's products: the spare columns of
// seven kinds, how many of each the service offers, which of them the
// website uses under which name and property, and in which order the
// product editor shows them. Read from and written to the set-up's wire
// row; checked before a save.

#include "TFieldProps.h"

#include <QList>
#include <QString>
#include <QVector>

#include <array>

class TRemoteDataSet;

// One column a field may map to: its column name and slot.
struct TColumnEntry
{
    QString Column;
    TFieldDetails Details;
};

class TUserDefinedDbField
{
public:
    static constexpr int KindCount = 7;
    struct TKind
    {
        const char* Code;     // "T"
        const char* Prefix;   // "txtField"
        const char* NameKey;  // "txtFieldName"
        const char* LimitKey; // "maxTxtFields"
        const char* Property; // key suffix of the slot's property, or null
        int ValueType;        // type code of a saved value
    };
    // T, I, R, O, B, N, D: the order every kind-by-kind walk takes.
    static const std::array<TKind, KindCount>& Kinds();
    // The kind's index, -1 for anything else.
    static int KindIndex(const QString& code);

    virtual ~TUserDefinedDbField() = default;

    int FieldCount() const { return static_cast<int>(FieldList.size()); }

    // Fills the user-defined part from the current row of a reply.
    void ReadFromReply(TRemoteDataSet& reply);
    // Appends the user-defined part to the current row of a data set.
    void WriteToDataSet(TRemoteDataSet& set) const;

    // Empties every slot and the field list; the limits stay.
    void ClearSlots();
    // Stores the field in its slot at display position position (0-based).
    void SetSlot(int position, const TFieldProps& props);
    // True when the fields pass; else the first failure's message and
    // display position.
    bool Validate(QString& message, int& failingPosition) const;

    // The field at a display position.
    TFieldProps GetProps(int position) const;
    QString KindOf(int position) const;
    int SlotOf(int position) const;

    // Every column in kind order, each slot once.
    QList<TColumnEntry> ListColumns() const;
    // "txtField3" and so on; empty for an unknown kind.
    static QString ColumnName(const QString& kind, int slot);
    static QString ColumnName(const TFieldProps& props) { return ColumnName(props.Kind, props.Slot); }

    QString BoolFalseSnippet() const { return FBoolFalseSnippet; }
    QString BoolTrueSnippet() const { return FBoolTrueSnippet; }
    void SetBoolFalseSnippet(const QString& s) { FBoolFalseSnippet = s; }
    void SetBoolTrueSnippet(const QString& s) { FBoolTrueSnippet = s; }

private:
    struct TSlot
    {
        QString Name; // empty: not in use
        int Position = 0;
        int Size = 0;     // text
        QString Property; // option list or format
    };
    struct TListEntry
    {
        QString Position; // three digits
        TFieldDetails Details;
    };

    std::array<int, KindCount> Limits{};
    std::array<QVector<TSlot>, KindCount> Slots;
    QList<TListEntry> FieldList; // sorted by position
    QString FBoolFalseSnippet;
    QString FBoolTrueSnippet;

    const TSlot* SlotAt(const TFieldDetails& d) const;
    TSlot* SlotAt(const TFieldDetails& d);
    void SortList();
};

#pragma once
// The records of the product set-up: a slot of a spare column, a field as
// the set-up window edits it, and a standard field of the products table.

#include <QString>

// One slot: its kind letter ("T", "I", "R", "O", "B", "N", "D") and its
// 1-based number.
struct TFieldDetails
{
    QString Kind;
    int Slot = 0;
    bool operator==(const TFieldDetails& o) const { return Kind == o.Kind && Slot == o.Slot; }
};

// One user-defined field. Properties of other kinds stay empty or 0.
struct TFieldProps
{
    QString Kind;
    int Slot = 0;
    QString Name;
    int Position = 0;
    int Size = 0;          // text fields
    QString Format;        // number and date fields
    QString Options;       // option fields: the option list text
    bool NewField = false; // added since the set-up was loaded
};

// A standard field: its wire key and caption.
struct TProdFieldProps
{
    QString Key;
    QString Caption;
};

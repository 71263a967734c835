/*
 * Keeps the user-defined product fields of a set-up. For each of seven kinds there is a vector of
 * slots sized by the service's limit. A field list of position, kind and slot entries, sorted by
 * position, gives the display order. ReadFromReply rebuilds both from one reply row, decoding
 * positions from the "fieldList" text, and WriteToDataSet writes the slots and that text back.
 * SetSlot, Validate, GetProps, KindOf and SlotOf work by index into the sorted list, and SlotAt
 * maps an entry to its slot, or to none when the kind or slot is unknown.
 */
#include "TUserDefinedDbField.h"

#include "TRemoteDataSet.h"

#include <algorithm>

namespace {

QString Key(const char* prefix, int slot, const char* suffix = "")
{
    // Key("txtField", 3, "Size") gives "txtField3Size".
    return QLatin1String(prefix) + QString::number(slot) + QLatin1String(suffix);
}

// A number as three digits ("007").
QString ThreeDigits(int n)
{
    // 7 gives "007"; 1234 keeps its four digits.
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

} // namespace

const std::array<TUserDefinedDbField::TKind, TUserDefinedDbField::KindCount>& TUserDefinedDbField::Kinds()
{
    // Each entry holds the kind code, column prefix, name key, limit key, property suffix (none
    // for images, resources and checks) and value type. Other members test kinds by index here (0
    // text, 3 option, 5 number, 6 date), and WriteToDataSet writes the limits of the first five,
    // so the order of the entries must stay.
    static const std::array<TKind, KindCount> kinds = {{
        {"T", "txtField", "txtFieldName", "maxTxtFields", "Size", 1},
        {"I", "imgField", "imgFieldName", "maxImgFields", nullptr, 1},
        {"R", "resField", "resFieldName", "maxResFields", nullptr, 1},
        {"O", "optField", "optFieldName", "maxOptFields", "Opts", 2},
        {"B", "boolField", "boolFieldName", "maxBoolFields", nullptr, 2},
        {"N", "numField", "numFieldName", "maxNumFields", "Format", 3},
        {"D", "dateField", "dateFieldName", "maxDateFields", "Format", 4},
    }};
    return kinds;
}

int TUserDefinedDbField::KindIndex(const QString& code)
{
    for (int k = 0; k < KindCount; ++k)
        if (code == QLatin1String(Kinds()[static_cast<std::size_t>(k)].Code))
            return k;
    return -1;
}

const TUserDefinedDbField::TSlot* TUserDefinedDbField::SlotAt(const TFieldDetails& d) const
{
    const int k = KindIndex(d.Kind);
    // Slot numbers start at 1; a slot above the loaded count, which includes every slot of a kind
    // whose limit is 0, gives null.
    if (k < 0 || d.Slot < 1 || d.Slot > Slots[static_cast<std::size_t>(k)].size())
        return nullptr;
    return &Slots[static_cast<std::size_t>(k)][d.Slot - 1];
}

TUserDefinedDbField::TSlot* TUserDefinedDbField::SlotAt(const TFieldDetails& d)
{
    // Shares the const lookup; the cast only removes the const added for the call on this same
    // object.
    return const_cast<TSlot*>(static_cast<const TUserDefinedDbField*>(this)->SlotAt(d));
}

void TUserDefinedDbField::SortList()
{
    // Ties keep the order they were added in, so two fields on one position
    // do not swap between loads.
    std::stable_sort(FieldList.begin(), FieldList.end(), [](const TListEntry& a, const TListEntry& b) {
        return a.Position.compare(b.Position, Qt::CaseInsensitive) < 0;
    });
}

void TUserDefinedDbField::ReadFromReply(TRemoteDataSet& r)
{
    // Everything is replaced: the list, the limits and every slot vector.
    FieldList.clear();
    for (int k = 0; k < KindCount; ++k)
        Limits[static_cast<std::size_t>(k)] =
            std::max(0, r.AsInteger(QLatin1String(Kinds()[static_cast<std::size_t>(k)].LimitKey)));
    const QString list = r.AsString(QStringLiteral("fieldList"));
    for (int k = 0; k < KindCount; ++k) {
        const TKind& kind = Kinds()[static_cast<std::size_t>(k)];
        QVector<TSlot>& kindSlots = Slots[static_cast<std::size_t>(k)];
        // The new slots are default-constructed, so nothing of an earlier load survives.
        kindSlots = QVector<TSlot>(Limits[static_cast<std::size_t>(k)]);
        for (int n = 1; n <= kindSlots.size(); ++n) {
            TSlot& slot = kindSlots[n - 1];
            slot.Name = r.AsString(Key(kind.NameKey, n));
            // Slots without a name stay out of the field list but keep their place in the vector,
            // so they are still written back.
            if (slot.Name.isEmpty())
                continue;
            // The entry "T 001 ppp " of the slot; a slot the list misses is
            // shown first.
            const int at = list.indexOf(QLatin1String(kind.Code) + QLatin1Char(' ') + ThreeDigits(n));
            bool ok = false;
            // An entry is the code, a space, three slot digits, a space and three position digits,
            // so the position starts 6 characters in: "T 001 005 " gives 5. A position that does
            // not parse counts as 0.
            slot.Position = at < 0 ? 0 : list.mid(at + 6, 3).toInt(&ok);
            if (!ok)
                slot.Position = 0;
            // The position is stored as three digits, so the text sort in SortList matches number
            // order.
            FieldList.append({ThreeDigits(slot.Position), {QLatin1String(kind.Code), n}});
        }
        // Text slots read their size as a number; option, number and date slots keep their
        // property as text.
        for (int n = 1; kind.Property && n <= kindSlots.size(); ++n) {
            TSlot& slot = kindSlots[n - 1];
            if (k == 0)
                slot.Size = r.AsInteger(Key(kind.Prefix, n, kind.Property));
            else
                slot.Property = r.AsString(Key(kind.Prefix, n, kind.Property));
        }
        // The check kind also carries the two snippets shown for false and true.
        if (QLatin1String(kind.Code) == QLatin1String("B")) {
            FBoolFalseSnippet = r.AsString(QStringLiteral("boolFalseSnippet"));
            FBoolTrueSnippet = r.AsString(QStringLiteral("boolTrueSnippet"));
        }
    }
    SortList();
}

void TUserDefinedDbField::WriteToDataSet(TRemoteDataSet& set) const
{
    // The service keeps the number and date limits to itself.
    for (int k = 0; k < 5; ++k)
        set.AddField(QLatin1String(Kinds()[static_cast<std::size_t>(k)].LimitKey),
                     QString::number(Limits[static_cast<std::size_t>(k)]), 2);
    QString list;
    for (int k = 0; k < KindCount; ++k) {
        const TKind& kind = Kinds()[static_cast<std::size_t>(k)];
        const QVector<TSlot>& kindSlots = Slots[static_cast<std::size_t>(k)];
        for (int n = 1; n <= kindSlots.size(); ++n) {
            set.AddField(Key(kind.NameKey, n), kindSlots[n - 1].Name, 1);
            // Every slot, named or not, gets an entry such as "B 002 000 ", which ReadFromReply
            // decodes back.
            list += QLatin1String(kind.Code) + QLatin1Char(' ') + ThreeDigits(n) + QLatin1Char(' ') +
                    ThreeDigits(kindSlots[n - 1].Position) + QLatin1Char(' ');
        }
        for (int n = 1; kind.Property && n <= kindSlots.size(); ++n) {
            if (k == 0)
                set.AddField(Key(kind.Prefix, n, kind.Property), QString::number(kindSlots[n - 1].Size), 2);
            else
                set.AddField(Key(kind.Prefix, n, kind.Property), kindSlots[n - 1].Property, 1);
        }
        if (QLatin1String(kind.Code) == QLatin1String("B")) {
            set.AddField(QStringLiteral("boolFalseSnippet"), FBoolFalseSnippet, 1);
            set.AddField(QStringLiteral("boolTrueSnippet"), FBoolTrueSnippet, 1);
        }
    }
    // The list goes last, once every kind has added its entries.
    set.AddField(QStringLiteral("fieldList"), list, 1);
}

void TUserDefinedDbField::ClearSlots()
{
    // Slot counts and limits stay; only the contents and the list are cleared, so SetSlot can
    // refill them.
    for (QVector<TSlot>& kindSlots : Slots)
        for (TSlot& slot : kindSlots)
            slot = TSlot();
    FieldList.clear();
}

void TUserDefinedDbField::SetSlot(int position, const TFieldProps& p)
{
    TSlot* slot = SlotAt({p.Kind, p.Slot});
    if (!slot)
        return; // a column the service does not offer: nothing to store it in
    slot->Name = p.Name;
    // The list entry is appended, not replaced, so setting one slot twice leaves two entries,
    // which Validate reports as a shared "Map To".
    slot->Position = position;
    const int k = KindIndex(p.Kind);
    slot->Size = k == 0 ? p.Size : 0;
    // Only the property the kind uses is kept: the options for option fields and the format for
    // number and date fields.
    slot->Property = k == 3 ? p.Options : (k == 5 || k == 6) ? p.Format : QString();
    FieldList.append({ThreeDigits(position), {p.Kind, p.Slot}});
    // The list is re-sorted after each add, so indexes into it stay in display order.
    SortList();
}

bool TUserDefinedDbField::Validate(QString& message, int& failingPosition) const
{
    QStringList slotsSeen, namesSeen;
    // Walks the list in display order and stops at the first failure; message and failingPosition
    // change only then.
    for (int i = 0; i < FieldList.size(); ++i) {
        const TFieldDetails& d = FieldList[i].Details;
        const TSlot* slot = SlotAt(d);
        // A name of blanks is no name: the website could not show it.
        const QString name = slot ? slot->Name : QString();
        const QString slotKey = d.Kind + ThreeDigits(d.Slot);
        QString failure;
        // An entry with no slot behind it reads as a blank name and fails here.
        if (name.trimmed().isEmpty())
            failure = QStringLiteral("Please enter a field Name");
        else if (slotsSeen.contains(slotKey))
            failure = QStringLiteral("The \"Map To\" for Field ") + name +
                      QStringLiteral(" is also used by another field");
        else if (namesSeen.contains(name.trimmed(), Qt::CaseInsensitive))
            failure = QStringLiteral("Field ") + name + QStringLiteral(" already exists");
        if (!failure.isEmpty()) {
            message = failure;
            failingPosition = i;
            return false;
        }
        slotsSeen << slotKey;
        namesSeen << name.trimmed();
    }
    return true;
}

TFieldProps TUserDefinedDbField::GetProps(int position) const
{
    TFieldProps p;
    // An index outside the list gives default props.
    if (position < 0 || position >= FieldList.size())
        return p;
    const TFieldDetails& d = FieldList[position].Details;
    p.Kind = d.Kind;
    p.Slot = d.Slot;
    // Without a slot, only the kind and the slot number are filled.
    if (const TSlot* slot = SlotAt(d)) {
        const int k = KindIndex(d.Kind);
        p.Name = slot->Name;
        p.Position = slot->Position;
        p.Size = k == 0 ? slot->Size : 0;
        if (k == 3)
            p.Options = slot->Property;
        if (k == 5 || k == 6)
            p.Format = slot->Property;
    }
    return p;
}

QString TUserDefinedDbField::KindOf(int position) const
{
    return position >= 0 && position < FieldList.size() ? FieldList[position].Details.Kind : QString();
}

int TUserDefinedDbField::SlotOf(int position) const
{
    return position >= 0 && position < FieldList.size() ? FieldList[position].Details.Slot : 0;
}

QList<TColumnEntry> TUserDefinedDbField::ListColumns() const
{
    QList<TColumnEntry> columns;
    // Lists every slot up to each kind's limit, named or not, in kind order: a text limit of 2
    // gives "txtField1" and "txtField2" first.
    for (int k = 0; k < KindCount; ++k) {
        const QString code = QLatin1String(Kinds()[static_cast<std::size_t>(k)].Code);
        for (int n = 1; n <= Limits[static_cast<std::size_t>(k)]; ++n)
            columns.append({ColumnName(code, n), {code, n}});
    }
    return columns;
}

QString TUserDefinedDbField::ColumnName(const QString& kind, int slot)
{
    const int k = KindIndex(kind);
    // ColumnName("N", 4) gives "numField4"; an unknown kind gives an empty text.
    return k < 0 ? QString() : Key(Kinds()[static_cast<std::size_t>(k)].Prefix, slot);
}

/*
 * Converts layout option values between reply rows, their wire texts and the rows sent back, with
 * a flag per option telling whether the page uses its own value; site rows carry no flags.
 */
#include "TOptionValues.h"

#include "TRemoteDataSet.h"

namespace {
const QString SwitchSuffix = QStringLiteral("_sw");

QString NameOf(int index)
{
    return QLatin1String(OptionDef(index).Name);
}
} // namespace

QString CheckText(bool ticked)
{
    return ticked ? QStringLiteral("1") : QStringLiteral("0");
}

bool TicksCheck(const QString& text)
{
    return text == QLatin1String("1");
}

int OptionNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Surrounding spaces are dropped and anything that is not an integer reads as 0: " 12 " gives
    // 12, "abc" gives 0.
    return ok ? n : 0;
}

bool OwnValueFromText(const QString& text)
{
    return text == QLatin1String("1");
}

TOptionValues TOptionValues::PageDefaults()
{
    return TOptionValues{};
}

TOptionValues TOptionValues::FromPageRow(const TRemoteDataSet& reply)
{
    TOptionValues v;
    // An empty reply leaves the page defaults.
    if (reply.Eof())
        return v;
    for (int i = 0; i < OptionCount; ++i) {
        const QString name = NameOf(i);
        v.Values[static_cast<std::size_t>(i)] = reply.AsString(name);
        v.OwnValue[static_cast<std::size_t>(i)] = OwnValueFromText(reply.AsString(name + SwitchSuffix));
    }
    return v;
}

TOptionValues TOptionValues::FromSiteRow(const TRemoteDataSet& reply)
{
    TOptionValues v;
    // Site values are always the website's own, so every flag is set and no "_sw" field is read.
    v.OwnValue.fill(true);
    for (int i = 0; i < OptionCount; ++i)
        v.Values[static_cast<std::size_t>(i)] = reply.AsString(NameOf(i));
    return v;
}

QString TOptionValues::WireValue(int index) const
{
    switch (OptionDef(index).Kind) {
    case OptText:
    case OptHtml:
        return Value(index);
    case OptCheck:
        return CheckText(IsOn(index));
    case OptChoice:
    case OptNumber:
        break;
    }
    // Choice and number options fall through to here and are sent as the number's text.
    return QString::number(AsNumber(index));
}

int TOptionValues::WireType(int index) const
{
    const TOptionKind kind = OptionDef(index).Kind;
    // Type 1 goes with text and HTML, 2 with the other kinds; the "_sw" fields are always sent as
    // type 1.
    return kind == OptText || kind == OptHtml ? 1 : 2;
}

void TOptionValues::AddPageOptionsRow(TRemoteDataSet& ds) const
{
    ds.AddRow();
    for (int i = 0; i < OptionCount; ++i) {
        const QString name = NameOf(i);
        // For each option, the "_sw" field is added before the value.
        ds.AddField(name + SwitchSuffix, CheckText(UsesOwnValue(i)), 1);
        ds.AddField(name, WireValue(i), WireType(i));
    }
}

void TOptionValues::AddSiteOptionsRow(TRemoteDataSet& ds) const
{
    ds.AddRow();
    for (int i = 0; i < OptionCount; ++i)
        ds.AddField(NameOf(i), WireValue(i), WireType(i));
}

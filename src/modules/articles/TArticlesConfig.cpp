/*
 * Loads and saves one level's articles options through the web request service, mapping each
 * option to its wire name by its enum position. Load reads a reply row with ReadRow; Save sends
 * the single row ToDataSet builds, with every value followed by its "_sw" switch.
 */
#include "TArticlesConfig.h"

#include "TRemoteDataSet.h"
#include "TfrmDataWebRqst.h"

namespace {

// Indexed by the enum's integer value, so this order must match TArticlesOption and hold
// kArticlesOptionCount names.
const char* const kWireNames[kArticlesOptionCount] = {
    "dateTimeFormat",     "noItemsInSumm", "maxItemsPerPage", "listViewTemplate",
    "detailViewTemplate", "customField1",  "customField2",    "customField3",
    "customField4",       "pagingMaxRows", "authorRqd",       "useDfltAuthor",
};

QString SwitchName(int option)
{
    return QLatin1String(kWireNames[option]) + QLatin1String("_sw");
}

} // namespace

QString TArticlesConfig::WireName(TArticlesOption option)
{
    return QLatin1String(kWireNames[static_cast<int>(option)]);
}

void TArticlesConfig::Load()
{
    TfrmDataWebRqst rq(HostId);
    rq.AddIntParam(QStringLiteral("pageThreadId"), PageThreadId);
    rq.Execute(QStringLiteral("piArticlesGetOptions"));
    // Reads into a copy and assigns it only after every field was read, so a read that fails
    // partway leaves this object unchanged.
    TArticlesConfig read = *this;
    read.ReadRow(rq.Results());
    *this = read;
}

void TArticlesConfig::Save() const
{
    TfrmDataWebRqst rq(HostId);
    rq.AddIntParam(QStringLiteral("pageThreadId"), PageThreadId);
    rq.AddDataSetParam(QStringLiteral("dsArtOptions"), ToDataSet());
    rq.Execute(QStringLiteral("piArticlesSaveOptions"));
}

void TArticlesConfig::ReadRow(const TRemoteDataSet& row)
{
    using O = TArticlesOption;
    const auto name = [](O o) { return WireName(o); };
    DateTimeFormat = row.AsString(name(O::DateTimeFormat));
    NoItemsInSumm = row.AsInteger(name(O::NoItemsInSumm));
    MaxItemsPerPage = row.AsInteger(name(O::MaxItemsPerPage));
    ListViewTemplate = row.AsString(name(O::ListViewTemplate));
    DetailViewTemplate = row.AsString(name(O::DetailViewTemplate));
    for (int i = 0; i < 4; ++i)
        CustomField[i] = row.AsString(name(static_cast<O>(static_cast<int>(O::CustomField1) + i)));
    PagingMaxRows = row.AsInteger(name(O::PagingMaxRows));
    AuthorRqd = row.AsBoolean(name(O::AuthorRqd));
    UseDfltAuthor = row.AsBoolean(name(O::UseDfltAuthor));
    // Every option has a switch, custom fields included, read from its name plus "_sw".
    for (int i = 0; i < kArticlesOptionCount; ++i)
        Switch[i] = row.AsInteger(SwitchName(i));
}

TRemoteDataSet TArticlesConfig::ToDataSet() const
{
    TRemoteDataSet ds;
    ds.AddRow();
    const auto text = [&](TArticlesOption o, const QString& value) { ds.AddField(WireName(o), value, 1); };
    const auto number = [&](TArticlesOption o, int value) {
        ds.AddField(WireName(o), QString::number(value), 2);
    };
    // Fields go out in enum order, each value directly followed by its switch: "dateTimeFormat",
    // "dateTimeFormat_sw", "noItemsInSumm", and so on.
    for (int i = 0; i < kArticlesOptionCount; ++i) {
        const auto o = static_cast<TArticlesOption>(i);
        switch (o) {
        case TArticlesOption::DateTimeFormat:
            text(o, DateTimeFormat);
            break;
        case TArticlesOption::NoItemsInSumm:
            number(o, NoItemsInSumm);
            break;
        case TArticlesOption::MaxItemsPerPage:
            number(o, MaxItemsPerPage);
            break;
        case TArticlesOption::ListViewTemplate:
            text(o, ListViewTemplate);
            break;
        case TArticlesOption::DetailViewTemplate:
            text(o, DetailViewTemplate);
            break;
        case TArticlesOption::PagingMaxRows:
            number(o, PagingMaxRows);
            break;
        case TArticlesOption::AuthorRqd:
            // Booleans travel as the numbers 1 and 0.
            number(o, AuthorRqd ? 1 : 0);
            break;
        case TArticlesOption::UseDfltAuthor:
            number(o, UseDfltAuthor ? 1 : 0);
            break;
        default: // the four custom field names
            // Options 5 to 8 map to CustomField indices 0 to 3.
            text(o, CustomField[i - static_cast<int>(TArticlesOption::CustomField1)]);
        }
        ds.AddField(SwitchName(i), QString::number(Switch[i]), 2);
    }
    return ds;
}

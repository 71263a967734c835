#pragma once
// The articles options of one level: the website's defaults (level 0) or
// one articles page's (its thread id). Every option of a page carries a
// switch: 1 the page's own value counts, 0 the website's, -1 neither chosen.

#include <QString>

#include <array>

class TRemoteDataSet;

// The twelve options, in the order they travel.
enum class TArticlesOption {
    DateTimeFormat,
    NoItemsInSumm,
    MaxItemsPerPage,
    ListViewTemplate,
    DetailViewTemplate,
    CustomField1,
    CustomField2,
    CustomField3,
    CustomField4,
    PagingMaxRows,
    AuthorRqd,
    UseDfltAuthor,
};
constexpr int kArticlesOptionCount = 12;

namespace TArticlesSwitch {
constexpr int UseThisValue = 1;
constexpr int UseDefault = 0;
constexpr int NoneChosen = -1;
} // namespace TArticlesSwitch

class TArticlesConfig
{
public:
    int HostId = 0;
    int PageThreadId = 0; // the level: 0 for the website's defaults

    QString DateTimeFormat;
    int NoItemsInSumm = 0;
    int MaxItemsPerPage = 0;
    QString ListViewTemplate;
    QString DetailViewTemplate;
    std::array<QString, 4> CustomField;
    int PagingMaxRows = 25;
    bool AuthorRqd = false;
    bool UseDfltAuthor = false;
    std::array<int, kArticlesOptionCount> Switch{};

    int& SwitchOf(TArticlesOption option) { return Switch[static_cast<int>(option)]; }
    int SwitchOf(TArticlesOption option) const { return Switch[static_cast<int>(option)]; }

    // The wire name of an option ("dateTimeFormat"); its switch adds "_sw".
    static QString WireName(TArticlesOption option);

    // "piArticlesGetOptions" for HostId and PageThreadId; a reply that lacks
    // a field fails with the data set's error and changes nothing.
    void Load();
    // "piArticlesSaveOptions" with every value and switch.
    void Save() const;

    // The values of a reply row.
    void ReadRow(const TRemoteDataSet& row);
    // The one row of "dsArtOptions": values and switches in their order,
    // strings with type 1, everything else with type 2.
    TRemoteDataSet ToDataSet() const;
};

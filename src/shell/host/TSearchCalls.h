#pragma once
// The service calls of a module's search set-up. The modules keep their
// searches under procedures of their own, and name the list page's column
// differently; the forms and their fields are the form builder's.

#include "TSearchRules.h"

#include <QList>
#include <QString>
#include <QStringList>

class TRemoteDataSet;

class TSearchCalls
{
public:
    struct TProcs
    {
        QString Load;      // the searches in list order
        QString Save;      // takes "dsSearchConfig"
        QString ListPages; // the pages a search may list its results on
        QString PageField; // the list page's column in Load's rows and the data set
    };

    // "dsSearchConfig": one row per search in list order, names as typed.
    static TRemoteDataSet ToDataSet(const QList<TSearchEntry>& searches, const QString& pageField);

    static QList<TSearchEntry> Load(int hostId, const TProcs& procs);
    static void Save(int hostId, const TProcs& procs, const QList<TSearchEntry>& searches);

    // A line of a chooser: the form's or page's id and its text.
    struct TChoice
    {
        int Id = 0;
        QString Text;
    };
    // The forms a search may use.
    static QList<TChoice> Forms(int hostId);
    static QList<TChoice> ListPages(int hostId, const TProcs& procs);
    // The variables of a search form, each with "&" (none for no form,
    // without a call).
    static QStringList FormFields(int hostId, int formId);
};

#pragma once
// Loading and saving a form through the data web service: the form record
// and then its variables, on one request each way.

#include <QString>

class TFormDocument;
class TRemoteDataSet;

class TFormStorage
{
public:
    enum class TSaveOutcome { Saved, NameInUse };

    // The form of the page (pageThreadId above 0) or the widget form of that
    // name; a new, empty form when there is none. The document changes only
    // when everything was read.
    static void Load(int hostId, int pageThreadId, const QString& widgetName, TFormDocument& form);

    // Sends the form record, keeps the id the service gives it, then sends
    // every variable under that id. A refused widget-form name sends no
    // variables. A failure of the second call leaves the record saved with
    // its id kept, so the next save completes the same form.
    static TSaveOutcome Save(int hostId, int pageThreadId, TFormDocument& form);

    // The rows as they are sent.
    static void FormRow(const TFormDocument& form, int pageThreadId, TRemoteDataSet& ds);
    static void DataDefRows(const TFormDocument& form, TRemoteDataSet& ds);
};

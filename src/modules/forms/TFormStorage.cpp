/*
 * Loads a form and its variables from the remote data service and saves them back, with two
 * requests each way: first the form's record, then its variable rows under the form id. ReadRecord
 * and ReadDataDef map result fields by name onto a record and a variable. FormRow and DataDefRows
 * build the rows to send, giving each field a string or integer type. Load builds a fresh document
 * and assigns it to the caller's at the end, and Save stores back the id the service returns.
 */
#include "TFormStorage.h"

#include "TFormDocument.h"
#include "TfrmDataWebRqst.h"

namespace {

// Turns a Latin-1 field or procedure name into a QString.
QString S(const char* name)
{
    return QLatin1String(name);
}

// Reads the current row of r into every field of the record.
void ReadRecord(const TRemoteDataSet& r, TFormRecord& f)
{
    f.FormId = r.AsInteger(S("formId"));
    f.FormTemplate = r.AsString(S("formTemplate"));
    f.VendEmailTemplate = r.AsString(S("vendEmailTemplate"));
    f.RspEmailTemplate = r.AsString(S("rspEmailTemplate"));
    f.RspPageTemplate = r.AsString(S("rspPageTemplate"));
    f.VendEmailHeader = r.AsString(S("vendEmailHeader"));
    f.VendEmailToName = r.AsString(S("vendEmailToName"));
    f.VendEmailToAddr = r.AsString(S("vendEmailToAddr"));
    f.VendEmailCopyToName = r.AsString(S("vendEmailCopyToName"));
    f.VendEmailCopyToAddr = r.AsString(S("vendEmailCopyToAddr"));
    f.VendEmailFromNameField = r.AsString(S("vendEmailFromNameField"));
    f.VendEmailFromAddrField = r.AsString(S("vendEmailFromAddrField"));
    f.RspEmailHeader = r.AsString(S("rspEmailHeader"));
    f.RptEmailToName = r.AsString(S("rptEmailToName"));
    f.RptEmailToAddr = r.AsString(S("rptEmailToAddr"));
    f.BounceEmailToAddr = r.AsString(S("bounceEmailToAddr"));
    f.FormName = r.AsString(S("formName"));
    f.SendRspEmail = r.AsBoolean(S("sendRspEmail"));
    f.UseRspPage = r.AsBoolean(S("useRspPage"));
    f.ReturnPageUrl = r.AsString(S("returnPageUrl"));
    f.OnLoadIncFile = r.AsString(S("onLoadIncFile"));
    f.OnValidateIncFile = r.AsString(S("onValidateIncFile"));
    f.OnSaveIncFile = r.AsString(S("onSaveIncFile"));
    f.OnCloseIncFile = r.AsString(S("onCloseIncFile"));
    f.SendEmail = r.AsBoolean(S("sendEmail"));
    f.ActionUrl = r.AsString(S("actionUrl"));
}

// Starts from a default-constructed TDataDef; any member not read below keeps its default value.
TDataDef ReadDataDef(const TRemoteDataSet& r)
{
    TDataDef d;
    d.FormDataDefId = r.AsInteger(S("formDataDefId"));
    d.VarName = r.AsString(S("varName"));
    d.VarLabel = r.AsString(S("varLabel"));
    d.VarIsRequired = r.AsBoolean(S("varIsRequired"));
    d.VarIsRequiredPrompt = r.AsString(S("varIsRequiredPrompt"));
    d.PleaseSelectPrompt = r.AsString(S("pleaseSelectPrompt"));
    d.ControlTypeId = r.AsInteger(S("controlTypeId"));
    d.ControlClass = r.AsString(S("controlClass"));
    d.DefaultValue = r.AsString(S("defaultValue"));
    d.ControlRows = r.AsInteger(S("controlRows"));
    d.ControlCols = r.AsInteger(S("controlCols"));
    d.ControlMaxLen = r.AsInteger(S("controlMaxLen"));
    d.ControlSize = r.AsInteger(S("controlSize"));
    d.ControlOptions = r.AsString(S("controlOptions"));
    return d;
}

// The field types passed to AddField: Str for text, Int for numbers and flags.
constexpr int Str = 1;
constexpr int Int = 2;

// Booleans are sent as "1" or "0" under the Int type.
QString Flag(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// Asks for the form of pageThreadId filtered by widgetName, and reads the record only when exactly
// one row comes back; with none or several the local stays reset and Empty. Variables are fetched
// only for a positive FormId and then sorted by name. The local document is moved into form, so a
// page with no stored record ends as a new, empty form.
void TFormStorage::Load(int hostId, int pageThreadId, const QString& widgetName, TFormDocument& form)
{
    TFormDocument loaded;
    loaded.Reset();
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(S("pageThreadId"), pageThreadId);
    rq.AddStrParam(S("filterFormName"), widgetName);
    rq.Execute(S("formBuilderGetForm2"));
    if (rq.Results().RecordCount() == 1) {
        ReadRecord(rq.Results(), loaded.Record);
        loaded.Empty = false;
    }
    // FormId is still 0 from Reset when no record was read, so this skips the second request.
    if (loaded.Record.FormId > 0) {
        rq.ClearParams();
        rq.AddIntParam(S("formId"), loaded.Record.FormId);
        rq.Execute(S("formBuilderGetDataDefs"));
        TRemoteDataSet& rows = rq.Results();
        loaded.Defs.reserve(rows.RecordCount());
        for (rows.First(); !rows.Eof(); rows.Next())
            loaded.Defs.append(ReadDataDef(rows));
        loaded.Sort();
    }
    form = std::move(loaded);
}

// Adds one row with every record field plus pageThreadId. The name is sent trimmed, so " Contact "
// goes as "Contact" while the record in memory keeps the spaces.
void TFormStorage::FormRow(const TFormDocument& form, int pageThreadId, TRemoteDataSet& ds)
{
    const TFormRecord& f = form.Record;
    ds.AddRow();
    ds.AddField(S("formId"), QString::number(f.FormId), Int);
    ds.AddField(S("pageThreadId"), QString::number(pageThreadId), Int);
    ds.AddField(S("formTemplate"), f.FormTemplate, Str);
    ds.AddField(S("vendEmailTemplate"), f.VendEmailTemplate, Str);
    ds.AddField(S("rspEmailTemplate"), f.RspEmailTemplate, Str);
    ds.AddField(S("rspPageTemplate"), f.RspPageTemplate, Str);
    ds.AddField(S("vendEmailHeader"), f.VendEmailHeader, Str);
    ds.AddField(S("vendEmailToName"), f.VendEmailToName, Str);
    ds.AddField(S("vendEmailToAddr"), f.VendEmailToAddr, Str);
    ds.AddField(S("vendEmailCopyToName"), f.VendEmailCopyToName, Str);
    ds.AddField(S("vendEmailCopyToAddr"), f.VendEmailCopyToAddr, Str);
    ds.AddField(S("vendEmailFromNameField"), f.VendEmailFromNameField, Str);
    ds.AddField(S("vendEmailFromAddrField"), f.VendEmailFromAddrField, Str);
    ds.AddField(S("rspEmailHeader"), f.RspEmailHeader, Str);
    ds.AddField(S("rptEmailToName"), f.RptEmailToName, Str);
    ds.AddField(S("rptEmailToAddr"), f.RptEmailToAddr, Str);
    ds.AddField(S("bounceEmailToAddr"), f.BounceEmailToAddr, Str);
    ds.AddField(S("formName"), f.FormName.trimmed(), Str);
    ds.AddField(S("sendRspEmail"), Flag(f.SendRspEmail), Int);
    ds.AddField(S("useRspPage"), Flag(f.UseRspPage), Int);
    ds.AddField(S("returnPageUrl"), f.ReturnPageUrl, Str);
    ds.AddField(S("onLoadIncFile"), f.OnLoadIncFile, Str);
    ds.AddField(S("onValidateIncFile"), f.OnValidateIncFile, Str);
    ds.AddField(S("onSaveIncFile"), f.OnSaveIncFile, Str);
    ds.AddField(S("onCloseIncFile"), f.OnCloseIncFile, Str);
    ds.AddField(S("sendEmail"), Flag(f.SendEmail), Int);
    ds.AddField(S("actionUrl"), f.ActionUrl, Str);
}

// One row per variable, in Defs order, each carrying the form's current id, so this must run after
// Save has stored that id. varCustValidateCode is always sent empty.
void TFormStorage::DataDefRows(const TFormDocument& form, TRemoteDataSet& ds)
{
    const QString formId = QString::number(form.Record.FormId);
    for (const TDataDef& d : form.Defs) {
        ds.AddRow();
        ds.AddField(S("formDataDefId"), QString::number(d.FormDataDefId), Int);
        ds.AddField(S("formId"), formId, Int);
        ds.AddField(S("varName"), d.VarName, Str);
        ds.AddField(S("varLabel"), d.VarLabel, Str);
        ds.AddField(S("varIsRequired"), Flag(d.VarIsRequired), Int);
        ds.AddField(S("varIsRequiredPrompt"), d.VarIsRequiredPrompt, Str);
        ds.AddField(S("pleaseSelectPrompt"), d.PleaseSelectPrompt, Str);
        ds.AddField(S("varCustValidateCode"), QString(), Str);
        ds.AddField(S("controlTypeId"), QString::number(d.ControlTypeId), Int);
        ds.AddField(S("controlRows"), QString::number(d.ControlRows), Int);
        ds.AddField(S("controlCols"), QString::number(d.ControlCols), Int);
        ds.AddField(S("controlSize"), QString::number(d.ControlSize), Int);
        ds.AddField(S("controlMaxLen"), QString::number(d.ControlMaxLen), Int);
        ds.AddField(S("controlOptions"), d.ControlOptions, Str);
        ds.AddField(S("controlClass"), d.ControlClass, Str);
        ds.AddField(S("defaultValue"), d.DefaultValue, Str);
    }
}

// Sends the record first; any result other than "OK" is reported as NameInUse, and the variables
// are not sent.
TFormStorage::TSaveOutcome TFormStorage::Save(int hostId, int pageThreadId, TFormDocument& form)
{
    TfrmDataWebRqst rq(hostId);
    TRemoteDataSet record;
    FormRow(form, pageThreadId, record);
    rq.AddDataSetParam(S("dsForm"), record);
    rq.Execute(S("formBuilderSaveForm"));
    const QString result = rq.Results().AsString(S("result"));
    // The returned id is stored before the result is checked, so FormId is overwritten even when
    // the save is refused.
    form.Record.FormId = rq.Results().AsInteger(S("id"));
    if (result != QLatin1String("OK"))
        return TSaveOutcome::NameInUse;

    // Once the record is saved, the variable rows carry its id; for example, a new form saved with
    // FormId 0 gets its id from the first request and its variables are sent under it. Saved is
    // returned without reading the second request's results.
    TRemoteDataSet defs;
    DataDefRows(form, defs);
    rq.ClearParams();
    rq.AddIntParam(S("formId"), form.Record.FormId);
    rq.AddIntParam(S("pageThreadId"), pageThreadId);
    rq.AddDataSetParam(S("dsDataDefs"), defs);
    rq.Execute(S("formBuilderSaveDataDefs"));
    return TSaveOutcome::Saved;
}

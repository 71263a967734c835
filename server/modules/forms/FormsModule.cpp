/*
 * Describes the form builder's part of the service: its name, the schema it needs, and the
 * functions that register its procedures and seed its demo forms. The one migration creates both
 * tables. A form row takes its settings and templates as BLOB columns, all empty by default, with
 * integer flags beside them. Variables hang off a form through form_data_defs, ordered by
 * position. The registry and the seeding step reach this module only through the descriptor
 * returned here.
 */
#include "FormsModule.h"

#include "modules/TServerModule.h"

TServerModule FormsModule()
{
    TServerModule module;
    module.Name = "forms";
    // Text columns default to empty bytes and flags to 0, except sendEmail, which defaults to 1.
    // form_data_defs_by_form serves reads of a form's variables in position order, but nothing
    // makes a position unique within a form. Both child tables cascade, so deleting a website,
    // page thread or form removes the rows below it.
    module.Migrations = {
        // 1: forms and their variables. A page has at most one form; a widget
        // form has no page (NULL) and is known by its name. Ids are never
        // reused, so a client still holding the id of a deleted form cannot
        // reach a newer one.
        R"sql(
CREATE TABLE forms (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    page_thread_id INTEGER REFERENCES page_threads(id) ON DELETE CASCADE,
    formName BLOB NOT NULL DEFAULT x'',
    formTemplate BLOB NOT NULL DEFAULT x'',
    vendEmailTemplate BLOB NOT NULL DEFAULT x'',
    rspEmailTemplate BLOB NOT NULL DEFAULT x'',
    rspPageTemplate BLOB NOT NULL DEFAULT x'',
    vendEmailHeader BLOB NOT NULL DEFAULT x'',
    vendEmailToName BLOB NOT NULL DEFAULT x'',
    vendEmailToAddr BLOB NOT NULL DEFAULT x'',
    vendEmailCopyToName BLOB NOT NULL DEFAULT x'',
    vendEmailCopyToAddr BLOB NOT NULL DEFAULT x'',
    vendEmailFromNameField BLOB NOT NULL DEFAULT x'',
    vendEmailFromAddrField BLOB NOT NULL DEFAULT x'',
    rspEmailHeader BLOB NOT NULL DEFAULT x'',
    rptEmailToName BLOB NOT NULL DEFAULT x'',
    rptEmailToAddr BLOB NOT NULL DEFAULT x'',
    bounceEmailToAddr BLOB NOT NULL DEFAULT x'',
    sendRspEmail INTEGER NOT NULL DEFAULT 0,
    useRspPage INTEGER NOT NULL DEFAULT 0,
    returnPageUrl BLOB NOT NULL DEFAULT x'',
    onLoadIncFile BLOB NOT NULL DEFAULT x'',
    onValidateIncFile BLOB NOT NULL DEFAULT x'',
    onSaveIncFile BLOB NOT NULL DEFAULT x'',
    onCloseIncFile BLOB NOT NULL DEFAULT x'',
    sendEmail INTEGER NOT NULL DEFAULT 1,
    actionUrl BLOB NOT NULL DEFAULT x'',
    UNIQUE (host_id, page_thread_id)
);
CREATE TABLE form_data_defs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    form_id INTEGER NOT NULL REFERENCES forms(id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    varName BLOB NOT NULL,
    varLabel BLOB NOT NULL DEFAULT x'',
    varIsRequired INTEGER NOT NULL DEFAULT 0,
    varIsRequiredPrompt BLOB NOT NULL DEFAULT x'',
    pleaseSelectPrompt BLOB NOT NULL DEFAULT x'',
    varCustValidateCode BLOB NOT NULL DEFAULT x'',
    controlTypeId INTEGER NOT NULL DEFAULT 1,
    controlRows INTEGER NOT NULL DEFAULT 0,
    controlCols INTEGER NOT NULL DEFAULT 0,
    controlSize INTEGER NOT NULL DEFAULT 0,
    controlMaxLen INTEGER NOT NULL DEFAULT 0,
    controlOptions BLOB NOT NULL DEFAULT x'',
    controlClass BLOB NOT NULL DEFAULT x'',
    defaultValue BLOB NOT NULL DEFAULT x''
);
CREATE INDEX form_data_defs_by_form ON form_data_defs (form_id, position);
)sql",
    };
    // RegisterFormProcs is declared in FormsModule.h and defined in FormProcs.cpp.
    module.RegisterProcs = RegisterFormProcs;
    // SeedFormsDemo only writes rows when the garden website already exists.
    module.SeedDemo = SeedFormsDemo;
    return module;
}

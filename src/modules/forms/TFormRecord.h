#pragma once
// The settings and templates of one form: a form page's or a widget form's.

#include <QString>

struct TFormRecord
{
    int FormId = 0; // 0 before the first save
    QString FormName;
    QString FormTemplate;
    QString VendEmailTemplate;
    QString RspEmailTemplate;
    QString RspPageTemplate;
    QString VendEmailHeader;
    QString VendEmailToName;
    QString VendEmailToAddr;
    QString VendEmailCopyToName;
    QString VendEmailCopyToAddr;
    QString VendEmailFromNameField; // the variable that gives the sender's name
    QString VendEmailFromAddrField; // the variable that gives the sender's address
    QString RspEmailHeader;
    QString RptEmailToName;
    QString RptEmailToAddr;
    QString BounceEmailToAddr;
    bool SendEmail = true;
    bool SendRspEmail = false;
    bool UseRspPage = false;
    QString ReturnPageUrl;
    QString OnLoadIncFile;
    QString OnValidateIncFile;
    QString OnSaveIncFile; // the submit action
    QString OnCloseIncFile;
    QString ActionUrl;

    bool operator==(const TFormRecord& o) const;
};

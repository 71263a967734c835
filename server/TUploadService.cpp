#include "TUploadService.h"

#include "TFormFields.h"

TServiceReply TUploadService::Handle(const TFormFields& form)
{
    if (!form.Find("qryStr"))
        return TServiceReply::Error("Missing form field \"qryStr\"");
    // Storing uploaded files comes with the website's file area; until then
    // every message is refused so that no client believes its bytes were kept.
    return TServiceReply::Error("The file-upload service does not accept uploads yet");
}

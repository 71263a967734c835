#pragma once
// One local file chosen for upload, with the path it takes on the website.

#include <QString>

struct TSelectedFiles
{
    QString LocalPath;  // the local folder + the local name
    QString RemotePath; // the target folder's full path + "/" + the server name
    QString LocalName;  // as listed locally
};

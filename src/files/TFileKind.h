#pragma once
// What differs between the two trees of website files the file manager
// shows: kind 1 the image files under "images", any other kind the
// resource files under "files".

#include <QString>

constexpr int FileKindImages = 1;
constexpr int FileKindResources = 2;

// "images" or "files".
QString FileKindRoot(int kind);
// "getImageFiles2" or "getResourceFiles".
QString FileKindListingProc(int kind);
// The local file-list mask: the allowed image extensions, or "*.*".
QString FileKindMask(int kind);
// The picker's caption: "Image Files" or "Resource Files".
QString FileKindCaption(int kind);

// "Brisko File Manager - " + siteName + " (Image Files)" or " (Resource
// Files)"; nothing after the name for any other kind. Also the title the
// main program finds an open file manager by.
QString MakeFilesWindowTitle(const QString& siteName, int kind);

// The window class the main program finds an open file manager by.
inline constexpr const char* FilesWindowClass = "TfrmSitefiles";

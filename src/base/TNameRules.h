#pragma once
// The names the website's server stores files, folders and URL segments
// under: lower-case letters, digits and a few punctuation characters. Names
// are converted while the user types them and checked again on confirmation.

#include <QString>

// The characters of s that occur in allowed, in their order.
QString KeepChars(const QString& allowed, const QString& s);
// Every run of two or more hyphens replaced by one.
QString CollapseHyphens(const QString& s);

// "A".."Z" lowered, spaces made "-", then only
// "abcdefghijklmnopqrstuvwxyz-_0123456789." kept. Any other character
// (accented letters, punctuation, control characters) is dropped.
QString LegalFileName(const QString& s);
// The same with "abcdefghijklmnopqrstuvwxyz-0123456789" (folders, URLs).
QString LegalDirName(const QString& s);
QString CleanFileName(const QString& s);
// The slug of page URLs, folders, article and product URLs, sort codes.
QString CleanUrlName(const QString& s);

// The errors for a name the user confirmed as typed.
QString IllegalFileNameMessage(const QString& name);
QString IllegalDirNameMessage(const QString& name);

// Everything from the last "." on; empty when the name has no dot.
QString FileExtension(const QString& name);

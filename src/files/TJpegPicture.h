#pragma once
// Decodes JPEG pictures through libjpeg for the file manager's view.

#include <QByteArray>
#include <QImage>
#include <QString>

// The picture, or a null image with the decoder's message in error. A
// picture cut short still decodes as far as its data go.
QImage DecodeJpeg(const QByteArray& bytes, QString& error);

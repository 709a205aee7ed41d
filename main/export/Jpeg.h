#pragma once
#include "common/Outcome.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kordavo {

// Month pictures are JPEG files as the gallery makers and doctors' viewers
// expect them: baseline (not progressive), three colour components,
// 8 bits each, quality 90. Encoding and decoding go through libjpeg
// directly, never through an image plugin, so the bytes do not depend on
// which plugins a desktop happens to have.
constexpr int kJpegQuality = 90;

// The picture as JPEG bytes; empty when it could not be encoded (a null
// picture, or libjpeg refused it). A comment, when given, is written as a
// comment segment before the image data (at most 65533 bytes of it).
QByteArray EncodeJpeg(const QImage &picture, const QByteArray &comment = {}, int quality = kJpegQuality);

// The pixels of JPEG bytes as a 24-bit picture; a null picture when the
// bytes are no JPEG libjpeg can read. Grey pictures come back as colour.
QImage DecodeJpeg(const QByteArray &bytes);

// Replaces the file at path with the bytes through the atomic writer, so a
// failed save leaves the older picture whole. A failure carries the German
// text (an error box).
Outcome SaveJpegFile(const QString &path, const QByteArray &jpeg);

} // namespace kordavo

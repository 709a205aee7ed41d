#include "export/Jpeg.h"

#include "common/TextFile.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace kordavo {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not
// return; it jumps back to the call that started the work.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr info)
{
    auto *err = reinterpret_cast<ErrorManager *>(info->err);
    std::longjmp(err->jump, 1);
}

// Warnings (a truncated file, an odd marker) are not printed; a file that
// cannot be read ends with a fatal error all the same.
void onMessage(j_common_ptr) {}

// The encoder writes straight into a QByteArray that grows as needed.
struct ByteArrayDestination {
    jpeg_destination_mgr pub;
    QByteArray *out;
};

constexpr qsizetype kFirstChunk = 64 * 1024;

void initDestination(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<ByteArrayDestination *>(cinfo->dest);
    dest->out->resize(kFirstChunk);
    dest->pub.next_output_byte = reinterpret_cast<JOCTET *>(dest->out->data());
    dest->pub.free_in_buffer = static_cast<size_t>(dest->out->size());
}

boolean growDestination(j_compress_ptr cinfo)
{
    // Called when the whole buffer is full, whatever free_in_buffer says.
    auto *dest = reinterpret_cast<ByteArrayDestination *>(cinfo->dest);
    const qsizetype used = dest->out->size();
    dest->out->resize(used * 2);
    dest->pub.next_output_byte = reinterpret_cast<JOCTET *>(dest->out->data() + used);
    dest->pub.free_in_buffer = static_cast<size_t>(dest->out->size() - used);
    return TRUE;
}

void termDestination(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<ByteArrayDestination *>(cinfo->dest);
    dest->out->resize(dest->out->size() - static_cast<qsizetype>(dest->pub.free_in_buffer));
}

// The pixel layout libjpeg reads from, for the formats pictures come in.
// Other formats are converted to 24-bit RGB first.
bool inputLayout(QImage::Format format, J_COLOR_SPACE &space, int &components)
{
    switch (format) {
    case QImage::Format_RGB888:
        space = JCS_RGB;
        components = 3;
        return true;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        space = JCS_EXT_BGRX;
#else
        space = JCS_EXT_XRGB;
#endif
        components = 4;
        return true;
    default: return false;
    }
}

// Kept apart from EncodeJpeg so that no object with a destructor lives
// between setjmp and a jump back to it.
bool compress(const QImage &picture, J_COLOR_SPACE space, int components, int quality, const QByteArray &comment,
              QByteArray &out)
{
    jpeg_compress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.output_message = onMessage;
    ByteArrayDestination dest;
    dest.out = &out;
    dest.pub.init_destination = initDestination;
    dest.pub.empty_output_buffer = growDestination;
    dest.pub.term_destination = termDestination;

    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    cinfo.dest = &dest.pub;
    cinfo.image_width = static_cast<JDIMENSION>(picture.width());
    cinfo.image_height = static_cast<JDIMENSION>(picture.height());
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    // Three YCbCr components, baseline tables, one sequential scan.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    if (!comment.isEmpty()) {
        jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET *>(comment.constData()),
                          static_cast<unsigned int>(comment.size()));
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// The largest picture decoded: far beyond any month picture, small enough
// that a damaged header cannot ask for gigabytes.
constexpr qint64 kMaxPixels = qint64(1) << 27;

bool decompress(const QByteArray &bytes, QImage &out)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.output_message = onMessage;

    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.jpeg_color_space != JCS_GRAYSCALE && cinfo.jpeg_color_space != JCS_YCbCr
        && cinfo.jpeg_color_space != JCS_RGB) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const qint64 pixels = qint64(cinfo.output_width) * cinfo.output_height;
    if (cinfo.output_components != 3 || pixels <= 0 || pixels > kMaxPixels || cinfo.output_width > 32767
        || cinfo.output_height > 32767) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    out = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), QImage::Format_RGB888);
    if (out.isNull()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

QByteArray EncodeJpeg(const QImage &picture, const QByteArray &comment, int quality)
{
    if (picture.isNull())
        return {};
    J_COLOR_SPACE space = JCS_RGB;
    int components = 3;
    QImage source = picture;
    if (!inputLayout(source.format(), space, components)) {
        source = picture.convertToFormat(QImage::Format_RGB888);
        space = JCS_RGB;
        components = 3;
    }
    QByteArray out;
    if (!compress(source, space, components, quality, comment.left(65533), out))
        return {};
    return out;
}

QImage DecodeJpeg(const QByteArray &bytes)
{
    QImage out;
    if (bytes.isEmpty() || !decompress(bytes, out))
        return {};
    return out;
}

Outcome SaveJpegFile(const QString &path, const QByteArray &jpeg)
{
    QString why;
    if (jpeg.isEmpty())
        why = QStringLiteral("Das Bild konnte nicht erzeugt werden.");
    else if (writeFileAtomic(path, jpeg, &why))
        return {};
    return Outcome::failure(QStringLiteral("Die Bilddatei ") + path + QStringLiteral(" kann nicht gespeichert werden: ")
                                + why,
                            MsgType::Error);
}

} // namespace kordavo

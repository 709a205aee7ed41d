#include "export/mypdf/mypdf.h"

#include "common/Clock.h"
#include "common/TextFile.h"
#include "common/Win1252.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <future>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <zlib.h>

#ifndef KORDAVO_AUTHOR
#define KORDAVO_AUTHOR ""
#endif

namespace kordavo {
namespace {

constexpr std::array<const char *, 14> kBaseFonts = {
    "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
    "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
    "Symbol",      "ZapfDingbats"};

// Bytes of the lines "stream", "endstream" and "endobj" with their CR LF:
// what a finished content-stream object holds after the remembered position
// besides the stream data.
constexpr qsizetype kStreamFrame = 8 + 11 + 8;

// The reference sizes in inches of a picture spanning the whole page.
constexpr double kPageInchesH = 8.0;
constexpr double kPageInchesV = 10.625;

QString cannotCompress()
{
    return QStringLiteral("Ein Bild des PDF-Dokuments kann nicht komprimiert werden.");
}

void line(QByteArray &into, const QByteArray &text)
{
    into += text;
    into += "\r\n";
}

void lines(QByteArray &into, std::initializer_list<QByteArray> texts)
{
    for (const QByteArray &text : texts)
        line(into, text);
}

QByteArray num(qint64 v)
{
    return QByteArray::number(v);
}

// zlib format at the default level; nullopt only when zlib runs out of memory.
std::optional<QByteArray> deflated(const QByteArray &data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    const int rc =
        compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
                  static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK)
        return std::nullopt;
    out.truncate(static_cast<qsizetype>(size));
    return out;
}

// Picture size on the page, truncated towards zero. Multiplying before the
// one division keeps the quotient exact where it is a whole number.
int scaledSize(int pixels, int pagePoints, int dpi, double inches)
{
    return static_cast<int>(std::trunc(static_cast<double>(pixels) * pagePoints / (dpi * inches)));
}

// Hands the picture's rows from the top down to `take`, each as width × 3
// bytes red, green, blue. Pictures of 32-bit RGB are converted a row at a
// time, so no second copy of the whole picture is made.
template <typename Take>
void forEachRgbRow(const QImage &picture, Take take)
{
    const bool words = picture.format() == QImage::Format_RGB32;
    const QImage src =
        words || picture.format() == QImage::Format_RGB888 ? picture : picture.convertToFormat(QImage::Format_RGB888);
    const qsizetype rowBytes = static_cast<qsizetype>(src.width()) * 3;
    QByteArray row;
    if (words)
        row.resize(rowBytes);
    for (int y = 0; y < src.height(); ++y) {
        if (!words) {
            take(src.constScanLine(y), rowBytes);
            continue;
        }
        const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        auto *out = reinterpret_cast<uchar *>(row.data());
        for (int x = 0; x < src.width(); ++x, out += 3) {
            out[0] = static_cast<uchar>(qRed(in[x]));
            out[1] = static_cast<uchar>(qGreen(in[x]));
            out[2] = static_cast<uchar>(qBlue(in[x]));
        }
        take(reinterpret_cast<const uchar *>(row.constData()), rowBytes);
    }
}

// The picture's pixel data as the picture object stores it: the RGB rows
// (`size` bytes in all), deflated (zlib format, default level) straight
// from the rows when asked. nullopt only when zlib runs out of memory.
template <typename ForEachRow>
std::optional<QByteArray> pictureData(qsizetype size, bool compress, ForEachRow forEachRow)
{
    QByteArray out;
    if (!compress) {
        out.reserve(size);
        forEachRow(
            [&out](const uchar *row, qsizetype bytes) { out.append(reinterpret_cast<const char *>(row), bytes); });
        return out;
    }
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK)
        return std::nullopt;
    // Room for the worst case, so deflate never waits for output space; only
    // the pages written to are ever touched.
    out.resize(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(size))));
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    bool ok = true;
    forEachRow([&](const uchar *row, qsizetype bytes) {
        z.next_in = const_cast<Bytef *>(row);
        z.avail_in = static_cast<uInt>(bytes);
        ok = ok && deflate(&z, Z_NO_FLUSH) == Z_OK && z.avail_in == 0;
    });
    ok = ok && deflate(&z, Z_FINISH) == Z_STREAM_END;
    deflateEnd(&z);
    if (!ok)
        return std::nullopt;
    out.truncate(static_cast<qsizetype>(z.total_out));
    return out;
}

} // namespace

QByteArray PdfLiteral(const QString &text)
{
    const QByteArray raw = toWin1252(text);
    QByteArray out;
    out.reserve(raw.size() + 2);
    out += '(';
    for (const char c : raw) {
        // A bare CR or LF inside the string would reach the reader as a line
        // end (LF), not as the byte of the text.
        if (c == '\r') {
            out += "\\r";
            continue;
        }
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '\\' || c == '(' || c == ')')
            out += '\\';
        out += c;
    }
    out += ')';
    return out;
}

TmachPDF::TmachPDF()
{
    Author = Creator = Producer = QString::fromUtf8(KORDAVO_AUTHOR);
    const QScreen *screen = PrimaryScreen();
    m_dpiX = ScreenDpiX(screen);
    m_dpiY = ScreenDpiY(screen);
}

TmachPDF::~TmachPDF() = default;

QScreen *TmachPDF::PrimaryScreen()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::primaryScreen();
}

// The logical resolution is what the platform reports as the screen's device
// capability; the windows are designed at 96.
int TmachPDF::ScreenDpiX(const QScreen *screen)
{
    return screen ? qRound(screen->logicalDotsPerInchX()) : 96;
}

int TmachPDF::ScreenDpiY(const QScreen *screen)
{
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

void TmachPDF::SetDisplayDpi(int dpiX, int dpiY)
{
    m_dpiX = dpiX;
    m_dpiY = dpiY;
}

bool TmachPDF::fail(const QString &text)
{
    // The first failure is the one worth telling; later ones follow from it.
    if (m_error.isEmpty())
        m_error = text;
    return false;
}

int TmachPDF::nextObject(QByteArray &into)
{
    const int n = ++m_objects;
    line(into, num(n) + " 0 obj");
    return n;
}

void TmachPDF::endObject()
{
    line(m_scratch, "endobj");
    commitObject();
}

// Objects reach the document in the order of their numbers, so the document
// size before an object is that object's offset.
void TmachPDF::commitObject()
{
    m_offsets.append(m_doc.size());
    m_doc += m_scratch;
    m_scratch.clear();
}

void TmachPDF::releaseDocument()
{
    m_doc = QByteArray();
    m_scratch = QByteArray();
    m_content = QByteArray();
    m_offsets.clear();
    m_parked.clear();
}

void TmachPDF::BeginDoc()
{
    releaseDocument();
    m_objects = 0;
    m_pictures = 0;
    m_error.clear();
    m_open = true;
    m_pageNumber = 1;

    line(m_doc, "%PDF-1.4");

    nextObject(m_scratch);
    lines(m_scratch, {"<<", "/Producer " + PdfLiteral(Producer), "/Author " + PdfLiteral(Author),
                      "/CreationDate (D:" + Clock::now().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ")",
                      "/Creator " + PdfLiteral(Creator), "/Keywords " + PdfLiteral(Keywords),
                      "/Subject " + PdfLiteral(Subject), "/Title " + PdfLiteral(TITLE), "/ModDate ()", ">>"});
    endObject();

    openContentStream();
}

void TmachPDF::openContentStream()
{
    const int n = nextObject(m_scratch);
    // The filter line and the data must agree even if Compress changes while
    // the page is open.
    m_streamDeflated = Compress;
    line(m_scratch, "<< /Length " + num(n + 1) + " 0 R");
    if (m_streamDeflated)
        line(m_scratch, "/Filter [/FlateDecode]");
    line(m_scratch, " >>");
    m_streamStart = m_scratch.size();
    line(m_scratch, "stream");
    m_content.clear();
}

void TmachPDF::closeContentStream()
{
    if (m_streamDeflated) {
        const auto data = deflated(m_content);
        if (!data)
            fail(QStringLiteral("Die Seiten des PDF-Dokuments können nicht komprimiert werden."));
        else
            m_scratch += *data;
    } else {
        m_scratch += m_content;
    }
    m_content.clear();
    line(m_scratch, "endstream");
    line(m_scratch, "endobj");
    const qsizetype length = m_scratch.size() - m_streamStart - kStreamFrame;
    commitObject();

    nextObject(m_scratch);
    line(m_scratch, num(length));
    endObject();
}

void TmachPDF::NewPage()
{
    if (!m_open)
        return;
    ++m_pageNumber;
    closeContentStream();
    openContentStream();
}

void TmachPDF::beginText(int x, int y)
{
    lines(m_content, {"BT", "/F" + num(Font.Face + 1) + ' ' + num(Font.Size) + " Tf",
                      num(x) + ' ' + num(static_cast<qint64>(PageHeight) - y) + " Td"});
}

void TmachPDF::TextOut(int x, int y, const QString &text)
{
    if (!m_open)
        return;
    beginText(x, y);
    lines(m_content, {PdfLiteral(text) + " Tj", "ET"});
}

void TmachPDF::MemoOut(int x, int y, const QStringList &texts)
{
    if (!m_open)
        return;
    beginText(x, y);
    for (const QString &text : texts)
        lines(m_content, {PdfLiteral(text) + " Tj", "0 -12.0 TD"});
    line(m_content, "ET");
}

bool TmachPDF::DrawBitmap(int x, int y, const QImage &picture)
{
    return DrawBitmapScaled(x, y, kPageInchesH, kPageInchesV, picture);
}

bool TmachPDF::DrawBitmapScaled(int x, int y, double horizontalInches, double verticalInches, const QImage &picture)
{
    // The picture is shared, not copied, and nobody writes to this copy: it
    // can be compressed while the caller goes on to the next one.
    return placeScaled(
        x, y, horizontalInches, verticalInches, picture.width(), picture.height(),
        [picture](const RowTake &take) { forEachRgbRow(picture, take); }, true);
}

bool TmachPDF::DrawBitmapScaled(int x, int y, double horizontalInches, double verticalInches,
                                const PictureRows &picture)
{
    // A second thread makes the bands into a small ring of buffers while
    // this one deflates the bands made before: the deflate sees the same
    // rows in the same order as if each band were made just before it.
    const auto bands = [&picture](const RowTake &take) {
        constexpr int kRing = 4;
        const int band = std::max(1, picture.band);
        const int count = (picture.height + band - 1) / band;
        const qsizetype stride = static_cast<qsizetype>(picture.width) * 3;
        QByteArray buffer(stride * band * kRing, Qt::Uninitialized);
        auto *ring = reinterpret_cast<uchar *>(buffer.data());
        const auto slot = [&](int k) { return ring + (k % kRing) * stride * band; };
        const auto rowsOf = [&](int k) { return std::min(band, picture.height - k * band); };
        std::mutex mutex;
        std::condition_variable changed;
        int made = 0;           // bands ready in the ring
        int taken = 0;          // bands deflated, whose slots may be filled again
        bool abandoned = false; // the deflating side stopped early
        std::thread maker;
        try {
            maker = std::thread([&] {
                for (int k = 0; k < count; ++k) {
                    {
                        std::unique_lock<std::mutex> lock(mutex);
                        changed.wait(lock, [&] { return abandoned || k - taken < kRing; });
                        if (abandoned)
                            return;
                    }
                    picture.fill(k * band, rowsOf(k), slot(k), stride);
                    {
                        const std::lock_guard<std::mutex> lock(mutex);
                        made = k + 1;
                    }
                    changed.notify_all();
                }
            });
        } catch (const std::system_error &) {
            // No thread to be had: each band is made just before it is deflated.
            for (int k = 0; k < count; ++k) {
                picture.fill(k * band, rowsOf(k), slot(0), stride);
                for (int r = 0; r < rowsOf(k); ++r)
                    take(slot(0) + r * stride, stride);
            }
            return;
        }
        try {
            for (int k = 0; k < count; ++k) {
                {
                    std::unique_lock<std::mutex> lock(mutex);
                    changed.wait(lock, [&] { return made > k; });
                }
                for (int r = 0; r < rowsOf(k); ++r)
                    take(slot(k) + r * stride, stride);
                {
                    const std::lock_guard<std::mutex> lock(mutex);
                    taken = k + 1;
                }
                changed.notify_all();
            }
        } catch (...) {
            // Out of memory while deflating: the maker must not wait for
            // slots forever, nor outlive the ring it writes into.
            {
                const std::lock_guard<std::mutex> lock(mutex);
                abandoned = true;
            }
            changed.notify_all();
            maker.join();
            throw;
        }
        maker.join();
    };
    if (!picture.fill)
        return false;
    return placeScaled(x, y, horizontalInches, verticalInches, picture.width, picture.height, bands, false);
}

bool TmachPDF::placeScaled(int x, int y, double horizontalInches, double verticalInches, int width, int height,
                           const RowSource &rows, bool background)
{
    if (horizontalInches == 0 || verticalInches == 0)
        return placePicture(x, y, kPageInchesH, kPageInchesV, width, height, rows, background);
    return placePicture(x, y, horizontalInches, verticalInches, width, height, rows, background);
}

bool TmachPDF::placePicture(int x, int y, double h, double v, int width, int height, const RowSource &rows,
                            bool background)
{
    // A picture of no pixels would be an image the readers reject.
    if (!m_open || !m_error.isEmpty() || width <= 0 || height <= 0)
        return false;

    const int n = ++m_pictures;
    const int w = scaledSize(width, PageWidth, m_dpiX, h);
    const int hh = scaledSize(height, PageHeight, m_dpiY, v);
    lines(m_content,
          {"q", num(w) + " 0 0 " + num(hh) + ' ' + num(x) + ' ' + num(static_cast<qint64>(PageHeight) - y - hh) + " cm",
           "/Im" + num(n) + " Do", "Q"});

    const bool compress = Compress;
    auto object = [rows, width, height, compress, n]() -> std::optional<QByteArray> {
        const std::optional<QByteArray> data = pictureData(static_cast<qsizetype>(width) * height * 3, compress, rows);
        if (!data)
            return std::nullopt;
        QByteArray out;
        lines(out,
              {"<< /Type /XObject", "/Subtype /Image", "/Width " + num(width), "/Height " + num(height),
               "/ColorSpace /DeviceRGB", "/BitsPerComponent 8", "/Length " + num(data->size()), "/Name /Im" + num(n)});
        if (compress)
            line(out, "/Filter [/FlateDecode]");
        lines(out, {">>", "stream"});
        out += *data;
        return out;
    };
    if (background) {
        try {
            m_parked.push_back(std::async(std::launch::async, object));
            return true;
        } catch (const std::system_error &) {
            // No thread to be had: compress it here and now.
        }
    }
    std::optional<QByteArray> made = object();
    if (!made)
        return fail(cannotCompress());
    std::promise<std::optional<QByteArray>> done;
    done.set_value(std::move(made));
    m_parked.push_back(done.get_future());
    return true;
}

Outcome TmachPDF::EndDoc()
{
    if (finishDocument())
        return {};
    return Outcome::failure(m_error, MsgType::Error);
}

bool TmachPDF::finishDocument()
{
    if (!m_open)
        return fail(QStringLiteral("Es wurde kein PDF-Dokument begonnen."));
    m_open = false;
    // Whatever happens below, the parked pictures go with the document.
    struct Release {
        TmachPDF *pdf;
        ~Release() { pdf->releaseDocument(); }
    } release{this};
    if (!m_error.isEmpty())
        return false;

    closeContentStream();
    const int pages = m_pageNumber;
    const int pictures = m_pictures;

    const int outlines = nextObject(m_scratch);
    lines(m_scratch, {"<< /Type /Outlines", "/Count 0", ">>"});
    endObject();

    QList<int> fonts;
    for (size_t i = 0; i < kBaseFonts.size(); ++i) {
        fonts.append(nextObject(m_scratch));
        lines(m_scratch, {"<< /Type /Font", "/Subtype /Type1", "/Name /F" + num(static_cast<qint64>(i) + 1),
                          QByteArray("/BaseFont /") + kBaseFonts[i], "/Encoding /WinAnsiEncoding", ">>"});
        endObject();
    }

    const int pagesTree = nextObject(m_scratch);
    lines(m_scratch, {"<< /Type /Pages", "/Kids ["});
    for (int k = 1; k <= pages; ++k)
        line(m_scratch, num(pagesTree + 1 + pictures + k) + " 0 R");
    lines(m_scratch, {"]", "/Count " + num(pages), ">>"});
    endObject();

    const int resources = nextObject(m_scratch);
    lines(m_scratch, {"<< /ProcSet [ /PDF /Text /ImageC]", "/XObject << "});
    for (int i = 1; i <= pictures; ++i)
        line(m_scratch, "/Im" + num(i) + ' ' + num(resources + i) + " 0 R");
    lines(m_scratch, {">>", "/Font << "});
    for (int i = 0; i < fonts.size(); ++i)
        line(m_scratch, "/F" + num(i + 1) + ' ' + num(fonts[i]) + " 0 R ");
    lines(m_scratch, {">>", ">>"});
    endObject();

    for (int i = 1; i <= pictures; ++i) {
        nextObject(m_scratch);
        const std::optional<QByteArray> parked = m_parked[size_t(i - 1)].get();
        if (!parked)
            return fail(cannotCompress());
        m_scratch += *parked;
        m_scratch += "\r\n";
        line(m_scratch, "endstream");
        endObject();
    }

    for (int k = 1; k <= pages; ++k) {
        nextObject(m_scratch);
        lines(m_scratch, {"<< /Type /Page", "/Parent " + num(pagesTree) + " 0 R",
                          "/MediaBox [ 0 0 " + num(PageWidth) + ' ' + num(PageHeight) + "]",
                          "/Contents " + num(2 * k) + " 0 R", "/Resources " + num(resources) + " 0 R", ">>"});
        endObject();
    }

    const int catalog = nextObject(m_scratch);
    lines(m_scratch,
          {"<< /Type /Catalog", "/Pages " + num(pagesTree) + " 0 R", "/Outlines " + num(outlines) + " 0 R", ">>"});
    endObject();

    if (!m_error.isEmpty())
        return false;

    const qint64 xref = m_doc.size();
    const int size = catalog + 1;
    lines(m_doc, {"xref", "0 " + num(size), "0000000000 65535 f"});
    for (const qint64 offset : std::as_const(m_offsets))
        line(m_doc, num(offset).rightJustified(10, '0') + " 00000 n");
    lines(m_doc, {"trailer", "<< /Size " + num(size), "/Root " + num(catalog) + " 0 R", "/Info 1 0 R", ">>",
                  "startxref", num(xref), "%%EOF"});

    if (!writeFileAtomic(FileName, m_doc))
        return fail(QStringLiteral("Die PDF-Datei ") + FileName + QStringLiteral(" kann nicht geschrieben werden."));
    return true;
}

} // namespace kordavo

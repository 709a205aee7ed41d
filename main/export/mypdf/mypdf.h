#pragma once
#include "common/Outcome.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <optional>
#include <vector>

class QScreen;

namespace kordavo {

// The font of the next TextOut or MemoOut. Face selects one of the fourteen
// base fonts that every document carries, by their resource order:
//   0 Helvetica  1 Helvetica-Bold  2 Helvetica-Oblique  3 Helvetica-BoldOblique
//   4 Courier    5 Courier-Bold    6 Courier-Oblique    7 Courier-BoldOblique
//   8 Times-Roman 9 Times-Bold    10 Times-Italic      11 Times-BoldItalic
//  12 Symbol    13 ZapfDingbats
// The resource name is "/F" + (Face + 1).
class TPDFFont
{
public:
    quint8 Face = 4;
    int Size = 12; // points
};

// The text as a PDF literal string in Windows-1252, parentheses included:
// a reader gets back exactly the bytes of the text, whatever they are.
QByteArray PdfLiteral(const QString &text);

// A picture handed to the writer a band of rows at a time rather than as
// one bitmap, for pictures made on the fly (a turned table, say), so the
// whole picture never has to exist at once. fill(firstRow, rows, rgb,
// stride) writes rows firstRow .. firstRow + rows - 1, each width × 3 bytes
// red, green, blue, the rows `stride` bytes apart. The writer calls it from
// a thread of its own, band after band in order, while the caller waits in
// DrawBitmapScaled.
struct PictureRows {
    int width = 0;
    int height = 0;
    int band = 32;
    std::function<void(int firstRow, int rows, uchar *rgb, qsizetype stride)> fill;
};

// The program's own writer of PDF 1.4 documents: single text lines, blocks of
// text lines and pictures on pages of one size, assembled in memory and saved
// as one file by EndDoc.
//
// Coordinates are whole points from the top left corner of the page, y
// growing downwards. Texts are written in Windows-1252; characters the code
// page lacks become '?'.
//
// Order of calls: set the properties, BeginDoc, any mix of TextOut, MemoOut,
// DrawBitmap, DrawBitmapScaled and NewPage, then EndDoc. The page size set
// when EndDoc runs is the size of every page; positions use the PageHeight of
// the moment.
//
// Each placed picture is compressed at once (a QImage in the background,
// while the caller goes on; it shares the caller's pixels meanwhile) and kept,
// compressed, in memory until EndDoc; no temporary file is ever written. The writer shows no messages: EndDoc fails
// when the document could not be written, with a German text for the caller
// to show, and FileName is left as it was.
class TmachPDF
{
public:
    TmachPDF();
    ~TmachPDF();
    TmachPDF(const TmachPDF &) = delete;
    TmachPDF &operator=(const TmachPDF &) = delete;

    QString FileName;     // written by EndDoc, atomically
    QString TITLE;        // "/Title"
    int PageWidth = 612;  // points; also the reference width for pictures
    int PageHeight = 792; // points; y positions are measured down from it
    int LineWidth = 1;    // kept for callers; no operator uses it
    QString Author;       // "/Author"; the build's author text by default
    QString Creator;      // "/Creator"; the build's author text by default
    QString Keywords;     // "/Keywords"
    QString Subject;      // "/Subject"
    QString Producer;     // "/Producer"; the build's author text by default
    TPDFFont Font;        // font of the next TextOut / MemoOut
    bool Compress = true; // deflate content and picture streams
    int JPEGQuality = 50; // kept for callers; pictures are always deflated RGB

    // Pages begun: 0 before BeginDoc, 1 after it, one more per NewPage.
    int PageNumber() const { return m_pageNumber; }

    // Starts a new document (dropping any unfinished one) with page 1 open.
    void BeginDoc();
    // Closes the current page and opens the next.
    void NewPage();
    // One text line whose baseline starts at (x, y).
    void TextOut(int x, int y, const QString &text);
    // A block of lines, the first baseline at (x, y), each further one 12
    // points lower whatever the font size.
    void MemoOut(int x, int y, const QStringList &texts);
    // Places the picture with its top left corner at (x, y): a picture 8
    // inches of display pixels wide spans the page width, 10.625 inches high
    // the page height. False when the picture is empty (nothing is placed)
    // or could not be compressed (the document then fails, see EndDoc).
    bool DrawBitmap(int x, int y, const QImage &picture);
    // As DrawBitmap with other reference sizes in inches; a 0 among them
    // means the DrawBitmap sizes for both.
    bool DrawBitmapScaled(int x, int y, double horizontalInches, double verticalInches, const QImage &picture);
    // The same for a picture handed over row by row.
    bool DrawBitmapScaled(int x, int y, double horizontalInches, double verticalInches, const PictureRows &picture);
    // Finishes the document and saves it as FileName. Fails with the first
    // thing that went wrong (an error box) when a picture could not be
    // compressed or the file could not be written, or when no document was
    // begun.
    Outcome EndDoc();

    // Pixels per inch of the display the pictures were made for; they set the
    // size of a picture on the page. Read from the primary screen when the
    // writer is made.
    int DisplayDpiX() const { return m_dpiX; }
    int DisplayDpiY() const { return m_dpiY; }
    void SetDisplayDpi(int dpiX, int dpiY);

    // Logical pixels per inch of a screen, 96 each without one.
    static int ScreenDpiX(const QScreen *screen);
    static int ScreenDpiY(const QScreen *screen);
    // The primary screen of the running QGuiApplication, or nullptr.
    static QScreen *PrimaryScreen();

private:
    using RowTake = std::function<void(const uchar *row, qsizetype bytes)>;
    using RowSource = std::function<void(const RowTake &take)>;
    bool placeScaled(int x, int y, double horizontalInches, double verticalInches, int width, int height,
                     const RowSource &rows, bool background);
    bool placePicture(int x, int y, double h, double v, int width, int height, const RowSource &rows, bool background);
    void openContentStream();
    void closeContentStream();
    void commitObject();
    void endObject();
    void beginText(int x, int y);
    int nextObject(QByteArray &into);
    bool fail(const QString &text);
    // EndDoc's work; false, with m_error set, when it failed.
    bool finishDocument();
    void releaseDocument();

    QByteArray m_doc;        // the file written so far
    QByteArray m_scratch;    // the object being built
    QByteArray m_content;    // content-stream lines of the open page
    QList<qint64> m_offsets; // offset of object k + 1 at index k
    int m_objects = 0;       // last object number given out
    int m_pageNumber = 0;
    int m_pictures = 0;
    qsizetype m_streamStart = 0;   // where "stream" of the open page begins
    bool m_streamDeflated = false; // the open page's filter, fixed at its opening
    bool m_open = false;
    QString m_error;
    // The picture objects placed so far, compressed, some perhaps still in
    // the making.
    std::vector<std::future<std::optional<QByteArray>>> m_parked;
    int m_dpiX = 96;
    int m_dpiY = 96;
};

} // namespace kordavo

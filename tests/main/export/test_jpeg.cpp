// JPEG pictures: written through libjpeg as baseline colour pictures of
// quality 90, read by real decoders, saved atomically.
#include "ExportFixtures.h"
#include "ExportTools.h"
#include "export/Jpeg.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// Checks the JPEG encoder, decoder and file save against a chart-like picture of red lines, a
// green block and text, converted to each pixel format under test. frameHeader walks the marker
// segments to read the frame type and component count, meanDifference measures how far decoding
// drifts, and djpeg and ImageMagick's identify read the saved file independently. The file tests
// fill a small disk to make a save fail, then check that the older picture and the folder are
// unchanged.
QImage chartLikePicture(QImage::Format format)
{
    QImage img(570, 742, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::red, 2));
    for (int i = 0; i < 30; ++i)
        p.drawLine(20 + i * 18, 300 + (i % 5) * 20, 38 + i * 18, 300 + ((i + 1) % 5) * 20);
    p.fillRect(100, 600, 200, 50, QColor(0, 128, 0));
    p.drawText(50, 50, QStringLiteral("Kordavomesswerte  März 2024  Eva"));
    p.end();
    // Drawn once in RGB32 and then converted, so every format carries the same content.
    return img.convertToFormat(format);
}

// The frame header of a JPEG file: its marker and component count.
struct FrameHeader {
    int marker = 0;
    int components = 0;
};

FrameHeader frameHeader(const QByteArray &jpeg)
{
    // Starts after the 2-byte SOI; each segment is 0xFF, a marker byte and a big-endian length
    // that counts itself but not the marker, hence the step of 2 + length.
    for (qsizetype i = 2; i + 9 < jpeg.size();) {
        // A segment that does not start with 0xFF ends the walk with marker 0.
        if (uchar(jpeg[i]) != 0xFF)
            return {};
        const int marker = uchar(jpeg[i + 1]);
        const int length = (uchar(jpeg[i + 2]) << 8) | uchar(jpeg[i + 3]);
        // C0 to CF start a frame except C4 (Huffman tables), C8 and CC (arithmetic conditioning);
        // C0 is baseline.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return {marker, uchar(jpeg[i + 9])};
        i += 2 + length;
    }
    return {};
}

double meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    // The mean absolute difference per channel, 0 to 255; b must be at least as large as a, which
    // the caller checks first.
    return sum / (3.0 * a.width() * a.height());
}

class JpegFormats : public ::testing::TestWithParam<QImage::Format>
{
};

TEST_P(JpegFormats, BaselineColourPictureComesBackAlike)
{
    const QImage picture = chartLikePicture(GetParam());
    const QByteArray jpeg = EncodeJpeg(picture);
    ASSERT_FALSE(jpeg.isEmpty());
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
    EXPECT_TRUE(jpeg.endsWith("\xFF\xD9"));
    const FrameHeader sof = frameHeader(jpeg);
    EXPECT_EQ(sof.marker, 0xC0); // baseline
    EXPECT_EQ(sof.components, 3);
    const QImage back = DecodeJpeg(jpeg);
    ASSERT_EQ(back.size(), picture.size());
    // Below 2 of 255 on average at quality 90.
    EXPECT_LT(meanDifference(back, picture), 2.0);
}

INSTANTIATE_TEST_SUITE_P(Formats, JpegFormats,
                         ::testing::Values(QImage::Format_RGB888, QImage::Format_RGB32, QImage::Format_ARGB32,
                                           QImage::Format_Indexed8, QImage::Format_Grayscale8));

TEST(Jpeg, AllFormatsGiveTheSameBytes)
{
    const QImage picture = chartLikePicture(QImage::Format_RGB888);
    const QByteArray jpeg = EncodeJpeg(picture);
    // The encoded bytes must not depend on the pixel layout for RGB888, RGB32 and opaque ARGB32.
    EXPECT_EQ(EncodeJpeg(picture.convertToFormat(QImage::Format_RGB32)), jpeg);
    EXPECT_EQ(EncodeJpeg(picture.convertToFormat(QImage::Format_ARGB32)), jpeg);
}

TEST(Jpeg, WhatIsNoPictureGivesNothing)
{
    EXPECT_TRUE(EncodeJpeg(QImage()).isEmpty());
    EXPECT_TRUE(DecodeJpeg(QByteArray()).isNull());
    EXPECT_TRUE(DecodeJpeg(QByteArray("no picture at all")).isNull());
    QByteArray png;
    EXPECT_TRUE(DecodeJpeg(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, 'x')).isNull());
}

TEST(Jpeg, RealDecodersReadItAsQuality90Baseline)
{
    KORDAVO_REQUIRE_TOOL("djpeg");
    KORDAVO_REQUIRE_TOOL("identify");
    TestEnv env;
    const QString path = env.path(QStringLiteral("bild.jpg"));
    ASSERT_TRUE(SaveJpegFile(path, EncodeJpeg(chartLikePicture(QImage::Format_RGB32))));

    const ToolRun d = runTool(QStringLiteral("djpeg"), {QStringLiteral("-ppm"), path});
    ASSERT_EQ(d.exitCode, 0) << d.err.toStdString();
    EXPECT_EQ(d.err, QString());
    // A binary RGB PPM of 570 x 742 with maximum value 255.
    EXPECT_TRUE(d.out.startsWith("P6\n570 742\n255\n"));

    const ToolRun i = runTool(
        QStringLiteral("identify"),
        {QStringLiteral("-format"), QStringLiteral("%m %w %h %Q %[interlace] %[colorspace] %[channels]"), path});
    ASSERT_EQ(i.exitCode, 0) << i.err.toStdString();
    // identify reads quality 90, no interlace (baseline, not progressive) and sRGB.
    EXPECT_EQ(QString::fromUtf8(i.out), QStringLiteral("JPEG 570 742 90 None sRGB srgb"));
}

TEST(JpegFile, FailedSaveLeavesTheOlderPictureWholeAndNoTemporaryFile)
{
    TestEnv env;
    const QString folder = env.path(QStringLiteral("2024"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/M_rz_2024_Eva.jpg");
    const QByteArray older = EncodeJpeg(filled(100, 100, kRed));
    writeBytes(path, older);

    SmallDisk disk(folder, 64);
    if (!disk.mounted())
        GTEST_SKIP() << "no small disk can be mounted here";
    // The older picture is written again once the small disk is set up, so it is there before the
    // failing save.
    writeBytes(path, older);
    // Far larger than the small disk.
    QImage noise(1500, 1500, QImage::Format_RGB888);
    // Prime-based noise compresses badly, making a JPEG far beyond the disk's room.
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y) % 241, (x + y * 31) % 239));
    const Outcome saved = SaveJpegFile(path, EncodeJpeg(noise));
    EXPECT_FALSE(saved);
    const QString error = saved.texts().value(0);
    EXPECT_TRUE(
        error.startsWith(QStringLiteral("Die Bilddatei ") + path + QStringLiteral(" kann nicht gespeichert werden")))
        << error.toStdString();
    EXPECT_EQ(readBytes(path), older);
    // Hidden and system entries are listed too, so no temporary file may be left beside the
    // picture.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("M_rz_2024_Eva.jpg")});
}

TEST(JpegFile, NothingToSaveIsAFailureWithAMessage)
{
    TestEnv env;
    // Empty data fails with a message and creates no file.
    const Outcome saved = SaveJpegFile(env.path(QStringLiteral("x.jpg")), QByteArray());
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.texts().value(0).isEmpty());
    EXPECT_FALSE(QFile::exists(env.path(QStringLiteral("x.jpg"))));
}

} // namespace

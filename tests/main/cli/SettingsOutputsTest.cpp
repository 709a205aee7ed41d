// A colour and a line width changed in the settings dialog reach the
// outputs that are made from the settings file: the chart picture of
// kordavo-cli and the browser page.
#include "CliFixture.h"
#include "support/FindControl.h"
#include "support/ScriptedDialogs.h"
#include "shell/SettingsDialogModel.h"
#include "app/Startup.h"
#include "shell/windows/TEinstellDlg.h"
#include "support/TestSettings.h"

#include <QDir>
#include <QImage>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

int pixelsOf(const QImage &picture, QRgb colour)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            n += (rgb.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

TEST(SettingsReachTheOutputs, AChangedColourAndLineWidthShowInTheChartAndOnThePage)
{
    CliEnv cli;
    const QString table = cli.writeMonth(fullMonth());
    const QString out = cli.env.root() + "/ausgabe/";
    QDir().mkpath(out);
    const QRgb green = qRgb(0x12, 0xB4, 0x5A);
    const BgrColor greenBgr = 0x005AB412;

    ASSERT_EQ(cli.run({"grafik", table, out + "vorher.png"}).exitCode, 0);
    const QImage before(out + "vorher.png");
    ASSERT_FALSE(before.isNull());
    EXPECT_EQ(pixelsOf(before, green), 0);

    // The dialog over this program folder's settings: a systolic colour
    // chosen, then a line width of 1 and of 5.
    ScriptedDialogs boxes;
    AppState state;
    ReadFoldersAndColours(test::storedSettings(), state);
    SettingsDialogModel model(state, test::storedSettings(), BrowserSymbols{});
    TEinstellDlg dlg(model);
    boxes.chooseColour(greenBgr);
    control<QPushButton>(&dlg, "Button1")->click();
    control<QSpinBox>(&dlg, "SpinEdit1")->setValue(1);
    ASSERT_EQ(cli.run({"grafik", table, out + "schmal.png"}).exitCode, 0);
    control<QSpinBox>(&dlg, "SpinEdit1")->setValue(5);
    ASSERT_EQ(cli.run({"grafik", table, out + "breit.png"}).exitCode, 0);

    const int thin = pixelsOf(QImage(out + "schmal.png"), green);
    const int wide = pixelsOf(QImage(out + "breit.png"), green);
    EXPECT_GT(thin, 200);
    // Five pixels wide gives the curve several times the pixels of one.
    EXPECT_GT(wide, 3 * thin);

    const CliResult page = cli.run({"html", table});
    ASSERT_EQ(page.exitCode, 0) << page.err.toStdString();
    const QString html = QString::fromUtf8(readBytes(QString::fromUtf8(page.out.trimmed())));
    EXPECT_TRUE(html.contains("borderColor: '#12B45A' , borderWidth: 5,")) << html.left(4000).toStdString();
}

} // namespace

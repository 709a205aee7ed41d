#include "CaptionFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kordavo::test;

// Every label, button, check box, radio button and group box caption of
// every registered window fits inside its control in the fonts we ship.
TEST(Captions, EveryCaptionOfEveryWindowFitsItsControl)
{
    // Every program with windows is held to it.
    QStringList programs;
    for (const WindowFactory &factory : RegisteredWindows())
        programs << factory.name;
    programs.sort();
    EXPECT_EQ(programs.join(u' ').toStdString(), "Abrako Bildoro Kordavo Nimbora");
    for (const WindowFactory &factory : RegisteredWindows()) {
        const std::unique_ptr<QWidget> window = factory.make();
        ASSERT_TRUE(window) << factory.name.toStdString();
        // Controls laid out by a layout are placed by it when their window
        // shows; outer layouts first, so the inner ones get their room.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            QList<QWidget *> laidOut{top};
            laidOut << top->findChildren<QWidget *>();
            for (QWidget *w : laidOut) {
                if (w->layout())
                    w->layout()->setGeometry(w->rect());
            }
        }
        QStringList clipped = CaptionsThatDoNotFit(window.get());
        // Windows the factory's window made without being their parent.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top != window.get() && !top->parentWidget() && !window->isAncestorOf(top))
                clipped << CaptionsThatDoNotFit(top);
        }
        clipped.removeDuplicates();
        EXPECT_TRUE(clipped.isEmpty()) << factory.name.toStdString() << ":\n"
                                       << clipped.join(u'\n').toStdString();
    }
}

// The check itself: a caption too long for its control is named.
TEST(Captions, ATooLongCaptionIsListed)
{
    QWidget window;
    window.setObjectName(QStringLiteral("Probe"));
    QWidget *label = nullptr;
    {
        auto *l = new QLabel(QStringLiteral("Der Name, gefolgt von dem aktuellen Monat"), &window);
        l->setObjectName(QStringLiteral("Label2"));
        l->setGeometry(0, 0, 60, 18);
        label = l;
    }
    auto *ok = new QPushButton(QStringLiteral("&OK"), &window);
    ok->setGeometry(0, 30, 75, 27);
    auto *box = new QCheckBox(QStringLiteral("Das Gewicht eingeben"), &window);
    box->setObjectName(QStringLiteral("GewichtsEingabeCheckBox"));
    box->setGeometry(0, 60, 50, 20);
    const QStringList clipped = CaptionsThatDoNotFit(&window);
    ASSERT_EQ(clipped.size(), 2) << clipped.join(u'\n').toStdString();
    EXPECT_TRUE(clipped.at(0).startsWith(QStringLiteral("Probe / Label2: \"Der Name"))) << clipped.at(0).toStdString();
    EXPECT_TRUE(clipped.at(1).startsWith(QStringLiteral("Probe / GewichtsEingabeCheckBox: "))) << clipped.at(1).toStdString();
    label->resize(400, 18);
    box->resize(250, 20);
    EXPECT_TRUE(CaptionsThatDoNotFit(&window).isEmpty());
}

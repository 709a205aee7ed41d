#include "CaptionFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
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

// Every read-only text box of every window (the explanations whose lines
// the windows give) shows each of its lines whole, without scrolling.
TEST(Captions, EveryLineOfEveryReadOnlyTextBoxShows)
{
    for (const WindowFactory &factory : RegisteredWindows()) {
        const std::unique_ptr<QWidget> window = factory.make();
        ASSERT_TRUE(window) << factory.name.toStdString();
        QStringList cut = TextBoxLinesThatDoNotFit(window.get());
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top != window.get() && !top->parentWidget() && !window->isAncestorOf(top))
                cut << TextBoxLinesThatDoNotFit(top);
        }
        cut.removeDuplicates();
        EXPECT_TRUE(cut.isEmpty()) << factory.name.toStdString() << ":\n" << cut.join(u'\n').toStdString();
    }
}

// The check itself: a line too wide for its box is named, and so is a box
// too low for its lines unless it scrolls them by its own bar.
TEST(Captions, ALineTooWideForItsTextBoxIsListed)
{
    QWidget window;
    window.setObjectName(QStringLiteral("Probe"));
    auto *memo = new QPlainTextEdit(&window);
    memo->setObjectName(QStringLiteral("Memo2"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setPlainText(QStringLiteral("Wenn Sie hier mehrere Uhr-\nzeiten eintragen, z.B. für "));
    memo->setGeometry(0, 0, 60, 200);
    QStringList cut = TextBoxLinesThatDoNotFit(&window);
    ASSERT_EQ(cut.size(), 1);
    EXPECT_TRUE(cut.first().startsWith(QStringLiteral("Probe / Memo2: \"Wenn Sie hier mehrere Uhr-\"")))
        << cut.first().toStdString();
    memo->setGeometry(0, 0, 400, 20);
    cut = TextBoxLinesThatDoNotFit(&window);
    ASSERT_EQ(cut.size(), 1);
    EXPECT_TRUE(cut.first().startsWith(QStringLiteral("Probe / Memo2: \"zeiten eintragen"))) << cut.first().toStdString();
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(TextBoxLinesThatDoNotFit(&window).isEmpty());
    memo->setReadOnly(false); // a field the user types into is no explanation
    memo->setGeometry(0, 0, 60, 20);
    EXPECT_TRUE(TextBoxLinesThatDoNotFit(&window).isEmpty());
}

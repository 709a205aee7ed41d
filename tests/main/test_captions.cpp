#include "support/CaptionFit.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kordavo::test;

namespace {

// Controls laid out by a layout are placed by it when their window shows;
// outer layouts first, so the inner ones get their room.
void layOutEveryWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        QList<QWidget *> laidOut{top};
        laidOut << top->findChildren<QWidget *>();
        for (QWidget *w : laidOut) {
            if (w->layout()) {
                // A window's menu bar goes on top, the rest below it.
                QRect room = w->rect();
                if (QWidget *bar = w->layout()->menuBar()) {
                    bar->setGeometry(0, 0, room.width(), bar->sizeHint().height());
                    room.setTop(bar->height());
                }
                w->layout()->setGeometry(room);
            }
        }
    }
}

std::string formName(const WindowFactory &factory)
{
    return (factory.form.isEmpty() ? factory.name : factory.name + QStringLiteral(" (") + factory.form + u')')
        .toStdString();
}

// What check finds in every form of every registered window: in the window
// the factory made with every window below it, and in the windows it made
// beside it. One failure per form, listing what was found.
void expectNothingInEveryForm(QStringList (*check)(const QWidget *))
{
    for (const WindowFactory &factory : RegisteredWindows()) {
        const std::unique_ptr<QWidget> window = factory.make();
        ASSERT_TRUE(window) << formName(factory);
        layOutEveryWindow();
        QStringList found = check(window.get());
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top != window.get() && !top->parentWidget() && !window->isAncestorOf(top))
                found << check(top);
        }
        found.removeDuplicates();
        EXPECT_TRUE(found.isEmpty()) << formName(factory) << ":\n" << found.join(u'\n').toStdString();
    }
}

} // namespace

// Every label, button, check box, radio button and group box caption of
// every registered window fits inside its control in the fonts we ship.
TEST(Captions, EveryCaptionOfEveryWindowFitsItsControl)
{
    // Every program with windows is held to it.
    QStringList programs;
    for (const WindowFactory &factory : RegisteredWindows())
        programs << factory.name;
    programs.sort();
    programs.removeDuplicates();
    EXPECT_EQ(programs.join(u' ').toStdString(), "Abrako Bildoro Kordavo Nimbora");
    expectNothingInEveryForm(CaptionsThatDoNotFit);
}

// In every form of every registered window, no two visible controls side
// by side overlap and every control lies inside its window.
TEST(Layout, NoControlOfAnyWindowOverlapsAnotherOrLiesOutside)
{
    expectNothingInEveryForm(ControlsThatOverlapOrLieOutside);
}

// To assistive technology every window of every program is a window, and
// every control has a name a user would call it by, never its object name.
TEST(Accessibility, EveryWindowIsAWindowAndEveryControlHasAName)
{
    expectNothingInEveryForm(ControlsWithoutAccessibleName);
}

// The check itself: a window that is no window to assistive technology, a
// picture button without a name and a name that is the object name are
// listed; a caption or an accessible name names a control.
TEST(Accessibility, WindowsWithoutRoleAndControlsWithoutNameAreListed)
{
    QMainWindow window;
    window.setObjectName(QStringLiteral("Probe"));
    window.setWindowTitle(QStringLiteral("Probefenster"));
    auto *clock = new QToolButton(&window);
    clock->setObjectName(QStringLiteral("SpeedButton1"));
    auto *ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    auto *field = new QLineEdit(&window);
    field->setObjectName(QStringLiteral("Edit1"));
    field->setAccessibleName(QStringLiteral("Edit1"));
    EXPECT_EQ(ControlsWithoutAccessibleName(&window),
              (QStringList{QStringLiteral("Probe / SpeedButton1: no accessible name"),
                           QStringLiteral("Probe / Edit1: accessible name is its object name")}));
    clock->setAccessibleName(QStringLiteral("Uhrzeit wählen"));
    field->setAccessibleName(QStringLiteral("Uhrzeit"));
    EXPECT_EQ(ControlsWithoutAccessibleName(&window), QStringList{});

    QLabel banner;
    banner.setObjectName(QStringLiteral("Banner"));
    EXPECT_EQ(ControlsWithoutAccessibleName(&banner),
              QStringList{QStringLiteral("Banner / Banner: role 0x29, not a window")});
}

// The check itself: overlapping controls and a control reaching out of its
// window are named; a frame around controls and a scroll area under them
// are no overlap.
TEST(Layout, OverlapsAndControlsOutsideAreListed)
{
    QWidget window;
    window.setObjectName(QStringLiteral("Probe"));
    window.resize(300, 200);
    auto *frame = new QFrame(&window);
    frame->setObjectName(QStringLiteral("Bevel1"));
    frame->setGeometry(0, 0, 200, 60);
    auto *ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setGeometry(10, 10, 80, 30);
    auto *table = new QPushButton(QStringLiteral("Tabelle"), &window);
    table->setObjectName(QStringLiteral("BitBtn4"));
    table->setGeometry(100, 10, 80, 30);
    EXPECT_EQ(ControlsThatOverlapOrLieOutside(&window), QStringList{});

    table->move(60, 10);
    EXPECT_EQ(ControlsThatOverlapOrLieOutside(&window),
              QStringList{QStringLiteral("Probe / OKBtn overlaps BitBtn4 (60,10 30 x 30)")});
    table->move(150, 10); // half out of the frame: the frame is no decoration of it
    EXPECT_EQ(ControlsThatOverlapOrLieOutside(&window),
              QStringList{QStringLiteral("Probe / Bevel1 overlaps BitBtn4 (150,10 50 x 30)")});
    table->move(250, 10);
    EXPECT_EQ(ControlsThatOverlapOrLieOutside(&window),
              QStringList{QStringLiteral("Probe / BitBtn4: lies outside its window (250,10 80 x 30 in 300 x 200)")});
    table->move(100, 10);

    // A scroll area under the window's other controls: only what it shows
    // there counts.
    auto *area = new QScrollArea(&window);
    area->setObjectName(QStringLiteral("ScrollBox1"));
    area->setGeometry(0, 70, 300, 130);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("ScrollContent"));
    content->resize(300, 400);
    auto *list = new QLabel(QStringLiteral("Liste"), content);
    list->setObjectName(QStringLiteral("ListBox1"));
    list->setGeometry(10, 10, 100, 50);
    area->setWidget(content);
    auto *onTop = new QPushButton(QStringLiteral("Aufnehmen"), &window);
    onTop->setObjectName(QStringLiteral("BitBtn1"));
    onTop->setGeometry(150, 100, 100, 30);
    EXPECT_EQ(ControlsThatOverlapOrLieOutside(&window), QStringList{});
    onTop->move(50, 100);
    const QStringList faults = ControlsThatOverlapOrLieOutside(&window);
    ASSERT_EQ(faults.size(), 1);
    EXPECT_TRUE(faults.first().startsWith(QStringLiteral("Probe / ListBox1 overlaps BitBtn1 ")))
        << faults.first().toStdString();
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
    EXPECT_TRUE(clipped.at(1).startsWith(QStringLiteral("Probe / GewichtsEingabeCheckBox: ")))
        << clipped.at(1).toStdString();
    label->resize(400, 18);
    box->resize(250, 20);
    EXPECT_TRUE(CaptionsThatDoNotFit(&window).isEmpty());
}

// Every read-only text box of every window (the explanations whose lines
// the windows give) shows each of its lines whole, without scrolling.
TEST(Captions, EveryLineOfEveryReadOnlyTextBoxShows)
{
    expectNothingInEveryForm(TextBoxLinesThatDoNotFit);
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
    EXPECT_TRUE(cut.first().startsWith(QStringLiteral("Probe / Memo2: \"zeiten eintragen")))
        << cut.first().toStdString();
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(TextBoxLinesThatDoNotFit(&window).isEmpty());
    memo->setReadOnly(false); // a field the user types into is no explanation
    memo->setGeometry(0, 0, 60, 20);
    EXPECT_TRUE(TextBoxLinesThatDoNotFit(&window).isEmpty());
}

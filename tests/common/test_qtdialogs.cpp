// The real message boxes: texts from files are shown as they are.

#include "common/ui/QtDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kordavo;

// A user name, a table header or a folder name can hold what looks like
// markup; the box shows it as text and never takes it for rich text (which
// would hide parts of it, or load the picture it names).
TEST(QtDialogs, MessagesAreShownAsPlainText)
{
    const QString text = QStringLiteral("Fehler beim Lesen der Datei: /daten/<b>Eva</b>/<img src=\"x.png\">.tab");
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        watch.stop();
        format = box->textFormat();
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            shown = label->text();
        box->accept();
    });
    watch.start(10);
    QtDialogs dialogs;
    dialogs.message(MsgType::Warning, text, MsgButtons::Ok);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, text);
}

/*
 * Builds the modal "Info" dialog. A framed panel holds the application's window icon beside a bold
 * product name and a wrapped description. A centred OK button sits below the panel and accepts the
 * dialog.
 */
#include "TAboutBox.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kordavo {

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Info"));
    auto *outer = new QVBoxLayout(this);
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QHBoxLayout(panel);
    auto *icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    // The icon is taken from the application-wide window icon at 48 by 48 pixels, so the dialog
    // shows whatever icon the application set; if none is set, the label stays empty.
    icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    grid->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    auto *product = new QLabel(QStringLiteral("Kordavo 7.7"), panel);
    product->setObjectName(QStringLiteral("ProductName"));
    QFont f = product->font();
    f.setBold(true);
    // The product name is drawn four points larger than the label's default font, for example 13
    // points where the default is 9.
    f.setPointSize(f.pointSize() + 4);
    product->setFont(f);
    auto *comments = new QLabel(QStringLiteral("Ermöglicht die täglich erfaßten Kordavomesswerte "
                                               "grafisch / tabellarisch anzuzeigen und auszudrucken."),
                                panel);
    comments->setObjectName(QStringLiteral("Comments"));
    comments->setWordWrap(true);
    texts->addWidget(product);
    texts->addWidget(comments);
    // A stretch factor of 1 gives the text column all spare width, so the icon keeps its size and
    // the description wraps in the rest.
    grid->addLayout(texts, 1);
    outer->addWidget(panel);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // As the default button, OK is also triggered by Enter.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    outer->addWidget(ok, 0, Qt::AlignHCenter);
    resize(360, 180);
}

} // namespace kordavo

#include "windows/TAboutBox.h"

#include "ui_TAboutBox.h"

#include <QApplication>

namespace kordavo {

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TAboutBox>())
{
    ui->setupUi(this);
    ui->ProgramIcon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    // The product name stands four points above the desktop's font.
    QFont f = ui->ProductName->font();
    f.setPointSize(font().pointSize() + 4);
    ui->ProductName->setFont(f);
}

TAboutBox::~TAboutBox() = default;

} // namespace kordavo

#pragma once
#include <QDialog>

namespace kordavo {

// "Info": icon, product name and what the program is for.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);
};

} // namespace kordavo

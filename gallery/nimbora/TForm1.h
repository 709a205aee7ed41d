#pragma once
#include "gallery/widgets/GalleryForm.h"

#include <memory>

class QListWidgetItem;
class QTreeWidgetItem;

namespace kordavo::gallery {
class NimboraModel;
}

namespace kordavo::nimbora {

namespace Ui {
class TForm1;
}

// The window of Nimbora: the folder tree of the gallery, the files copied
// for the chosen year, and the button that copies every year.
class TForm1 : public gallery::GalleryForm
{
    Q_OBJECT
public:
    explicit TForm1(gallery::NimboraModel &model, QWidget *parent = nullptr);
    ~TForm1() override;

private:
    void FormCreate();
    void TreeView1Click(QTreeWidgetItem *item);
    void TreeView1Expanded(QTreeWidgetItem *item);
    void BitBtn1Click();
    void BitBtn2Click();
    void ListBox1Click(QListWidgetItem *item);

    std::unique_ptr<Ui::TForm1> ui;
    gallery::NimboraModel &m_model;
    QTreeWidgetItem *m_lastExpanded = nullptr;
};

} // namespace kordavo::nimbora

#pragma once
#include "gallery/widgets/GalleryForm.h"

#include <memory>

class QTreeWidgetItem;

namespace kordavo::gallery {
class BildoroModel;
}

namespace kordavo::bildoro {

namespace Ui {
class TForm1;
}

// The window of Bildoro: shows the folder tree, the user's pictures of the
// chosen year and that year, and hands clicks to the model.
class TForm1 : public gallery::GalleryForm
{
    Q_OBJECT
public:
    explicit TForm1(gallery::BildoroModel &model, QWidget *parent = nullptr);
    ~TForm1() override;

private:
    void FormCreate();
    void TreeView1Click(QTreeWidgetItem *item);
    void TreeView1Expanding(QTreeWidgetItem *item);
    void BitBtn1Click();

    std::unique_ptr<Ui::TForm1> ui;
    gallery::BildoroModel &m_model;
};

} // namespace kordavo::bildoro

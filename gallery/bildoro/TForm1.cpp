/*
 * Bildoro's window. It wires the model's signals to its label, list and memo, and passes tree and
 * button events to BildoroModel; GalleryForm::perform then carries out the outcomes the model
 * returns. The model's start runs from the constructor after every connection exists, so signals
 * emitted during start already reach the widgets.
 */
#include "gallery/bildoro/TForm1.h"
#include "ui_TForm1.h"

#include "gallery/YearGallery.h"

#include <QDir>

namespace kordavo::bildoro {

TForm1::TForm1(gallery::BildoroModel &model, QWidget *parent)
    : GalleryForm(parent),
      ui(std::make_unique<Ui::TForm1>()),
      m_model(model)
{
    ui->setupUi(this);
    connect(&m_model, &gallery::BildoroModel::yearLabelChanged, ui->Label2, &QLabel::setText);
    connect(&m_model, &gallery::BildoroModel::picturesChanged, this, [this](const QStringList &names) {
        ui->ListBox1->clear();
        ui->ListBox1->addItems(names);
    });
    connect(&m_model, &gallery::BildoroModel::templateLoaded, this,
            [this](const QStringList &lines) { ui->Memo1->setPlainText(lines.join(u'\n')); });
    connect(ui->TreeView1, &gallery::GalleryTree::textClicked, this, &TForm1::TreeView1Click);
    connect(ui->TreeView1, &QTreeWidget::itemExpanded, this, &TForm1::TreeView1Expanding);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    const Outcome start = m_model.start(QDir::currentPath());
    // The user name is added to the label's text only when start did not end the program.
    if (!start.endsProgram())
        ui->Label1->setText(ui->Label1->text() + m_model.userName());
    showStart(start, ui->Image1, gallery::Banner::Bildoro, ui->TreeView1, m_model.tree(), m_model.programFolder());
}

void TForm1::TreeView1Expanding(QTreeWidgetItem *item)
{
    // Year folders never show their files.
    if (!m_model.nodeExpanding(item->text(0)))
        item->setExpanded(false);
}

void TForm1::TreeView1Click(QTreeWidgetItem *item)
{
    // A node without a parent is the gallery folder's root node. Clicks that come after an ending
    // message are ignored.
    if (!mustEnd())
        perform(m_model.nodeClicked(item->text(0), item->parent() == nullptr));
}

void TForm1::BitBtn1Click()
{
    if (!mustEnd())
        perform(m_model.buildGallery());
}

} // namespace kordavo::bildoro

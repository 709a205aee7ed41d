/*
 * Nimbora's window shows the gallery tree and the files of a year. It turns tree, button and list
 * events into calls on NimboraModel, and GalleryForm::perform carries out the outcomes. It
 * remembers the last expanded node, because a click can ask for the selection to go back there.
 * start runs from the constructor after the signals are connected.
 */
#include "gallery/nimbora/TForm1.h"
#include "ui_TForm1.h"

#include "gallery/CloudGallery.h"

#include <QDir>

namespace kordavo::nimbora {

TForm1::TForm1(gallery::NimboraModel &model, QWidget *parent)
    : GalleryForm(parent),
      ui(std::make_unique<Ui::TForm1>()),
      m_model(model)
{
    ui->setupUi(this);
    connect(&m_model, &gallery::NimboraModel::yearLabelChanged, ui->Label2, &QLabel::setText);
    connect(&m_model, &gallery::NimboraModel::filesChanged, this, [this](const QStringList &names) {
        ui->ListBox1->clear();
        ui->ListBox1->addItems(names);
    });
    connect(ui->TreeView1, &gallery::GalleryTree::textClicked, this, &TForm1::TreeView1Click);
    connect(ui->TreeView1, &QTreeWidget::itemExpanded, this, &TForm1::TreeView1Expanded);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(ui->ListBox1, &QListWidget::itemClicked, this, &TForm1::ListBox1Click);
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    showStart(m_model.start(QDir::currentPath()), ui->Image1, gallery::Banner::Nimbora, ui->TreeView1, m_model.tree(),
              m_model.programFolder());
}

void TForm1::TreeView1Expanded(QTreeWidgetItem *item)
{
    // Kept so that a later click can select this node again.
    m_lastExpanded = item;
    // When the model accepts the expanded node, that node also becomes the current item.
    if (m_model.nodeExpanded(item->text(0)))
        ui->TreeView1->setCurrentItem(item);
}

void TForm1::TreeView1Click(QTreeWidgetItem *item)
{
    if (mustEnd())
        return;
    const gallery::NimboraModel::Click click = m_model.nodeClicked(item->text(0), item->parent() == nullptr);
    // The selection goes back before the outcome is shown, and only if some node was expanded
    // since start.
    if (click.reselectLastExpanded && m_lastExpanded)
        ui->TreeView1->setCurrentItem(m_lastExpanded);
    perform(click.outcome);
}

// There is no mustEnd check here: the model is still called, but perform shows nothing once the
// program must end.
void TForm1::BitBtn1Click()
{
    perform(m_model.copySelectedYear());
}

void TForm1::BitBtn2Click()
{
    perform(m_model.copyAllYears());
}

void TForm1::ListBox1Click(QListWidgetItem *item)
{
    perform(m_model.openListedFile(item->text()));
}

} // namespace kordavo::nimbora

#include "TForm1.h"
#include "ui_TForm1.h"

#include "GalleryWindow.h"
#include "YearGallery.h"

#include <QDir>

namespace kordavo::bildoro {

TForm1::TForm1(gallery::BildoroModel &model, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), m_model(model)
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
    gallery::CentreOnScreen(this);
    const gallery::Outcome outcome = m_model.start(QDir::currentPath());
    if (!gallery::endsProgram(outcome)) {
        ui->Label1->setText(ui->Label1->text() + m_model.userName());
        ui->Image1->setPixmap(gallery::LoadBanner(m_model.programFolder(), gallery::Banner::Bildoro));
        QTreeWidgetItem *root = ui->TreeView1->showTree(
            m_model.tree(), gallery::LoadNodePictures(m_model.programFolder()));
        root->setExpanded(true);
    }
    m_mustEnd = !gallery::Perform(outcome);
}

void TForm1::perform(const gallery::Outcome &outcome)
{
    if (!gallery::Perform(outcome)) {
        m_mustEnd = true;
        hide();
        emit endRequested();
    }
}

void TForm1::TreeView1Expanding(QTreeWidgetItem *item)
{
    // Year folders never show their files.
    if (!m_model.nodeExpanding(item->text(0)))
        item->setExpanded(false);
}

void TForm1::TreeView1Click(QTreeWidgetItem *item)
{
    if (!m_mustEnd)
        perform(m_model.nodeClicked(item->text(0)));
}

void TForm1::BitBtn1Click()
{
    if (!m_mustEnd)
        perform(m_model.buildGallery());
}

} // namespace kordavo::bildoro

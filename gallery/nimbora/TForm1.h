#pragma once
#include <QList>
#include <QWidget>
#include <memory>

class QListWidgetItem;
class QTreeWidgetItem;

namespace kordavo::gallery {
class NimboraModel;
struct Step;
}

namespace kordavo::nimbora {

namespace Ui {
class TForm1;
}

// The window of Nimbora: the folder tree of the gallery, the files copied
// for the chosen year, and the button that copies every year.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(gallery::NimboraModel &model, QWidget *parent = nullptr);
    ~TForm1() override;

    // True when the start ended the program (its message was shown).
    bool mustEnd() const { return m_mustEnd; }

signals:
    // An ending message was shown; the program ends now.
    void endRequested();

private:
    void FormCreate();
    void TreeView1Click(QTreeWidgetItem *item);
    void TreeView1Expanded(QTreeWidgetItem *item);
    void BitBtn1Click();
    void BitBtn2Click();
    void ListBox1Click(QListWidgetItem *item);
    void perform(const QList<gallery::Step> &outcome);

    std::unique_ptr<Ui::TForm1> ui;
    gallery::NimboraModel &m_model;
    QTreeWidgetItem *m_lastExpanded = nullptr;
    bool m_mustEnd = false;
};

} // namespace kordavo::nimbora

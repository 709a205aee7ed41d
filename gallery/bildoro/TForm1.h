#pragma once
#include <QWidget>
#include <memory>

class QTreeWidgetItem;

namespace kordavo::gallery {
class BildoroModel;
struct Step;
}

namespace kordavo::bildoro {

namespace Ui {
class TForm1;
}

// The window of Bildoro: shows the folder tree, the user's pictures of the
// chosen year and that year, and hands clicks to the model.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(gallery::BildoroModel &model, QWidget *parent = nullptr);
    ~TForm1() override;

    // True when the start ended the program (its message was shown).
    bool mustEnd() const { return m_mustEnd; }

signals:
    // An ending message was shown; the program ends now.
    void endRequested();

private:
    void FormCreate();
    void TreeView1Click(QTreeWidgetItem *item);
    void TreeView1Expanding(QTreeWidgetItem *item);
    void BitBtn1Click();
    void perform(const QList<gallery::Step> &outcome);

    std::unique_ptr<Ui::TForm1> ui;
    gallery::BildoroModel &m_model;
    bool m_mustEnd = false;
};

} // namespace kordavo::bildoro

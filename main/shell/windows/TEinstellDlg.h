#pragma once
#include "browser/BrowserChoice.h"
#include "shell/SettingsDialogModel.h"

#include <QDialog>
#include <memory>

class QLabel;

namespace Ui {
class TEinstellDlg;
}

namespace kordavo {

// The dialog "Einstellungen": shows the settings dialog model and forwards
// every use of a control to it. Each change is stored and takes effect at
// once; OK and "&Abbruch" only close.
class TEinstellDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TEinstellDlg(SettingsDialogModel &model, QWidget *parent = nullptr);
    ~TEinstellDlg() override;

    SettingsDialogModel &model() { return m_model; }

    // The picture control of a browser symbol.
    QLabel *symbolImage(BrowserSymbol symbol) const;
    QLabel *AktuellerBrowser_Image() const;

    // The controls take the model's state (without running their handlers).
    void showModel();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showColour(ColourRow row);
    void showSymbols();

    SettingsDialogModel &m_model;
    std::unique_ptr<Ui::TEinstellDlg> m_ui;
};

} // namespace kordavo

#pragma once
// The print dialog in window tests (link the window library): records every
// showing and answers from a script. Header only, as the seam belongs to the
// window library.
#include "table/windows/PrintDialogSeam.h"

#include <QList>
#include <QPageSize>
#include <QPointer>
#include <QPrinter>
#include <QString>
#include <QWidget>
#include <deque>

namespace kordavo::test {

class ScriptedPrintDialog
{
public:
    ScriptedPrintDialog()
    {
        setPrintDialogRunner([this](QPrinter &printer, QWidget *parent) {
            m_parents.append(parent);
            if (m_answers.empty())
                return false;
            const Answer a = m_answers.front();
            m_answers.pop_front();
            if (!a.pdf.isEmpty()) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(a.pdf);
                printer.setPageSize(QPageSize(QPageSize::A4));
                printer.setPageOrientation(QPageLayout::Portrait);
            }
            return a.confirm;
        });
    }
    ~ScriptedPrintDialog() { setPrintDialogRunner({}); }
    ScriptedPrintDialog(const ScriptedPrintDialog &) = delete;
    ScriptedPrintDialog &operator=(const ScriptedPrintDialog &) = delete;

    // The next showing: the user picks printing into this PDF file (A4,
    // portrait) and confirms. Without a scripted answer the dialog is
    // cancelled.
    void printToPdf(const QString &path) { m_answers.push_back({path, true}); }
    // The next showing: the user picks the file, then cancels.
    void cancelAfterChoosing(const QString &path) { m_answers.push_back({path, false}); }

    int shown() const { return static_cast<int>(m_parents.size()); }
    // The window each showing belonged to.
    const QList<QPointer<QWidget>> &parents() const { return m_parents; }

private:
    struct Answer {
        QString pdf;
        bool confirm = false;
    };
    std::deque<Answer> m_answers;
    QList<QPointer<QWidget>> m_parents;
};

} // namespace kordavo::test

#pragma once
// previewwindow.h: the print preview: a modal window, opened maximised, showing one page of
// a report (laid out whole, or page by page as it is viewed: pagedreport.h) at page width or 100 %,
// with page navigation, printing through Qt's print dialog, saving as PDF, and closing. States: the
// page and zoom of report/previewstate.h; the window mirrors them into its buttons (first/previous
// disabled on the first page, next/last on the last). Painting: report/pagepainter.h; printing:
// printing.h.

#include <memory>

#include <QDialog>

#include "report/document.h"
#include "report/pagedreport.h"
#include "report/previewstate.h"

class QAction;
class QLabel;
class QScrollArea;

namespace shell {
class Prompter;
}

namespace report {

class PageView;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(const Document& doc, ZoomMode zoom, shell::Prompter& prompter,
                  QWidget* parent = nullptr);
    PreviewWindow(PagedReport& pages, ZoomMode zoom, shell::Prompter& prompter,
                  QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // Shows the report maximised and returns when the window closes.
    static void preview(const Document& doc, ZoomMode zoom, shell::Prompter& prompter,
                        QWidget* parent = nullptr);
    static void preview(PagedReport& pages, ZoomMode zoom, shell::Prompter& prompter,
                        QWidget* parent = nullptr);

    const PreviewState& state() const { return m_state; }
    void goToPage(int page); // 0-based
    void setZoom(ZoomMode zoom);
    void printPages();
    void saveAsPdf();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    std::unique_ptr<DocumentPages> m_ownPages;
    PagedReport& m_pages;
    shell::Prompter& m_prompter;
    PreviewState m_state;
    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QAction* m_first = nullptr;
    QAction* m_previous = nullptr;
    QAction* m_next = nullptr;
    QAction* m_last = nullptr;
    QAction* m_pageWidth = nullptr;
    QAction* m_actual = nullptr;
};

} // namespace report

// previewwindow.cpp: the preview window's widgets and slots; every decision about pages and
// zoom is PreviewState's, every pixel comes from paintPage().

#include "report/ui/previewwindow.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

#include "report/pagepainter.h"
#include "report/ui/printing.h"
#include "shell/prompter.h"
#include "shell/ui/windowplacement.h"

namespace report {

// --- The page ---

class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {}
    // The widget's fixed size is the page in millimetres times the scale, so the scroll area
    // scrolls it. For example, 210 mm at 4 px/mm gives 840 px.
    void show(const Page* page, double pageWidthMm, double pageHeightMm, double pixelsPerMm) {
        m_page = page;
        m_pixelsPerMm = pixelsPerMm;
        setFixedSize(qRound(pageWidthMm * pixelsPerMm), qRound(pageHeightMm * pixelsPerMm));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Multiplying by 25.4 turns pixels per millimetre into pixels per inch for paintPage.
        if (m_page)
            paintPage(painter, *m_page, m_pixelsPerMm * 25.4);
    }

private:
    // Not owned; the page belongs to the report. While it is null, only the white sheet is
    // painted.
    const Page* m_page = nullptr;
    double m_pixelsPerMm = 1;
};

// --- The window ---

PreviewWindow::PreviewWindow(const Document& doc, ZoomMode zoom, shell::Prompter& prompter,
                             QWidget* parent)
    : PreviewWindow(*new DocumentPages(doc), zoom, prompter, parent) {
    // The delegating constructor bound m_pages to the DocumentPages made on the heap, so the cast
    // is exact. m_ownPages takes ownership of it and frees it with the window.
    m_ownPages.reset(static_cast<DocumentPages*>(&m_pages));
}

PreviewWindow::PreviewWindow(PagedReport& pages, ZoomMode zoom, shell::Prompter& prompter,
                             QWidget* parent)
    : QDialog(parent), m_pages(pages), m_prompter(prompter), m_state(pages.pageCount(), zoom) {
    setWindowTitle(pages.title().isEmpty() ? QStringLiteral("預覽列印") : pages.title());
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    auto* bar = new QToolBar(this);
    // Adds a toolbar action with an object name and connects it to a member or lambda. It returns
    // the action so the buttons that refresh() enables or checks can be kept.
    auto add = [&](const QString& name, const QString& text, auto slot) {
        QAction* a = bar->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(QStringLiteral("tbPrint"), QStringLiteral("列印"), &PreviewWindow::printPages);
    add(QStringLiteral("tbPdf"), QStringLiteral("存成 PDF"), &PreviewWindow::saveAsPdf);
    bar->addSeparator();
    m_pageWidth = add(QStringLiteral("tbPageWidth"), QStringLiteral("整頁寬"),
                      [this] { setZoom(ZoomMode::PageWidth); });
    m_actual = add(QStringLiteral("tbActual"), QStringLiteral("100%"),
                   [this] { setZoom(ZoomMode::Actual); });
    // Both zoom buttons are checkable, so refresh() can mark the active zoom.
    m_pageWidth->setCheckable(true);
    m_actual->setCheckable(true);
    bar->addSeparator();
    m_first = add(QStringLiteral("tbFirst"), QStringLiteral("第一頁"), [this] { goToPage(0); });
    // The target can fall before the first page or past the last; m_state.goTo receives it as is.
    m_previous = add(QStringLiteral("tbPrior"), QStringLiteral("上一頁"),
                     [this] { goToPage(m_state.page() - 1); });
    m_next = add(QStringLiteral("tbNext"), QStringLiteral("下一頁"),
                 [this] { goToPage(m_state.page() + 1); });
    m_last = add(QStringLiteral("tbLast"), QStringLiteral("最後一頁"),
                 [this] { goToPage(m_state.pageCount() - 1); });
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("lbPage"));
    bar->addWidget(m_pageLabel);
    bar->addSeparator();
    add(QStringLiteral("tbClose"), QStringLiteral("關閉"), &QDialog::accept);

    m_scroll = new QScrollArea(this);
    // A page narrower than the viewport stays centred at the top.
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_scroll);
    m_scroll->setWidget(m_view);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll);
    resize(900, 700);
    // Fills the view, page label and button states before the window is first shown.
    refresh();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::preview(const Document& doc, ZoomMode zoom, shell::Prompter& prompter,
                            QWidget* parent) {
    // The local DocumentPages outlives the modal exec() below, so the window need not own it.
    DocumentPages pages(doc);
    preview(pages, zoom, prompter, parent);
}

void PreviewWindow::preview(PagedReport& pages, ZoomMode zoom, shell::Prompter& prompter,
                            QWidget* parent) {
    // FocusReturn is created before the window, so it is destroyed after the window.
    shell::FocusReturn back; // the owner's keys work again as soon as the preview closes
    PreviewWindow window(pages, zoom, prompter, parent);
    // Placed over the whole screen first: without a window manager, maximising does nothing.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.exec();
}

void PreviewWindow::goToPage(int page) {
    m_state.goTo(page);
    refresh();
    // A newly shown page starts at its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void PreviewWindow::setZoom(ZoomMode zoom) {
    m_state.setZoom(zoom);
    refresh();
}

void PreviewWindow::refresh() {
    // The width left for the page subtracts both frame sides, a vertical scroll bar and 8 px.
    // Page-width zoom then needs no horizontal scroll bar even when the vertical one shows. A 1 px
    // frame and 17 px bar leave the area 27 px narrower.
    const int margin =
        2 * m_scroll->frameWidth() + m_scroll->verticalScrollBar()->sizeHint().width() + 8;
    const PageSetup& setup = m_pages.pageSetup();
    const double ppm =
        m_state.pixelsPerMm(m_scroll->width() - margin, setup.pageWidthMm(), logicalDpiX());
    // An empty report fetches no page and shows a blank sheet.
    const Page* page = m_state.pageCount() > 0 ? m_pages.page(m_state.page()) : nullptr;
    m_view->show(page, setup.pageWidthMm(), setup.pageHeightMm(), ppm);
    m_pageLabel->setText(m_state.pageLabel());
    m_first->setEnabled(m_state.canGoBack());
    m_previous->setEnabled(m_state.canGoBack());
    m_next->setEnabled(m_state.canGoForward());
    m_last->setEnabled(m_state.canGoForward());
    m_pageWidth->setChecked(m_state.zoom() == ZoomMode::PageWidth);
    m_actual->setChecked(m_state.zoom() == ZoomMode::Actual);
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Only page-width zoom depends on the window's width, so only it is recomputed on resize.
    if (m_state.zoom() == ZoomMode::PageWidth)
        refresh();
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    // Page Down, Page Up, Ctrl+Home and Ctrl+End turn pages; every other key goes to QDialog.
    if (event->key() == Qt::Key_PageDown)
        goToPage(m_state.page() + 1);
    else if (event->key() == Qt::Key_PageUp)
        goToPage(m_state.page() - 1);
    else if (event->key() == Qt::Key_Home && event->modifiers() & Qt::ControlModifier)
        goToPage(0);
    else if (event->key() == Qt::Key_End && event->modifiers() & Qt::ControlModifier)
        goToPage(m_state.pageCount() - 1);
    else
        QDialog::keyPressEvent(event);
}

void PreviewWindow::printPages() {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, m_pages.title(), m_pages.pageSetup());
    QPrintDialog dialog(&printer, this);
    // The maximum is at least 1, so the dialog's range stays valid for an empty report.
    dialog.setMinMax(1, std::max(1, m_pages.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The chosen from and to pages are passed only when the user picked a page range; otherwise
    // both are 0.
    const bool range = printer.printRange() == QPrinter::PageRange;
    if (!report::printPages(printer, m_pages, range ? printer.fromPage() : 0,
                            range ? printer.toPage() : 0))
        m_prompter.error(QStringLiteral("無法列印: %1").arg(printer.printerName()));
    refresh(); // printing moved the pages kept on demand
}

void PreviewWindow::saveAsPdf() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested =
        folder + QLatin1Char('/') +
        (m_pages.title().isEmpty() ? QStringLiteral("report") : m_pages.title()) +
        QStringLiteral(".pdf");
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("存成 PDF"), suggested,
                                                      QStringLiteral("PDF (*.pdf)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    const core::Status written = writePdf(m_pages, path);
    // The view is refreshed whether or not the write succeeded, for the same reason as after
    // printing.
    refresh();
    if (!written)
        m_prompter.error(written.error().detail);
}

} // namespace report

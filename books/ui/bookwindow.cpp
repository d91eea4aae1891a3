// bookwindow.cpp: the frame every book window shares (contract in bookwindow.h).

#include "books/ui/bookwindow.h"

#include <QAction>
#include <QLineEdit>
#include <QVBoxLayout>

#include "books/ui/bookwindowparts.h"
#include "core/check.h"
#include "report/document.h"
#include "report/pagedreport.h"
#include "report/ui/previewwindow.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/runkeys.h"

namespace books::ui {

// The default previewer captures the frame's zoom by value and uses this window's prompter.
// choosePaper may be empty for windows that choose the paper themselves.
BookWindow::BookWindow(const Frame& frame, shell::SessionContext& session,
                       shell::Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_session(session), m_prompter(prompter), m_choosePaper(frame.choosePaper),
      m_preview([this, zoom = frame.zoom](report::PagedReport& pages, QWidget* owner) {
          report::PreviewWindow::preview(pages, zoom, m_prompter, owner);
      }) {
    setObjectName(QString::fromLatin1(frame.objectName));
    setWindowTitle(frame.caption);
}

// The layout is created on this widget, so it becomes the window's layout. This call must come
// before runOnEnterIn, because it is the only place m_run is set.
QVBoxLayout* BookWindow::layoutWithToolBar(int helpTopic, bool withCancel) {
    auto* layout = new QVBoxLayout(this);
    const BookToolBar bar = addBookToolBar(this, layout, helpTopic, withCancel);
    connect(bar.tbSave, &QAction::triggered, this, &BookWindow::run);
    if (bar.tbCancel)
        connect(bar.tbCancel, &QAction::triggered, this, &BookWindow::cancel);
    connect(bar.tbExit, &QAction::triggered, this, &BookWindow::exit);
    // tbCancel is null when withCancel is false, and it is passed on that way.
    shell::setRunKeys(this, {bar.tbSave, bar.tbCancel, bar.tbhelp, bar.tbExit});
    m_run = bar.tbSave;
    return layout;
}

void BookWindow::runOnEnterIn(QWidget* lastField) {
    LEDGORA_CHECK(m_run); // after layoutWithToolBar
    shell::runOnEnter(lastField, m_run);
}

// The base handler runs first. m_shownOnce is set before firstShown, so a show raised inside
// firstShown does not call it again.
void BookWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    firstShown();
}

// WorkDate is reset to today before closing, so a date picked in this window does not carry over
// to others.
void BookWindow::exit() {
    m_session.resetWorkDate();
    close();
}

// The document previewer is wrapped as a page previewer that first collects every page of the
// paged report into one document.
void BookWindow::setPreviewer(DocumentPreviewer previewer) {
    m_preview = [previewer = std::move(previewer)](report::PagedReport& pages, QWidget* owner) {
        previewer(report::collectPages(pages), owner);
    };
}

// A document is wrapped as pages, so both showDocument and showPages reach the same m_preview.
void BookWindow::preview(const report::Document& doc) {
    report::DocumentPages pages(doc);
    m_preview(pages, this);
}

// A failure shows only the error's detail text; on success the pointer is dereferenced and never
// kept.
void BookWindow::showPages(const core::Result<std::unique_ptr<report::PagedReport>>& pages) {
    if (!pages)
        m_prompter.error(pages.error().detail);
    else
        m_preview(**pages, this);
}

void BookWindow::showDocument(const core::Result<report::Document>& doc) {
    if (!doc)
        m_prompter.error(doc.error().detail);
    else
        preview(*doc);
}

// The function is static and works on any box handed in; it does not check the box's text.
void BookWindow::stopAtDecimals(QLineEdit* decimals) {
    decimals->setText(QStringLiteral("0"));
    decimals->setFocus();
}

} // namespace books::ui

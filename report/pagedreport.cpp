// pagedreport.cpp: reports read page by page (contract in pagedreport.h).

#include "report/pagedreport.h"

#include "db/outputfile.h"
#include "report/pagepainter.h"

namespace report {

namespace {

// Pages kept behind the last one asked for, so that paging back a little lays nothing out.
constexpr int kKeptBehind = 8;

} // namespace

// The pointer points into the document held by reference, so it stays valid only while that
// document lives unchanged.
const Page* DocumentPages::page(int index) {
    if (index < 0 || index >= m_doc.pageCount())
        return nullptr;
    return &m_doc.pages[static_cast<std::size_t>(index)];
}

PagesOnDemand::PagesOnDemand(Layout layout, std::unique_ptr<DataSource> data,
                             const RenderOptions& options)
    : m_layout(std::move(layout)), m_data(std::move(data)), m_cursor(m_layout, *m_data, options) {}

core::Result<std::unique_ptr<PagedReport>>
PagesOnDemand::open(Layout layout, std::unique_ptr<DataSource> data, const RenderOptions& options) {
    // Built with new because the constructor is private.
    std::unique_ptr<PagesOnDemand> pages(
        new PagesOnDemand(std::move(layout), std::move(data), options));
    // When the layout prints the page count, start() counts the pages and countedPages() gives the
    // count; otherwise countedPages() is 0.
    if (core::Status started = pages->m_cursor.start(); !started)
        return started.error();
    pages->m_pageCount = pages->m_cursor.countedPages();
    // countPages runs its own counting pass, which reads and rewinds the shared data source, so
    // the cursor is started again afterwards to stand at page 1.
    if (pages->m_pageCount == 0) { // a layout without the page count: count it here
        const core::Result<int> counted = countPages(pages->m_layout, *pages->m_data, options);
        if (!counted)
            return counted.error();
        pages->m_pageCount = *counted;
        if (core::Status started = pages->m_cursor.start(); !started)
            return started.error();
    }
    return std::unique_ptr<PagedReport>(std::move(pages));
}

// Pages are served from m_kept when held; otherwise the cursor runs forward, and for a page it has
// already passed it is restarted from page 1.
const Page* PagesOnDemand::page(int index) {
    if (index < 0 || index >= m_pageCount)
        return nullptr;
    if (const auto kept = m_kept.find(index); kept != m_kept.end())
        return &kept->second;
    if (index < m_cursor.pagesTaken()) { // behind what is kept: lay out again from page 1
        m_kept.clear();
        if (!m_cursor.start())
            return nullptr;
    }
    // pagesTaken() - 1 is the index of the page just returned. Only pages from index - kKeptBehind
    // on are kept: asking for page 20 from a fresh start discards pages 0 to 11 and keeps 12 to
    // 20.
    while (m_cursor.pagesTaken() <= index) {
        std::optional<Page> next = m_cursor.next();
        // A failing data source, or a run ending before the counted pages, gives nullptr; status()
        // then holds the cursor's state.
        if (!next)
            return nullptr;
        const int taken = m_cursor.pagesTaken() - 1;
        if (taken >= index - kKeptBehind)
            m_kept.insert_or_assign(taken, std::move(*next));
    }
    // Earlier kept pages below the window are dropped; this can free a page handed out before,
    // hence the validity rule of page(). at() cannot throw: the loop kept page `index`, since
    // index >= index - kKeptBehind.
    m_kept.erase(m_kept.begin(), m_kept.lower_bound(index - kKeptBehind));
    return &m_kept.at(index);
}

// Pages for which page() returns nullptr are skipped, so the document can hold fewer than
// pageCount() pages.
Document collectPages(PagedReport& report) {
    Document doc;
    doc.title = report.title();
    doc.page = report.pageSetup();
    for (int i = 0; i < report.pageCount(); ++i)
        if (const Page* page = report.page(i))
            doc.pages.push_back(*page);
    return doc;
}

// The page is copied because addPage takes an rvalue and the pointer points into the report's own
// storage. The first missing page stops the writing, with the report's error when it has one.
core::Status writePdf(PagedReport& report, QIODevice& device, const QString& name) {
    PdfPageWriter pdf(device, report.title(), report.pageSetup(), name);
    for (int i = 0; i < report.pageCount(); ++i) {
        const Page* page = report.page(i);
        if (!page)
            return report.status() ? core::makeError(core::ErrorCode::Invalid,
                                                     QStringLiteral("報表沒有第 %1 頁").arg(i + 1))
                                   : report.status();
        pdf.addPage(Page(*page));
    }
    return pdf.finish();
}

core::Status writePdf(PagedReport& report, const QString& path) {
    // `path` also serves as the name that failure messages give.
    return db::writeOutputFile(path, [&](QIODevice& out) { return writePdf(report, out, path); });
}

} // namespace report

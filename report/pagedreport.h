#pragma once
// pagedreport.h: a report read page by page: what the preview shows and prints, and what a
// PDF is written from. A document held whole is one (DocumentPages); a long book is laid out
// as its pages are viewed (PagesOnDemand), so opening it costs the pages shown, not the book.
// Invariants:
//   (1) page(i) is valid until the next call of page(); 0 <= i < pageCount().
//   (2) PagesOnDemand keeps the pages near the last one asked for; a page before those is
//       laid out again from page 1 (the data source is rewound), the same page as before.
// Layout and engine: engine.h (PageCursor). Painting: pagepainter.h.

#include <map>
#include <memory>

#include <QIODevice>
#include <QString>

#include "core/result.h"
#include "report/document.h"
#include "report/engine.h"
#include "report/layout.h"

namespace report {

class PagedReport {
public:
    virtual ~PagedReport() = default;
    virtual QString title() const = 0;
    virtual const PageSetup& pageSetup() const = 0;
    virtual int pageCount() const = 0;
    // Page `index` (0-based); nullptr outside the report or when laying it out failed
    // (status() says why).
    virtual const Page* page(int index) = 0;
    virtual core::Status status() const { return {}; }
};

class DocumentPages : public PagedReport {
public:
    explicit DocumentPages(const Document& doc) : m_doc(doc) {}
    QString title() const override { return m_doc.title; }
    const PageSetup& pageSetup() const override { return m_doc.page; }
    int pageCount() const override { return m_doc.pageCount(); }
    const Page* page(int index) override;

private:
    const Document& m_doc;
};

class PagesOnDemand : public PagedReport {
public:
    // Counts the pages (the counting pass) and stops before page 1; the layout's or the data
    // source's failure instead.
    static core::Result<std::unique_ptr<PagedReport>>
    open(Layout layout, std::unique_ptr<DataSource> data, const RenderOptions& options = {});

    QString title() const override { return m_layout.documentTitle; }
    const PageSetup& pageSetup() const override { return m_layout.page; }
    int pageCount() const override { return m_pageCount; }
    const Page* page(int index) override;
    core::Status status() const override { return m_cursor.status(); }

private:
    PagesOnDemand(Layout layout, std::unique_ptr<DataSource> data, const RenderOptions& options);

    Layout m_layout;
    std::unique_ptr<DataSource> m_data;
    PageCursor m_cursor;
    int m_pageCount = 0;
    std::map<int, Page> m_kept;
};

// Every page into one Document (for tests and small reports).
Document collectPages(PagedReport& report);
// Every page into a PDF, one page in memory at a time; `name` is what a failure names.
core::Status writePdf(PagedReport& report, QIODevice& device, const QString& name);
core::Status writePdf(PagedReport& report, const QString& path);

} // namespace report

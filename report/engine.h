#pragma once
// engine.h: lays a Layout out over a DataSource into pages (a Document, or one page at a time
// into a PageSink).
//
// Two passes run when the layout prints the page count (Layout::twoPass, set by itself when
// an item shows the page count): the first only counts pages, keeping no page and no item;
// the second builds the pages. The data source is rewound for each pass and never copied;
// memory is that of the pages kept (a PageSink that writes pages out keeps none).
//
// Group state for page footers: PrintContext::groupOpen(level) is true in a page footer when
// the page ends inside that group (its header printed, its footer not yet), the condition
// for "續下頁"; groupClosedOnPage(level) is true when the group's footer printed on the page.
//
// Refused (ErrorCode::Invalid): a field, sum or break field that the data source or the
// layout does not have, a group sum naming a group that does not exist, a page with no room
// between its margins. A data source that fails while it is read (DataSource::status())
// gives its own error and no document.

#include <deque>
#include <functional>
#include <memory>

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include "core/result.h"
#include "report/datasource.h"
#include "report/document.h"
#include "report/layout.h"

namespace report {

namespace detail {
class Run;
}

struct RenderOptions {
    QDate printDate; // invalid: today
    // Text of the print date; default yyyy/MM/dd.
    std::function<QString(const QDate&)> dateText;
};

// What hooks read while a band is being printed.
class PrintContext {
public:
    // Values of the current row (in a group footer: the group's last row). An unknown field
    // or no row gives an invalid QVariant.
    QVariant value(QStringView field) const;
    QString text(QStringView field) const { return value(field).toString(); }
    core::Money money(QStringView field) const;
    // The row before the current one; invalid on the first row.
    QVariant previousValue(QStringView field) const;
    int rowNumber() const; // 1-based; 0 before the first row

    // A running sum (SumDef name) as it stands; zero for an unknown name.
    core::Money sum(QStringView name) const;

    int pageNumber() const;
    int pageCount() const; // 0 in a one-pass run and while counting
    bool counting() const;
    // The band being printed is the first below the page header (and title) of its page.
    bool firstOnPage() const;
    bool groupOpen(int level) const;
    bool groupClosedOnPage(int level) const;
    QDate printDate() const;

private:
    friend class detail::Run;
    explicit PrintContext(const detail::Run* run) : m_run(run) {}
    const detail::Run* m_run;
};

class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void addPage(Page&& page) = 0;
};

// Lays out the whole document.
core::Result<Document> render(const Layout& layout, DataSource& data,
                              const RenderOptions& options = {});
// Lays out page by page into `sink`; returns the page count.
core::Result<int> render(const Layout& layout, DataSource& data, PageSink& sink,
                         const RenderOptions& options = {});
// Only counts pages (the first pass alone).
core::Result<int> countPages(const Layout& layout, DataSource& data,
                             const RenderOptions& options = {});

// Lays a report out a page at a time, as the pages are asked for: the run stops after each
// finished page and goes on from there at the next call, so only the pages not yet taken are
// held. A layout that prints the page count is counted first (the counting pass keeps no page).
//   PageCursor cursor(layout, rows);
//   if (core::Status ok = cursor.start(); !ok) ...
//   while (std::optional<Page> page = cursor.next()) paint(*page);
//   if (!cursor.status()) ...                 // the data source failed on the way
// States: Unstarted -start()-> Laying out -next() nullopt-> Done; start() again rewinds to
// page 1. The layout and the data source must outlive the cursor.
class PageCursor {
public:
    PageCursor(const Layout& layout, DataSource& data, const RenderOptions& options = {});
    ~PageCursor();
    PageCursor(const PageCursor&) = delete;
    PageCursor& operator=(const PageCursor&) = delete;

    // Checks the layout against the data source, counts the pages when the layout prints
    // their count, and rewinds to page 1.
    core::Status start();
    // The next page (the first after start()); nullopt after the last or on failure.
    std::optional<Page> next();
    // Pages handed out so far.
    int pagesTaken() const { return m_taken; }
    // The page count when start() counted it; 0 otherwise.
    int countedPages() const { return m_counted; }
    core::Status status() const { return m_status; }

private:
    class Queue;
    std::unique_ptr<detail::Run> m_run;
    std::unique_ptr<Queue> m_queue;
    DataSource& m_data;
    const Layout& m_layout;
    core::Status m_status;
    bool m_started = false;
    bool m_finished = false;
    int m_counted = 0;
    int m_taken = 0;
};

// Reads a value as money: numbers through Money::fromStored, text through Money::fromText;
// anything else (or unreadable text) is zero.
core::Money moneyOf(const QVariant& value);

} // namespace report

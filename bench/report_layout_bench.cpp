// report_layout_bench.cpp: lays out a 100,000-row detail report (journal-like: eight columns,
// page n of m, two passes) from generated rows and reports rows per second and memory.
//   report_layout_bench [rows]
// Target: well over 100,000 rows per second on one core, and memory proportional to the pages
// kept: the counting pass and a page-streaming run keep no page and copy no data.

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

#include <QGuiApplication>

#include "report/engine.h"

using namespace report;

namespace {

// Returns the peak resident set size of the process so far; the peak only grows, so main's
// differences show how far each phase raised the peak, and a phase that stays below an earlier
// peak adds nothing.
long maxRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

Layout journalLayout() {
    Layout l;
    l.page = PageSetup{210, 297, 15, 15, 10, 10};
    l.pageHeader.height = 30;
    l.pageHeader.items << label(QStringLiteral("日 記 簿"), 0, 0, 190, kCentre,
                                {FaceRole::Ming, 14})
                       << systemVariable(Variable::PageNofM, 130, 15, 60)
                       << systemVariable(Variable::PrintDate, 0, 15, 60) << line(0, 29, 190, 29);
    l.pageFooter.height = 10;
    l.pageFooter.items << label(QStringLiteral("核准"), 0, 2, 20)
                       << label(QStringLiteral("會計"), 40, 2, 20);
    // The rules drawn at 9.26 in the loop below match this band height, so they run along the
    // row's bottom and full height.
    l.detail.height = 9.26;
    const double widths[] = {16, 17, 24, 27, 39, 26, 26};
    const char* names[] = {"NoteDate", "NoteNo", "Nums", "CName", "Memo", "DMoney", "CMoney"};
    double x = 0;
    // Each column's field and its vertical rule start at the running x, so the left edges come out
    // at 0, 16, 33, 57, 84, 123 and 149; x ends at 175.
    for (int i = 0; i < 7; ++i) {
        // Columns 5 and 6, DMoney and CMoney, are right-aligned; the rest are left-aligned.
        Item f = field(QString::fromLatin1(names[i]), x, 1, widths[i], i >= 5 ? kRight : kLeft);
        if (i == 4) {
            f.sizeRule = SizeRule::ByteWidth;
            f.maxSize = 12;
        }
        l.detail.items << f << line(x, 0, x, 9.26);
        x += widths[i];
    }
    l.detail.items << line(0, 9.26, 190, 9.26);
    // Both sums run over the whole report and are reached by name from the summary band below.
    l.sums << SumDef{QStringLiteral("debit"), QStringLiteral("DMoney"), {}, SumScope::Report, 0}
           << SumDef{QStringLiteral("credit"), QStringLiteral("CMoney"), {}, SumScope::Report, 0};
    l.summary.height = 10;
    // The offsets 123 and 149 are the left edges of the DMoney and CMoney columns computed above,
    // so each total sits under its column.
    l.summary.items << sumOf(QStringLiteral("debit"), 123, 1, 26)
                    << sumOf(QStringLiteral("credit"), 149, 1, 26);
    return l;
}

GeneratedDataSource rows(qsizetype count) {
    const QStringList names{QStringLiteral("NoteDate"), QStringLiteral("NoteNo"),
                            QStringLiteral("Nums"),     QStringLiteral("CName"),
                            QStringLiteral("Memo"),     QStringLiteral("DMoney"),
                            QStringLiteral("CMoney")};
    const QString memos[] = {QStringLiteral("現收"), QStringLiteral("購買文具用品一批"),
                             QStringLiteral("支付三月份水電費及電話費")};
    // The lambda captures the memo array by value, so it stays valid after rows() returns. Odd
    // rows carry a debit and even rows a credit; for example, i = 3 gives date 2011/03/04, number
    // 103050003, memo memos[0], DMoney 3.5 and CMoney 0.
    return GeneratedDataSource(names, count, [memos](qsizetype i, QVariantList& row) {
        row[0] = QStringLiteral("2011/03/%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        row[1] = QStringLiteral("10305%1").arg(i % 10000, 4, 10, QLatin1Char('0'));
        row[2] = QStringLiteral("1101 000");
        row[3] = QStringLiteral("現金");
        row[4] = memos[i % 3];
        row[5] = i % 2 ? static_cast<double>(i % 1000) + 0.5 : 0.0;
        row[6] = i % 2 ? 0.0 : static_cast<double>(i % 700);
    });
}

class CountingSink : public PageSink {
public:
    // Only counts items and drops the page, so the streaming run keeps nothing between pages.
    void addPage(Page&& page) override { items += page.items.size(); }
    std::size_t items = 0;
};

// CPU time of this thread: the machine may be shared, and the target is per core.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Measures only this thread's CPU time around f.
template <typename F> double seconds(F&& f) {
    const double start = cpuSeconds();
    f();
    return cpuSeconds() - start;
}

} // namespace

int main(int argc, char** argv) {
    // Selects the offscreen platform so the bench runs without a display, but keeps any platform
    // the caller already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Without an argument the bench lays out 100,000 rows.
    const qsizetype count = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100'000;
    const Layout layout = journalLayout();
    GeneratedDataSource data = rows(count);
    // Taken after the layout and data source exist, so later differences leave them out.
    const long rssStart = maxRssKb();

    int pages = 0;
    // Runs the page-counting pass on its own.
    const double counting = seconds([&] { pages = *countPages(layout, data); });
    std::printf("count pages:     %lld rows, %d pages, %.3f s CPU, %.0f rows/s\n",
                static_cast<long long>(count), pages, counting, count / counting);

    CountingSink sink;
    const double streamed = seconds([&] { pages = *render(layout, data, sink); });
    std::printf("stream (2 pass): %lld rows, %d pages, %zu items, %.3f s CPU, %.0f rows/s, max RSS "
                "+%ld kB\n",
                static_cast<long long>(count), pages, sink.items, streamed, count / streamed,
                maxRssKb() - rssStart);

    std::size_t kept = 0;
    // The Document is destroyed when the lambda ends, so freeing its pages is inside the measured
    // time, while its peak memory still shows in the RSS printed afterwards.
    const double whole = seconds([&] {
        core::Result<Document> doc = render(layout, data);
        kept = doc->pages.size();
    });
    std::printf("document (kept): %lld rows, %zu pages, %.3f s CPU, %.0f rows/s, max RSS +%ld kB\n",
                static_cast<long long>(count), kept, whole, count / whole, maxRssKb() - rssStart);
    return 0;
}

// engine.cpp: the banded layout engine: walks the rows, prints bands into instances and
// places the instances on pages.
// Invariants:
//   (1) Band instances are placed in the order they were printed; a band never splits.
//   (2) A band that does not fit the room left above the page footer goes to a new page,
//       unless the page holds nothing below its header yet (an oversized band is placed
//       rather than looping).
//   (3) Group state (open, closed on this page) changes when a group's header or footer
//       instance is placed, never when it is printed; so it describes pages, even while a
//       keep-together group waits in the buffer. Header and footer leave a zero-height
//       marker instance when their band is hidden or empty.
//   (4) The counting pass prints no items and keeps no page; page breaks depend only on band
//       heights and band visibility, so both passes break pages alike.
//   (5) A keep-together group is buffered from its header to its footer; the buffer never
//       holds more than one page of bands: past that the group cannot fit any page and is
//       placed as it comes.
//   (6) When a group that starts on a new page ends, its page closes before the next group's
//       sums restart and before the next row is current: the page footer reads the last row
//       and the sums of the group that ended on it (a voucher's creator and totals).
// States of a run: NoPage -openPage()-> PageOpen -closePage()-> NoPage; the last closePage()
// comes from finish().
// Layout model: layout.h. Text sizing: textfit.h. Painting: pagepainter.h.

#include "report/engine.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "report/textfit.h"

namespace report {

using core::ErrorCode;
using core::Money;

// Converts a cell to Money by its runtime type. Floating values go through fromStored and integral
// ones through fromWhole. Strings are trimmed and parsed with fromText, and a string that does not
// parse counts as zero. Any other type, an invalid QVariant included, also gives a zero Money.
// Example: QString(" 12 ") is parsed as "12".
Money moneyOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Money::fromStored(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Money::fromWhole(value.toLongLong());
    case QMetaType::QString:
        return Money::fromText(value.toString().trimmed()).value_or(Money());
    default:
        return {};
    }
}

namespace detail {
namespace {

// Tolerance in millimetres for height comparisons, so a band that fits exactly up to
// floating-point rounding is not pushed to a new page.
constexpr double kEpsilon = 1e-6;

// Tells submit() and place() how to treat an instance: group headers and footers change group
// state, and Detail instances carry page-sum amounts.
enum class Role { PageHeader, Title, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

// A text item whose text is still a QString::arg template for a page variable; placeAt() fills it
// once the page number is known.
struct Deferred {
    std::size_t index; // into Instance::items
    Variable variable;
};

// One printing of a band, positioned relative to the band's top-left corner.
struct Instance {
    // Only GroupHeader and GroupFooter change group state when placed.
    Role role = Role::Detail;
    // Group index for group headers and footers; -1 for every other role.
    int level = -1;
    // The band's design height; items never stretch an instance.
    double height = 0;
    std::vector<PageItem> items;
    std::vector<Deferred> deferred;
    std::vector<Money> pageAmounts; // Detail: the row's amount for each page sum
};

// True when the band shows a variable that needs the total page count, which only a finished
// counting pass can supply.
bool showsPageCount(const Band& band) {
    return std::any_of(band.items.begin(), band.items.end(), [](const Item& i) {
        return i.kind == ItemKind::Variable &&
               (i.variable == Variable::PageCount || i.variable == Variable::PageNofM);
    });
}

// Checks every band, group bands included; render() runs a counting pass first when this is true.
bool showsPageCount(const Layout& l) {
    if (showsPageCount(l.pageHeader) || showsPageCount(l.pageFooter) || showsPageCount(l.title) ||
        showsPageCount(l.detail) || showsPageCount(l.summary))
        return true;
    return std::any_of(l.groups.begin(), l.groups.end(), [](const Group& g) {
        return showsPageCount(g.header) || showsPageCount(g.footer);
    });
}

} // namespace

// One rendering of a layout over a data source. beginPass() resets every per-pass member, so the
// same Run can make a counting pass and then a printing pass.
class Run {
public:
    // m_context is built from this, so every callback's query reads this Run's current row, sums
    // and page.
    Run(const Layout& layout, DataSource& data, const RenderOptions& options)
        : m_layout(layout), m_data(data), m_options(options), m_context(this) {
        // An invalid date means the day of the run.
        if (!m_options.printDate.isValid())
            m_options.printDate = QDate::currentDate();
        if (!m_options.dateText)
            m_options.dateText = [](const QDate& d) {
                // Default format; for example, 5 March 2024 prints as 2024/03/05.
                return d.toString(QStringLiteral("yyyy/MM/dd"));
            };
    }

    // Must succeed before pass() or beginPass(), because it fills the field, sum and break-column
    // tables they index.
    core::Status prepare();
    // One pass; pages go to `sink` unless counting. Returns the page count.
    int pass(PageSink* sink, int knownPageCount);
    // The same pass in steps: beginPass(), step() per row until it returns false (no row
    // left), finishPass() for the closing footers, the summary and the last page.
    void beginPass(PageSink* sink, int knownPageCount);
    // Reads one row and submits its footers, headers and detail; returns false once the source has
    // no row left.
    bool step();
    void finishPass();

    // --- What PrintContext reads ---
    QVariant value(QStringView field, bool previous) const;
    // Gives zero for an unknown sum name.
    Money sum(QStringView name) const;
    int rowNumber() const { return m_rowNumber; }
    int pageNumber() const { return m_pageNumber; }
    int pageCount() const { return m_pageCount; }
    // A pass counts exactly when it has no sink.
    bool counting() const { return m_sink == nullptr; }
    bool firstOnPage() const { return m_firstOnPage; }
    bool groupOpen(int level) const { return flag(m_groupOpen, level); }
    bool groupClosedOnPage(int level) const { return flag(m_groupClosedOnPage, level); }
    QDate printDate() const { return m_options.printDate; }

private:
    // An out-of-range level, -1 included, reads as false.
    static bool flag(const std::vector<bool>& v, int i) {
        return i >= 0 && i < static_cast<int>(v.size()) && v[static_cast<std::size_t>(i)];
    }
    // Gives -1 for a name that the source does not list.
    int indexOf(const QString& field) const { return m_fieldIndex.value(field, -1); }

    // --- Walking the rows ---
    QStringList breakKeys();
    // A group from `level` inwards starts every instance on a new page.
    bool startsNewPage(int level) const;
    // Adds this row to the report and group sums at once; page-scope amounts are only collected
    // into detail.pageAmounts.
    void accumulate(Instance& detail);

    // --- Printing bands ---
    std::optional<Instance> print(const Band& band, Role role, int level);
    // Builds the PageItems of a visible band, relative to the band's top-left corner.
    void printItems(const Band& band, BandState& state, Instance& out);
    QString itemText(const Item& item) const;

    // --- Placing instances ---
    void submit(std::optional<Instance> instance, Role role, int level);
    // mayMove allows the whole buffered group to go to a fresh page first.
    void flushBuffer(bool mayMove);
    void place(Instance& instance);
    void placeAt(Instance& instance, double y);
    void openPage();
    void closePage();
    // Millimetres left between the cursor and the top of the page footer.
    double remaining() const { return m_bottomLimit - m_cursor; }
    // The height a page offers below its header, for deciding whether a kept-together group can
    // fit at all.
    double freshPageRoom() const;

    const Layout& m_layout;
    DataSource& m_data;
    RenderOptions m_options;
    PrintContext m_context;
    TextMeasurer m_measurer;
    // Column by field name, built from fieldNames().
    QHash<QString, int> m_fieldIndex;
    std::vector<int> m_sumField;    // per SumDef: column, or -1
    QHash<QString, int> m_sumIndex; // SumDef name -> index
    // Their order matches Instance::pageAmounts index by index.
    std::vector<int> m_pageSums;    // indexes of Page-scope sums
    std::vector<int> m_breakField;  // per group: column, or -1

    PageSink* m_sink = nullptr;
    int m_pageCount = 0;

    // Rows.
    QVariantList m_row, m_previous;
    // Break keys of the previous row, compared level by level against the current row's keys.
    QStringList m_previousKeys;
    // The row that Field items and value() read; step() points it at the previous row while
    // footers print.
    const QVariantList* m_contextRow = nullptr;
    const QVariantList* m_contextPrevious = nullptr;
    int m_rowNumber = 0;
    std::vector<Money> m_sums;
    // Reused for every band, since print() never nests.
    BandState m_state;

    // Pages.
    bool m_pageOpen = false;
    // Pages opened in this pass; pass() returns it as the page count.
    int m_pageNumber = 0;
    double m_cursor = 0;
    double m_bottomLimit = 0;
    int m_contentOnPage = 0; // instances below the page header and title
    bool m_firstOnPage = false;
    Page m_page;
    std::size_t m_lastPageSize = 0; // room reserved for the next page's items
    std::vector<bool> m_groupOpen, m_groupClosedOnPage;
    // The last placed header of each reprintHeader group; openPage() repeats it while the group is
    // open.
    std::vector<std::optional<Instance>> m_lastHeader;

    // Keep-together buffer.
    int m_bufferLevel = -1;   // the keep-together group being buffered
    int m_overflowLevel = -1; // a keep-together group too tall for a page, placed as it comes
    std::vector<Instance> m_buffer;
    // Sum of the buffered heights; print() subtracts it from the room left.
    double m_bufferHeight = 0;
};

// Validates everything before any row is read and returns the first error it finds: the source's
// status, then sums, break fields, band items and the page size.
core::Status Run::prepare() {
    if (core::Status readable = m_data.status(); !readable)
        return readable;
    // QHash::insert replaces an existing key, so for a repeated name the last column wins.
    const QStringList names = m_data.fieldNames();
    for (int i = 0; i < names.size(); ++i)
        m_fieldIndex.insert(names[i], i);
    auto missingField = [&](const QString& f) {
        return core::makeError(ErrorCode::Invalid, QStringLiteral("報表欄位不存在: %1").arg(f));
    };
    for (int s = 0; s < m_layout.sums.size(); ++s) {
        const SumDef& def = m_layout.sums[s];
        m_sumIndex.insert(def.name, s);
        if (def.scope == SumScope::Page)
            m_pageSums.push_back(s);
        // A group-scope sum must name an existing group level.
        if (def.scope == SumScope::Group && (def.group < 0 || def.group >= m_layout.groups.size()))
            return core::makeError(ErrorCode::Invalid,
                                   QStringLiteral("報表小計的群組不存在: %1").arg(def.name));
        // A sum with its own value callback needs no column, and -1 marks that.
        const int column = def.value ? -1 : indexOf(def.field);
        if (!def.value && column < 0)
            return missingField(def.field);
        m_sumField.push_back(column);
    }
    for (const Group& g : m_layout.groups) {
        // Likewise, a group with a breakValue callback needs no break column.
        const int column = g.breakValue ? -1 : indexOf(g.breakField);
        if (!g.breakValue && column < 0)
            return missingField(g.breakField);
        m_breakField.push_back(column);
    }
    // Every band is checked, the header and footer of each group included.
    std::vector<const Band*> bands{&m_layout.pageHeader, &m_layout.title, &m_layout.detail,
                                   &m_layout.summary, &m_layout.pageFooter};
    for (const Group& g : m_layout.groups)
        bands.insert(bands.end(), {&g.header, &g.footer});
    for (const Band* b : bands)
        for (const Item& i : b->items) {
            if (i.kind == ItemKind::Field && indexOf(i.field) < 0)
                return missingField(i.field);
            if (i.kind == ItemKind::Sum && !m_sumIndex.contains(i.field))
                return core::makeError(ErrorCode::Invalid,
                                       QStringLiteral("報表小計不存在: %1").arg(i.field));
        }
    const PageSetup& p = m_layout.page;
    // Example: 250 mm of printable height and a 20 mm footer leave 230 mm; zero or less is
    // rejected.
    if (p.printableHeightMm() - m_layout.pageFooter.height <= 0 || p.printableWidthMm() <= 0)
        return core::makeError(ErrorCode::Invalid, QStringLiteral("紙張邊界之間沒有列印空間"));
    return {};
}

// --- Walking the rows ---

int Run::pass(PageSink* sink, int knownPageCount) {
    // The same steps PageCursor drives one row at a time.
    beginPass(sink, knownPageCount);
    while (step()) {
    }
    finishPass();
    // Counts the last page as well, because finishPass() always closes one.
    return m_pageNumber;
}

// Resets all per-pass state and rewinds the source, so a second pass starts exactly like the
// first.
void Run::beginPass(PageSink* sink, int knownPageCount) {
    m_sink = sink;
    // The count from a counting pass, or 0 when none ran; PageCount variables print this value.
    m_pageCount = knownPageCount;
    const auto levels = static_cast<std::size_t>(m_layout.groups.size());
    m_sums.assign(static_cast<std::size_t>(m_layout.sums.size()), Money());
    m_groupOpen.assign(levels, false);
    m_groupClosedOnPage.assign(levels, false);
    m_lastHeader.assign(levels, std::nullopt);
    m_pageOpen = false;
    m_pageNumber = 0;
    m_rowNumber = 0;
    m_bufferLevel = -1;
    m_overflowLevel = -1;
    m_buffer.clear();
    m_bufferHeight = 0;
    m_row.clear();
    m_previous.clear();
    m_previousKeys.clear();
    // Field items and value() read the current row unless step() redirects them.
    m_contextRow = &m_row;
    m_contextPrevious = &m_previous;
    m_data.rewind();
}

// For each row, finds the outermost group level whose key changed. It submits footers innermost
// first for the levels that closed, then headers outermost first for the levels that open, then
// the detail.
bool Run::step() {
    if (!m_data.next())
        return false;
    const int levels = static_cast<int>(m_layout.groups.size());
    // The previous row serves footers and previousValue().
    m_previous = m_row;
    m_row = m_data.row();
    ++m_rowNumber;
    const QStringList keys = breakKeys();
    // levels means no group breaks on this row.
    int breakLevel = levels;
    // The first row opens every group and prints no footers. Example: keys ["A","X"] followed by
    // ["A","Y"] give breakLevel 1, so only the footer and header of level 1 print.
    if (m_rowNumber == 1)
        breakLevel = 0;
    else
        for (int l = 0; l < levels; ++l)
            if (keys[l] != m_previousKeys[l]) {
                breakLevel = l;
                break;
            }
    if (m_rowNumber > 1 && breakLevel < levels) {
        m_contextRow = &m_previous; // footers show the group's last row
        // Innermost first, so an inner group's footer comes before the footer of the group around
        // it.
        for (int l = levels - 1; l >= breakLevel; --l)
            submit(print(m_layout.groups[l].footer, Role::GroupFooter, l), Role::GroupFooter, l);
        // Invariant 6: the page ends here, while its footer still sees the group that ended.
        if (startsNewPage(breakLevel) && m_bufferLevel < 0 && m_pageOpen && m_contentOnPage > 0)
            closePage();
        // Headers and the detail read the new row again.
        m_contextRow = &m_row;
    }
    // Before its header prints, the sums of this group and of every inner group restart, so the
    // header sees zero.
    for (int l = breakLevel; l < levels; ++l) {
        for (int s = 0; s < m_layout.sums.size(); ++s)
            if (m_layout.sums[s].scope == SumScope::Group && m_layout.sums[s].group >= l)
                m_sums[static_cast<std::size_t>(s)] = Money();
        submit(print(m_layout.groups[l].header, Role::GroupHeader, l), Role::GroupHeader, l);
    }
    // A scratch instance for the page-sum amounts. Report and group sums already include this row
    // when the detail band prints.
    Instance amounts;
    accumulate(amounts);
    std::optional<Instance> detail = print(m_layout.detail, Role::Detail, -1);
    // Page amounts travel with the detail and are added in place(), so they count on the page
    // where the row lands.
    if (detail)
        detail->pageAmounts = std::move(amounts.pageAmounts);
    else if (!amounts.pageAmounts.empty())
        detail = std::move(amounts); // a hidden row still counts
    // A detail of nullopt is dropped by submit().
    submit(std::move(detail), Role::Detail, -1);
    // Saved after the detail so the next row compares against this row's keys.
    m_previousKeys = keys;
    return true;
}

// Closes the open groups innermost first, but only if a row was read, then submits the summary. It
// ensures a page exists before closing it, so even an empty source yields one page with header,
// title and footer.
void Run::finishPass() {
    for (int l = static_cast<int>(m_layout.groups.size()) - 1; l >= 0 && m_rowNumber > 0; --l)
        submit(print(m_layout.groups[l].footer, Role::GroupFooter, l), Role::GroupFooter, l);
    submit(print(m_layout.summary, Role::Summary, -1), Role::Summary, -1);
    if (!m_pageOpen)
        openPage();
    closePage();
}

// True when this level or any level inside it has newPage set.
bool Run::startsNewPage(int level) const {
    for (int l = level; l < m_layout.groups.size(); ++l)
        if (m_layout.groups[l].newPage)
            return true;
    return false;
}

// One key per level: the breakValue callback's result, or the break column as text. Keys compare
// as strings, so 1 and "1" are the same key.
QStringList Run::breakKeys() {
    QStringList keys;
    for (int l = 0; l < m_layout.groups.size(); ++l) {
        const Group& g = m_layout.groups[l];
        keys << (g.breakValue ? g.breakValue(m_context)
                              : m_row.value(m_breakField[static_cast<std::size_t>(l)]).toString());
    }
    return keys;
}

// The amount comes from the sum's value callback when it has one, otherwise from its column
// through moneyOf().
void Run::accumulate(Instance& detail) {
    for (int s = 0; s < m_layout.sums.size(); ++s) {
        const SumDef& def = m_layout.sums[s];
        const int column = m_sumField[static_cast<std::size_t>(s)];
        const Money amount = def.value ? def.value(m_context) : moneyOf(m_row.value(column));
        if (def.scope == SumScope::Page)
            detail.pageAmounts.push_back(amount);
        else
            m_sums[static_cast<std::size_t>(s)] += amount;
    }
}

// --- Printing bands ---

std::optional<Instance> Run::print(const Band& band, Role role, int level) {
    // Nothing is printed for an empty or hidden band; submit() turns nothing into a marker for
    // group bands.
    if (band.isEmpty() || !band.visible)
        return std::nullopt;
    // Buffered instances will be placed ahead of this band, so their height is already spoken for.
    const double room = m_bottomLimit - m_cursor - m_bufferHeight;
    // True when no page is open, the page has no content yet, or the band will not fit and so goes
    // to the next page. Example: 10 mm of room and a 12 mm band give true.
    m_firstOnPage = !m_pageOpen || m_contentOnPage == 0 || band.height > room + kEpsilon;
    // One state reused for every band: print() never runs inside another print().
    BandState& state = m_state;
    state.visible = true;
    state.design = &band.items;
    state.items.clear();
    // Item states are built only when a band hook may read them or when items will be printed; a
    // counting pass without a hook skips them.
    const bool needStates = band.beforePrint || !counting();
    if (needStates)
        for (const Item& item : band.items)
            state.items.push_back(
                {item.kind == ItemKind::Variable || counting() ? item.text : itemText(item),
                 item.visible, item.font, item.align});
    // The band hook also runs while counting, so the visibility it decides is the same in both
    // passes (invariant 4).
    if (band.beforePrint)
        band.beforePrint(state, m_context);
    if (!state.visible)
        return std::nullopt;
    Instance out;
    out.role = role;
    out.level = level;
    // Page breaks use this design height only.
    out.height = band.height;
    // A counting pass keeps heights and no items.
    if (!counting())
        printItems(band, state, out);
    return out;
}

// Variables keep their template text for placeAt(). Field reads m_contextRow, so a footer shows
// its group's last row, and Sum reads the running total. Lines and boxes have no text.
QString Run::itemText(const Item& item) const {
    switch (item.kind) {
    case ItemKind::Label:
        return item.text;
    case ItemKind::Field: {
        const QVariant v = m_contextRow->value(indexOf(item.field));
        return item.format ? item.format(v) : v.toString();
    }
    case ItemKind::Sum: {
        const Money m = sum(item.field);
        return item.moneyFormat ? item.moneyFormat(m) : m.toPlainText();
    }
    default:
        return {};
    }
}

// Turns each visible item state into PageItems positioned in band coordinates.
void Run::printItems(const Band& band, BandState& state, Instance& out) {
    out.items.reserve(static_cast<std::size_t>(band.items.size()));
    for (qsizetype i = 0; i < band.items.size(); ++i) {
        const Item& item = band.items[i];
        ItemState& s = state.items[i];
        // Item hooks run only in the printing pass, so they cannot change page breaks.
        if (item.beforePrint)
            item.beforePrint(s, m_context);
        if (!s.visible)
            continue;
        switch (item.kind) {
        case ItemKind::Line:
            // Drawn from (left, top) to (left+width, top+height); a zero height gives a horizontal
            // line.
            out.items.push_back(PageItem::lineItem(item.left, item.top, item.left + item.width,
                                                   item.top + item.height, item.penMm));
            continue;
        case ItemKind::Box:
            out.items.push_back(PageItem::boxItem(
                QRectF(item.left, item.top, item.width, item.height), item.penMm, item.fillGray));
            continue;
        default:
            break;
        }
        // May yield several PageItems, one per wrapped line. A height of 0 extends the box to the
        // band's bottom; for example, a 20 mm band and top 5 give 15 mm.
        if (item.sizeRule == SizeRule::FitInBox) {
            const double h = item.height > 0 ? item.height : band.height - item.top;
            for (PageItem& p : fitTextInBox(m_measurer, QRectF(item.left, item.top, item.width, h),
                                            s.text, item.minSize, item.maxSize))
                out.items.push_back(std::move(p));
            continue;
        }
        // The size is chosen from the item's width and text, between minSize and maxSize, with
        // emptySize when the text is empty.
        if (item.sizeRule == SizeRule::ByteWidth)
            s.font.pointSize =
                autoFontSize(item.width, s.text, item.minSize, item.maxSize, item.emptySize);
        // The index is taken before the push, so it points at the item pushed just below.
        if (item.kind == ItemKind::Variable)
            out.deferred.push_back({out.items.size(), item.variable});
        // A zero width or height means the text is measured with the item's font.
        const double w = item.width > 0 ? item.width : m_measurer.widthMm(s.font, s.text);
        const double h = item.height > 0 ? item.height : m_measurer.lineHeightMm(s.font);
        out.items.push_back(
            PageItem::textItem(QRectF(item.left, item.top, w, h), s.text, s.font, s.align));
    }
}

// --- Placing instances ---

double Run::freshPageRoom() const {
    // Ignores the title and reprinted headers. Example: a 297 mm page with a 15 mm bottom margin,
    // a 10 mm footer, a 15 mm top margin and a 12 mm header gives 245 mm.
    const PageSetup& p = m_layout.page;
    return p.pageHeightMm() - p.bottomMm - m_layout.pageFooter.height - p.topMm -
           m_layout.pageHeader.height;
}

// Routes an instance either into the keep-together buffer or straight to place().
void Run::submit(std::optional<Instance> instance, Role role, int level) {
    if (!instance) { // a marker keeps the group state exact (invariant 3)
        if (role != Role::GroupHeader && role != Role::GroupFooter)
            return;
        // A marker has zero height and no items, so place() changes group state but does not count
        // it as content.
        instance.emplace();
        instance->role = role;
        instance->level = level;
    }
    // Buffering starts only at the header of a keepTogether group while nothing is buffered or
    // overflowing; inner keepTogether groups are buffered along with it.
    if (role == Role::GroupHeader && m_bufferLevel < 0 && m_overflowLevel < 0 &&
        m_layout.groups[level].keepTogether)
        m_bufferLevel = level;
    if (m_bufferLevel >= 0) {
        m_bufferHeight += instance->height;
        m_buffer.push_back(std::move(*instance));
        // The buffered group's own footer ends the buffer, and the group may then move whole to a
        // new page.
        if (role == Role::GroupFooter && level == m_bufferLevel) {
            m_bufferLevel = -1;
            flushBuffer(true);
        } else if (m_bufferHeight > freshPageRoom() + kEpsilon) {
            m_overflowLevel = m_bufferLevel; // invariant 5: placed as it comes from here on
            m_bufferLevel = -1;
            // No move, because the group cannot fit any page anyway.
            flushBuffer(false);
        }
        return;
    }
    place(*instance);
    // The overflow ends at that group's footer, so the next group of the level may be buffered
    // again.
    if (role == Role::GroupFooter && level == m_overflowLevel)
        m_overflowLevel = -1;
}

// Places the buffered group in order, first closing the page when mayMove is set, the group does
// not fit and the page already has content.
void Run::flushBuffer(bool mayMove) {
    if (!m_pageOpen)
        openPage();
    if (mayMove && m_bufferHeight > remaining() + kEpsilon && m_contentOnPage > 0) {
        closePage();
        openPage();
    }
    // The buffer height is cleared before placing, because openPage() calls print(), which
    // subtracts m_bufferHeight from the room.
    std::vector<Instance> buffer = std::move(m_buffer);
    m_buffer.clear();
    m_bufferHeight = 0;
    for (Instance& i : buffer)
        place(i);
}

// Opens a new page when a newPage group header meets a page with content, or when the instance
// does not fit and the page already has content. It then updates group state (invariant 3), adds
// page amounts and advances the cursor.
void Run::place(Instance& instance) {
    if (!m_pageOpen)
        openPage();
    const bool startsGroupPage = instance.role == Role::GroupHeader &&
                                 m_layout.groups[instance.level].newPage && m_contentOnPage > 0;
    // On an empty page an oversized instance is placed anyway, so there is no endless page loop.
    if (startsGroupPage || (instance.height > remaining() + kEpsilon && m_contentOnPage > 0)) {
        closePage();
        openPage();
    }
    const auto level = static_cast<std::size_t>(instance.level);
    if (instance.role == Role::GroupHeader) {
        m_groupOpen[level] = true;
        // A copy is stored because placeAt() moves the items out of the instance.
        if (m_layout.groups[instance.level].reprintHeader)
            m_lastHeader[level] = instance;
    } else if (instance.role == Role::GroupFooter) {
        m_groupOpen[level] = false;
        m_groupClosedOnPage[level] = true;
    }
    // pageAmounts[i] belongs to sum m_pageSums[i]; markers carry none.
    for (std::size_t i = 0; i < instance.pageAmounts.size(); ++i)
        m_sums[static_cast<std::size_t>(m_pageSums[i])] += instance.pageAmounts[i];
    // A marker does not count as content, so a page holding only markers still counts as empty.
    if (instance.height > 0 || !instance.items.empty())
        ++m_contentOnPage;
    placeAt(instance, m_cursor);
    m_cursor += instance.height;
}

// Fills deferred variables for the current page, then moves the items from band coordinates to
// page coordinates by the left margin and y.
void Run::placeAt(Instance& instance, double y) {
    const double x = m_layout.page.leftMm;
    for (const Deferred& d : instance.deferred) {
        QString& text = instance.items[d.index].text;
        const QString number = QString::number(m_pageNumber);
        switch (d.variable) {
        case Variable::PrintDate:
            // Each text is a QString::arg template whose placeholders receive the value.
            text = text.arg(m_options.dateText(m_options.printDate));
            break;
        case Variable::PageNumber:
            text = text.arg(number);
            break;
        case Variable::PageCount:
            // The count from the counting pass, or 0 when none ran.
            text = text.arg(m_pageCount);
            break;
        case Variable::PageNofM:
            // Takes two placeholders; for example, "%1/%2" on page 3 of 7 becomes "3/7".
            text = text.arg(number, QString::number(m_pageCount));
            break;
        }
    }
    // A counting pass keeps no page, so the page stays empty.
    if (counting())
        return;
    for (PageItem& item : instance.items) {
        item.rect.translate(x, y);
        m_page.items.push_back(std::move(item));
    }
}

// Numbers the new page and resets the cursor, bottom limit, content count, closed-on-page flags
// and page sums. It then places the page header, the title on page 1 only, and the stored headers
// of open groups. Headings bypass place(), so they never break a page, count as content or change
// group state.
void Run::openPage() {
    const PageSetup& p = m_layout.page;
    m_pageOpen = true;
    ++m_pageNumber;
    const std::size_t lastPageSize = m_page.items.size();
    m_page = Page();
    // Reserves the larger of the page being dropped and the last closed page.
    m_page.items.reserve(std::max(lastPageSize, m_lastPageSize));
    m_cursor = p.topMm;
    // The page footer has its own fixed strip below this limit.
    m_bottomLimit = p.pageHeightMm() - p.bottomMm - m_layout.pageFooter.height;
    m_contentOnPage = 0;
    std::fill(m_groupClosedOnPage.begin(), m_groupClosedOnPage.end(), false);
    for (int s : m_pageSums)
        m_sums[static_cast<std::size_t>(s)] = Money();
    auto placeHeading = [this](std::optional<Instance> i) {
        if (!i)
            return;
        placeAt(*i, m_cursor);
        m_cursor += i->height;
    };
    placeHeading(print(m_layout.pageHeader, Role::PageHeader, -1));
    if (m_pageNumber == 1)
        placeHeading(print(m_layout.title, Role::Title, -1));
    // Outer groups first, in the same order their headers first printed.
    for (std::size_t l = 0; l < m_lastHeader.size(); ++l)
        if (m_groupOpen[l] && m_lastHeader[l])
            placeHeading(m_lastHeader[l]);
}

void Run::closePage() {
    const PageSetup& p = m_layout.page;
    // The footer sits at a fixed place at the bottom, whatever the cursor, and is printed while
    // the row and sums still describe this page.
    if (std::optional<Instance> footer = print(m_layout.pageFooter, Role::PageFooter, -1))
        placeAt(*footer, p.pageHeightMm() - p.bottomMm - m_layout.pageFooter.height);
    m_pageOpen = false;
    m_lastPageSize = m_page.items.size();
    // While counting there is no sink, and the page is dropped.
    if (m_sink)
        m_sink->addPage(std::move(m_page));
    m_page = Page();
}

// --- What PrintContext reads ---

QVariant Run::value(QStringView field, bool previous) const {
    // On the first row the previous row is an empty list, so every previous value is an invalid
    // QVariant.
    const QVariantList* row = previous ? m_contextPrevious : m_contextRow;
    const int column = m_fieldIndex.value(field.toString(), -1);
    return row && column >= 0 && column < row->size() ? row->at(column) : QVariant();
}

Money Run::sum(QStringView name) const {
    // An unknown name reads as zero.
    const int s = m_sumIndex.value(name.toString(), -1);
    return s < 0 ? Money() : m_sums[static_cast<std::size_t>(s)];
}

} // namespace detail

// --- PrintContext ---

QVariant PrintContext::value(QStringView field) const {
    // Every PrintContext query forwards to the Run that built it, so it reads the state at the
    // moment its callback runs.
    return m_run->value(field, false);
}
Money PrintContext::money(QStringView field) const {
    // Same conversion as the sums use.
    return moneyOf(value(field));
}
QVariant PrintContext::previousValue(QStringView field) const {
    return m_run->value(field, true);
}
int PrintContext::rowNumber() const {
    return m_run->rowNumber();
}
Money PrintContext::sum(QStringView name) const {
    return m_run->sum(name);
}
int PrintContext::pageNumber() const {
    return m_run->pageNumber();
}
int PrintContext::pageCount() const {
    return m_run->pageCount();
}
bool PrintContext::counting() const {
    return m_run->counting();
}
bool PrintContext::firstOnPage() const {
    return m_run->firstOnPage();
}
bool PrintContext::groupOpen(int level) const {
    return m_run->groupOpen(level);
}
bool PrintContext::groupClosedOnPage(int level) const {
    return m_run->groupClosedOnPage(level);
}
QDate PrintContext::printDate() const {
    return m_run->printDate();
}

// --- Entry points ---

namespace {

// Appends each finished page to a Document.
class DocumentSink : public PageSink {
public:
    explicit DocumentSink(Document& doc) : m_doc(doc) {}
    void addPage(Page&& page) override { m_doc.pages.push_back(std::move(page)); }

private:
    Document& m_doc;
};

} // namespace

// Runs prepare(), then a counting pass when the layout asks for two passes or shows a page count,
// then the printing pass. The source's status is checked after each pass, and a failed read
// returns its error even though pages may already have reached the sink.
core::Result<int> render(const Layout& layout, DataSource& data, PageSink& sink,
                         const RenderOptions& options) {
    detail::Run run(layout, data, options);
    if (core::Status ok = run.prepare(); !ok)
        return ok.error();
    int pageCount = 0;
    if (layout.twoPass || detail::showsPageCount(layout)) {
        // Gives the total that PageCount variables print in the next pass.
        pageCount = run.pass(nullptr, 0);
        if (core::Status read = data.status(); !read)
            return read.error();
    }
    // Returns the pages sent to the sink.
    const int pages = run.pass(&sink, pageCount);
    if (core::Status read = data.status(); !read)
        return read.error();
    return pages;
}

core::Result<Document> render(const Layout& layout, DataSource& data,
                              const RenderOptions& options) {
    Document doc;
    doc.title = layout.documentTitle;
    doc.page = layout.page;
    DocumentSink sink(doc);
    // On an error the partly filled document is discarded.
    core::Result<int> pages = render(layout, data, sink, options);
    if (!pages)
        return pages.error();
    return doc;
}

// --- Page by page ---

class PageCursor::Queue : public PageSink {
public:
    // Holds the pages that step() and finishPass() close until next() takes them.
    void addPage(Page&& page) override { pages.push_back(std::move(page)); }
    std::deque<Page> pages;
};

// One Run is kept for the cursor's lifetime, so a restart can reuse the page count it found.
PageCursor::PageCursor(const Layout& layout, DataSource& data, const RenderOptions& options)
    : m_run(std::make_unique<detail::Run>(layout, data, options)),
      m_queue(std::make_unique<Queue>()), m_data(data), m_layout(layout) {}

PageCursor::~PageCursor() = default;

// The first call prepares and counts once and keeps the count in m_counted. Later calls only
// restart the printing pass, and a failed status stays failed.
core::Status PageCursor::start() {
    m_queue->pages.clear();
    m_taken = 0;
    m_finished = false;
    if (!m_started) {
        m_started = true;
        m_status = m_run->prepare();
        if (!m_status)
            return m_status;
        if (m_layout.twoPass || detail::showsPageCount(m_layout)) {
            m_counted = m_run->pass(nullptr, 0);
            m_status = m_data.status();
            if (!m_status)
                return m_status;
        }
    } else if (!m_status) {
        return m_status;
    }
    // Rewinds the source and opens no page yet; the first page appears during next().
    m_run->beginPass(m_queue.get(), m_counted);
    m_status = m_data.status();
    return m_status;
}

// Steps rows until a page is queued or the pass ends; one row may close several pages or none.
// Returns nullopt after an error or once every page has been taken.
std::optional<Page> PageCursor::next() {
    if (!m_started || !m_status)
        return std::nullopt;
    while (m_queue->pages.empty() && !m_finished) {
        if (!m_run->step()) {
            // The status is checked before finishPass(), so a failed read prints no closing
            // footers or summary.
            m_status = m_data.status();
            if (!m_status)
                return std::nullopt;
            m_run->finishPass();
            m_finished = true;
        }
    }
    if (m_queue->pages.empty())
        return std::nullopt;
    Page page = std::move(m_queue->pages.front());
    m_queue->pages.pop_front();
    ++m_taken;
    return page;
}

// One counting pass only; PageCount variables read 0 here, which leaves heights and so the count
// unchanged.
core::Result<int> countPages(const Layout& layout, DataSource& data, const RenderOptions& options) {
    detail::Run run(layout, data, options);
    if (core::Status ok = run.prepare(); !ok)
        return ok.error();
    const int pages = run.pass(nullptr, 0);
    if (core::Status read = data.status(); !read)
        return read.error();
    return pages;
}

} // namespace report

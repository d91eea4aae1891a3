// accountlistlayout.cpp: the layout of the printed account list and its run.
// Invariants:
//   (1) Every column fits the narrowest paper's printable width (A4: 197.3 mm).
//   (2) The heading row and the detail lines share one set of vertical rules.
//   (3) Hooks read only the current row; the measurer they share only caches font metrics.
// Rows: accountlist.cpp. Engine: report/engine.h.

#include "accounts/accountlistlayout.h"

#include <memory>

#include "accounts/accountlist.h"
#include "report/datasource.h"
#include "report/engine.h"
#include "report/textfit.h"

namespace accounts {

namespace {

using report::Item;

// Column edges in millimetres from the left margin.
constexpr double kLevel = 0;
// kSub has no rule in kRules, so `num_1` (58 to 76 mm) and `num_2` (76 to 96 mm) share the one
// ruled column under "會計科目". kEnd at 196 mm stays inside A4's printable 210 - 2 x 6.35 = 197.3 mm.
constexpr double kLedger = 58;
constexpr double kSub = 76;
constexpr double kName = 96;
constexpr double kDept = 156;
constexpr double kDetail = 176;
constexpr double kEnd = 196;
constexpr double kRules[] = {kLevel, kLedger, kName, kDept, kDetail, kEnd};

// The heading row starts 21 mm into the header band, which leaves room for the title lines at 0, 7
// and 15 mm. The band is 21 + 7 = 28 mm tall. kTextTop sets each text 1.2 mm below its row's top
// edge.
constexpr double kHeadingTop = 21;
constexpr double kHeadingHeight = 7;
constexpr double kDetailHeight = 6.6;
constexpr double kTextTop = 1.2;

const report::FontSpec kTitleFont{report::FaceRole::Ming, 14, false};
const report::FontSpec kTextFont{report::FaceRole::Ming, 10, false};

// Draws a vertical line at each of the six edges and a bottom line only. In the detail band each
// row's bottom line serves as the next row's top edge. The heading row gets its top edge from the
// box drawn before it.
void addRules(QList<Item>& items, double top, double height) {
    for (double x : kRules)
        items << report::line(x, top, x, top + height);
    items << report::line(kLevel, top + height, kEnd, top + height);
}

// The longest prefix of `text` that fits `widthMm` in the detail font.
QString cutToWidth(report::TextMeasurer& measurer, const QString& text, double widthMm) {
    // Chops one UTF-16 unit at a time until the 10 pt width fits or nothing is left. If a chop
    // splits a surrogate pair, the orphaned high surrogate is removed as well, so no half
    // character prints. Empty text comes back empty.
    QString cut = text;
    while (!cut.isEmpty() && measurer.widthMm(kTextFont, cut) > widthMm) {
        cut.chop(1);
        if (!cut.isEmpty() && cut.back().isHighSurrogate())
            cut.chop(1);
    }
    return cut;
}

report::Band pageHeader(const AccountListNames& names) {
    report::Band band;
    band.height = kHeadingTop + kHeadingHeight;
    band.items << report::label(names.companyName, kLevel, 0, kEnd, report::kCentre, kTitleFont)
               << report::label(QStringLiteral("科目一覽表"), kLevel, 7, kEnd, report::kCentre,
                                kTitleFont);
    // The print date sits at 15 mm, 70 mm wide. Its text is the 製表日期 caption with a %1
    // placeholder.
    Item printed = report::systemVariable(report::Variable::PrintDate, kLevel, 15, 70);
    printed.text = QStringLiteral("製表日期：%1");
    band.items << printed
               << report::systemVariable(report::Variable::PageNofM, kDetail - 60, 15, 80,
                                         report::kRight);
    band.items << report::box(kLevel, kHeadingTop, kEnd, kHeadingHeight);
    addRules(band.items, kHeadingTop, kHeadingHeight);
    const double top = kHeadingTop + kTextTop;
    // The heading texts sit at 21 + 1.2 = 22.2 mm. "會  計  科  目" spans 58 to 96 mm, over both code
    // fields.
    band.items << report::label(QStringLiteral("  層  級  "), kLevel, top, kLedger, report::kCentre)
               << report::label(QStringLiteral("會  計  科  目"), kLedger, top, kName - kLedger,
                                report::kCentre)
               << report::label(QStringLiteral("科  目  名  稱"), kName, top, kDept - kName,
                                report::kCentre)
               << report::label(QStringLiteral("部門管理"), kDept, top, kDetail - kDept,
                                report::kCentre)
               << report::label(QStringLiteral("設立明細"), kDetail, top, kEnd - kDetail,
                                report::kCentre);
    return band;
}

report::Band detailBand() {
    report::Band band;
    band.height = kDetailHeight;
    addRules(band.items, 0, kDetailHeight);

    // An empty `num_0` also counts as a one-character group. For example, group "1" prints its
    // whole name, while "11" and "111" go through the cut below.
    auto oneCharacterGroup = [](const report::PrintContext& c) {
        return c.text(u"num_0").size() <= 1;
    };
    // A one-character group's name prints at full length, the others cut to their column.
    Item full = report::field(QStringLiteral("CName"), kLevel + 1, kTextTop, 0);
    full.name = QStringLiteral("levelFull");
    full.beforePrint = [oneCharacterGroup](report::ItemState& s, const report::PrintContext& c) {
        s.visible = oneCharacterGroup(c);
    };
    Item cut = report::field(QStringLiteral("CName"), kLevel + 1, kTextTop, kGroupNameColumnMm);
    cut.name = QStringLiteral("levelCut");
    // Both lambdas hold copies of this shared pointer, so one measurer outlives detailBand and
    // serves every row.
    auto measurer = std::make_shared<report::TextMeasurer>();
    // The two items are exclusive: for any row, exactly one of levelFull and levelCut is visible.
    // Only the visible cut item is measured.
    cut.beforePrint = [oneCharacterGroup, measurer](report::ItemState& s,
                                                    const report::PrintContext& c) {
        s.visible = !oneCharacterGroup(c);
        if (s.visible)
            s.text = cutToWidth(*measurer, s.text, kGroupNameColumnMm);
    };
    // The column widths are 18 mm for `num_1`, 20 mm for `num_2` and 60 mm for the account name.
    band.items << full << cut
               << report::field(QStringLiteral("num_1"), kLedger, kTextTop, kSub - kLedger,
                                report::kCentre)
               << report::field(QStringLiteral("num_2"), kSub, kTextTop, kName - kSub,
                                report::kCentre)
               << report::field(QStringLiteral("CName_1"), kName, kTextTop, kDept - kName,
                                report::kCentre);
    // On a group's own row `num_1` is empty, so its computed "否" texts stay hidden.
    auto onAccountRows = [](report::ItemState& s, const report::PrintContext& c) {
        s.visible = !c.text(u"num_1").isEmpty();
    };
    Item dept = report::field(QStringLiteral("depttext"), kDept, kTextTop, kDetail - kDept,
                              report::kCentre);
    dept.beforePrint = onAccountRows;
    Item detail = report::field(QStringLiteral("DetailText"), kDetail, kTextTop, kEnd - kDetail,
                                report::kCentre);
    detail.beforePrint = onAccountRows;
    band.items << dept << detail;
    return band;
}

// Six signature slots of 196 / 6 ≈ 32.67 mm each. Every caption gets 10 mm, and a name follows at
// x + 10 with width kStep - 11 ≈ 21.67 mm, which leaves a 1 mm gap. For example, 會計's name runs
// from about 42.67 to 64.33 mm. Slots with no name print the caption only.
report::Band pageFooter(const AccountListNames& names) {
    report::Band band;
    band.height = 10;
    const struct {
        const char16_t* caption;
        QString name;
    } signatures[] = {
        {u"核准", {}}, {u"會計", names.accountant}, {u"覆核", {}},
        {u"出納", {}}, {u"登帳", names.userName},   {u"製單", names.userName},
    };
    constexpr double kStep = kEnd / 6;
    double x = kLevel;
    for (const auto& s : signatures) {
        band.items << report::label(QString::fromUtf16(s.caption), x, 3, 10);
        if (!s.name.isEmpty())
            band.items << report::label(s.name, x + 10, 3, kStep - 11);
        x += kStep;
    }
    return band;
}

} // namespace

// Any answer other than "A4", "Letter" or "Mid", including an empty one, falls through to the
// 279.4 x 215.9 mm page.
report::PageSetup accountListPage(const QString& paper) {
    report::PageSetup page;
    page.leftMm = page.rightMm = 6.35;
    if (paper == QLatin1String("A4")) {
        page.paperHeightMm = 297;
        page.paperWidthMm = 210;
        page.topMm = 6;
        page.bottomMm = 10;
    } else if (paper == QLatin1String("Letter")) {
        page.paperHeightMm = 279;
        page.paperWidthMm = 216;
        page.topMm = 0;
        page.bottomMm = 5;
    } else if (paper == QLatin1String("Mid")) {
        page.paperHeightMm = 139;
        page.paperWidthMm = 215.9;
        page.topMm = 0;
        page.bottomMm = 5;
    } else {
        page.paperHeightMm = 279.4;
        page.paperWidthMm = 215.9;
        page.topMm = page.bottomMm = 6.35;
    }
    return page;
}

report::Layout accountListLayout(const QString& paper, const AccountListNames& names) {
    report::Layout layout;
    layout.documentTitle = QStringLiteral("科目一覽表");
    layout.page = accountListPage(paper);
    layout.pageHeader = pageHeader(names);
    layout.detail = detailBand();
    layout.pageFooter = pageFooter(names);
    layout.twoPass = true;
    return layout;
}

// Each row becomes a value list in accountListFields() order. The print date and its text reach
// the engine through the options, and a render failure is returned as the result's error.
core::Result<report::Document> renderAccountList(const QList<AccountListRow>& rows,
                                                 const QString& paper,
                                                 const AccountListNames& names, QDate printDate) {
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const AccountListRow& row : rows)
        values << accountListValues(row);
    report::TableDataSource source(accountListFields(), values);
    report::RenderOptions options;
    options.printDate = printDate;
    options.dateText = names.printDateText;
    return report::render(accountListLayout(paper, names), source, options);
}

} // namespace accounts

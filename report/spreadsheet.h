#pragma once
// spreadsheet.h: a one-sheet workbook built cell by cell and range by range, then saved as
// .xlsx (libxlsxwriter). It offers what the books and statements do to their workbooks: name
// the sheet after the title, merge ranges, write texts and numbers, set font size, horizontal
// alignment, number format and borders on ranges, set column widths, the centre page footer
// ("第 &P 頁"), vertical centring, row heights and fitting the columns to the page width, and
// save.
//
//   Spreadsheet s(QStringLiteral("試算表(結帳後)"));
//   s.merge(QStringLiteral("A1:D1"));
//   s.setText(1, 1, company);
//   s.setFontSize(QStringLiteral("A1"), 16);
//   s.setAlignment(QStringLiteral("A1"), HAlign::Centre);
//   s.setColumnWidth(QStringLiteral("C:D"), 12);
//   s.setNumberFormat(QStringLiteral("C:D"), QStringLiteral("#,##0.00"));
//   s.setCenterFooter(QStringLiteral("第 &P 頁"));
//   auto path = documentsPathFor(title);           // <documents>/<title>.xlsx
//   core::Status ok = path ? s.save(*path) : path.error();
//   if (!ok) prompter.warning(spreadsheetFailureMessage(ok.error()));
//
// Invariants:
//   (1) Rows and columns are 1-based, as the spreadsheet numbers them; ranges are written
//       "A1", "A1:D5" or whole columns "B:D".
//   (2) A style set on whole columns applies to every cell of the columns that sets nothing
//       else for the same property; a cell's own setting wins.
//   (3) Nothing touches the disk before save(); save() writes the whole file (to a target the
//       output rule allows, an earlier file kept until the new one is whole) or reports why
//       not (ErrorCode::Io with the library's error text, ErrorCode::Invalid for a sheet name
//       the format refuses).
// Ranges given in code are fixed texts; a malformed one is a programming error (asserted)
// and otherwise ignored.

#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QString>
#include <QStringView>

#include "core/result.h"

namespace report {

enum class HAlign { General, Left, Centre, Right };

enum Edge : unsigned {
    EdgeTop = 1,
    EdgeBottom = 2,
    EdgeLeft = 4,
    EdgeRight = 8,
    EdgeInsideHorizontal = 16,
    EdgeInsideVertical = 32,
    EdgeOutline = EdgeTop | EdgeBottom | EdgeLeft | EdgeRight,
    EdgeAll = EdgeOutline | EdgeInsideHorizontal | EdgeInsideVertical,
};

// 1-based, inclusive. A whole-column range has firstRow == lastRow == 0.
struct CellRange {
    int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;

    bool wholeColumns() const { return firstRow == 0; }
    bool isValid() const { return firstColumn > 0 && lastColumn >= firstColumn; }
    // "A1", "A1:D5", "B:D", "C"; an invalid range when the text is none of these.
    static CellRange parse(QStringView text);
};

struct CellStyle {
    std::optional<double> fontSize;
    std::optional<HAlign> align;
    std::optional<QString> numberFormat;
    unsigned borders = 0; // EdgeTop | EdgeBottom | EdgeLeft | EdgeRight: thin lines

    // This style with `over`'s settings on top.
    CellStyle overlaidBy(const CellStyle& over) const;
    friend bool operator<(const CellStyle& a, const CellStyle& b);
};

class Spreadsheet {
public:
    using Value = std::variant<std::monostate, QString, double>;

    explicit Spreadsheet(QString sheetName) : m_sheetName(std::move(sheetName)) {}
    const QString& sheetName() const { return m_sheetName; }

    void setText(int row, int column, const QString& text);
    void setNumber(int row, int column, double value);
    void merge(QStringView range);
    void setFontSize(QStringView range, double points);
    void setAlignment(QStringView range, HAlign align);
    void setNumberFormat(QStringView range, const QString& format);
    // Thin borders on the range's outline edges and, when asked, between its cells.
    void setBorders(QStringView range, unsigned edges);
    void setColumnWidth(QStringView columns, double width);
    void setCenterFooter(const QString& text) { m_centerFooter = text; }
    void setCenterVertically(bool on) { m_centerVertically = on; }
    // A row's height in points (a merged title in a large font gets no height of its own).
    void setRowHeight(int row, double points) { m_rowHeights[row] = points; }
    // Printed pages as wide as the sheet's columns, however many pages long.
    void setFitToPageWidth(bool on) { m_fitToPageWidth = on; }

    // What has been set (for tests and callers that read back).
    Value value(int row, int column) const;
    // The style the cell shows: its columns' style overlaid by its own (invariant 2).
    CellStyle effectiveStyle(int row, int column) const;
    const std::vector<CellRange>& merges() const { return m_merges; }

    // Writes the workbook whole or not at all (db/outputfile.h).
    core::Status save(const QString& path) const;

private:
    core::Status writeWorkbook(const QString& temporary, const QString& path) const;
    struct Cell {
        Value value;
        CellStyle style;
    };
    struct Column {
        std::optional<double> width;
        CellStyle style;
    };
    template <typename F> void styleRange(QStringView range, F&& change);

    QString m_sheetName;
    std::map<std::pair<int, int>, Cell> m_cells; // (row, column)
    std::map<int, Column> m_columns;
    std::vector<CellRange> m_merges;
    QString m_centerFooter;
    bool m_centerVertically = false;
    std::map<int, double> m_rowHeights;
    bool m_fitToPageWidth = false;
};

// <the user's documents folder>/<title>.xlsx; the folder is created when missing. Characters
// that cannot stand in a file name become "_".
core::Result<QString> documentsPathFor(const QString& title);
// "無法開啟excel 檔!!" followed by the error text on a new line ("\r", as the system writes it).
QString spreadsheetFailureMessage(const core::Error& error);
// "資料已轉到 " + path + " 檔" (the detail ledger writes it without the blank).
QString spreadsheetSavedMessage(const QString& path, bool blankAfterPrefix = true);

} // namespace report

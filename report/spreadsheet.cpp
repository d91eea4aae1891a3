// spreadsheet.cpp: the workbook model and its writing through libxlsxwriter.
// Invariants: those of spreadsheet.h. libxlsxwriter rows and columns are 0-based; the
// conversion happens only in save().

#include "report/spreadsheet.h"

#include <tuple>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <xlsxwriter.h>

#include "core/check.h"
#include "db/outputfile.h"

namespace report {

// --- Ranges and styles ---

namespace {

// "AB12" -> (row 12, column 28); "AB" -> (0, 28). Column 0 when the text is not a reference.
std::pair<int, int> parseCell(QStringView text) {
    // Letters count in base 26 with A as 1, so "AB" gives 1*26+2 = 28; rows are 1-based decimals.
    int column = 0, row = 0;
    qsizetype i = 0;
    for (; i < text.size() && text[i].isLetter() && text[i].unicode() < 128; ++i)
        column = column * 26 + (text[i].toUpper().unicode() - 'A' + 1);
    // Any non-digit or non-ASCII character after the letters makes the whole text invalid, e.g.
    // "A1B" gives (0, 0).
    for (qsizetype j = i; j < text.size(); ++j) {
        if (!text[j].isDigit() || text[j].unicode() >= 128)
            return {0, 0};
        row = row * 10 + text[j].digitValue();
    }
    // No letters, or digits that come to zero such as "A0", are invalid; letters alone give row 0,
    // which marks a whole column.
    if (i == 0 || (i < text.size() && row == 0))
        return {0, 0};
    return {row, column};
}

} // namespace

CellRange CellRange::parse(QStringView text) {
    // Without a colon the one cell is both corners; "B3:A1" is reordered to rows 1 to 3, columns 1
    // to 2.
    const qsizetype colon = text.indexOf(u':');
    const auto [r1, c1] = parseCell(colon < 0 ? text : text.left(colon));
    const auto [r2, c2] = colon < 0 ? std::pair{r1, c1} : parseCell(text.mid(colon + 1));
    // Either side invalid, or one whole-column side paired with a cell such as "A:B2", gives a
    // default CellRange.
    if (c1 == 0 || c2 == 0 || (r1 == 0) != (r2 == 0))
        return {};
    return {std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
}

CellStyle CellStyle::overlaidBy(const CellStyle& over) const {
    // Values set in `over` win and unset ones keep this style's, while borders are the union, so a
    // column's left border survives a cell's top border.
    CellStyle s = *this;
    if (over.fontSize)
        s.fontSize = over.fontSize;
    if (over.align)
        s.align = over.align;
    if (over.numberFormat)
        s.numberFormat = over.numberFormat;
    s.borders |= over.borders;
    return s;
}

// An ordering over all four fields, needed as the key of FormatCache's map so equal styles share
// one format.
bool operator<(const CellStyle& a, const CellStyle& b) {
    return std::tie(a.fontSize, a.align, a.numberFormat, a.borders) <
           std::tie(b.fontSize, b.align, b.numberFormat, b.borders);
}

// --- Building the sheet ---

void Spreadsheet::setText(int row, int column, const QString& text) {
    // Rows and columns are 1-based here; libxlsxwriter's 0-based indices appear only in
    // writeWorkbook.
    LEDGORA_CHECK(row > 0 && column > 0);
    // A later write replaces the cell's value and keeps its style.
    m_cells[{row, column}].value = text;
}

void Spreadsheet::setNumber(int row, int column, double value) {
    LEDGORA_CHECK(row > 0 && column > 0);
    m_cells[{row, column}].value = value;
}

void Spreadsheet::merge(QStringView range) {
    const CellRange r = CellRange::parse(range);
    // Whole-column merges are refused; the check is repeated below, so a bad range is never stored
    // whatever LEDGORA_CHECK does.
    LEDGORA_CHECK(r.isValid() && !r.wholeColumns());
    if (r.isValid() && !r.wholeColumns())
        m_merges.push_back(r);
}

// Calls `change` once per cell, or once per column with row 0 for a whole-column range; the range
// is passed so borders can tell outer edges from inside lines.
template <typename F> void Spreadsheet::styleRange(QStringView range, F&& change) {
    const CellRange r = CellRange::parse(range);
    LEDGORA_CHECK(r.isValid());
    if (!r.isValid())
        return;
    for (int c = r.firstColumn; c <= r.lastColumn; ++c) {
        if (r.wholeColumns()) {
            // A whole-column style lives on the column and lies under every cell of it through
            // effectiveStyle.
            change(m_columns[c].style, 0, c, r);
            continue;
        }
        for (int row = r.firstRow; row <= r.lastRow; ++row)
            change(m_cells[{row, c}].style, row, c, r);
    }
}

void Spreadsheet::setFontSize(QStringView range, double points) {
    styleRange(range, [&](CellStyle& s, int, int, const CellRange&) { s.fontSize = points; });
}

void Spreadsheet::setAlignment(QStringView range, HAlign align) {
    styleRange(range, [&](CellStyle& s, int, int, const CellRange&) { s.align = align; });
}

void Spreadsheet::setNumberFormat(QStringView range, const QString& format) {
    styleRange(range, [&](CellStyle& s, int, int, const CellRange&) { s.numberFormat = format; });
}

void Spreadsheet::setBorders(QStringView range, unsigned edges) {
    // Outer edges come from the Edge bits and inner lines from the Inside bits; e.g. A1:B2 with
    // EdgeTop and EdgeInsideHorizontal gives row 1 a top and a bottom and row 2 only a top.
    styleRange(range, [&](CellStyle& s, int row, int column, const CellRange& r) {
        // A whole-column range has no first or last row, so it gets only left and right edges.
        const bool rows = !r.wholeColumns();
        if (rows && (row == r.firstRow ? edges & EdgeTop : edges & EdgeInsideHorizontal))
            s.borders |= EdgeTop;
        if (rows && (row == r.lastRow ? edges & EdgeBottom : edges & EdgeInsideHorizontal))
            s.borders |= EdgeBottom;
        if (column == r.firstColumn ? edges & EdgeLeft : edges & EdgeInsideVertical)
            s.borders |= EdgeLeft;
        if (column == r.lastColumn ? edges & EdgeRight : edges & EdgeInsideVertical)
            s.borders |= EdgeRight;
    });
}

// Parsed as a range, so "A:C" sets three columns; an invalid text sets none.
void Spreadsheet::setColumnWidth(QStringView columns, double width) {
    const CellRange r = CellRange::parse(columns);
    LEDGORA_CHECK(r.isValid());
    for (int c = r.firstColumn; r.isValid() && c <= r.lastColumn; ++c)
        m_columns[c].width = width;
}

// A cell never set reads as an empty Value.
Spreadsheet::Value Spreadsheet::value(int row, int column) const {
    const auto it = m_cells.find({row, column});
    return it == m_cells.end() ? Value() : it->second.value;
}

// The cell's own style is laid over its column's, so the cell wins field by field.
CellStyle Spreadsheet::effectiveStyle(int row, int column) const {
    const auto col = m_columns.find(column);
    CellStyle s = col == m_columns.end() ? CellStyle() : col->second.style;
    const auto cell = m_cells.find({row, column});
    return cell == m_cells.end() ? s : s.overlaidBy(cell->second.style);
}

// --- Writing the file ---

namespace {

core::Error libraryError(const QString& what, lxw_error e) {
    return core::makeError(core::ErrorCode::Io,
                           what + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(e)));
}

// One lxw_format per distinct style, created through the workbook; a style with nothing set maps
// to nullptr and adds no format.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* wb) : m_workbook(wb) {}
    lxw_format* operator()(const CellStyle& style) {
        if (!style.fontSize && !style.align && !style.numberFormat && style.borders == 0)
            return nullptr;
        auto it = m_formats.find(style);
        if (it != m_formats.end())
            return it->second;
        lxw_format* f = workbook_add_format(m_workbook);
        if (style.fontSize)
            format_set_font_size(f, *style.fontSize);
        // General adds no alignment; any alignment other than Left and Centre becomes right.
        if (style.align && *style.align != HAlign::General)
            format_set_align(f, *style.align == HAlign::Left     ? LXW_ALIGN_LEFT
                                : *style.align == HAlign::Centre ? LXW_ALIGN_CENTER
                                                                 : LXW_ALIGN_RIGHT);
        if (style.numberFormat)
            format_set_num_format(f, style.numberFormat->toUtf8().constData());
        if (style.borders & EdgeTop)
            format_set_top(f, LXW_BORDER_THIN);
        if (style.borders & EdgeBottom)
            format_set_bottom(f, LXW_BORDER_THIN);
        if (style.borders & EdgeLeft)
            format_set_left(f, LXW_BORDER_THIN);
        if (style.borders & EdgeRight)
            format_set_right(f, LXW_BORDER_THIN);
        m_formats.emplace(style, f);
        return f;
    }

private:
    lxw_workbook* m_workbook;
    std::map<CellStyle, lxw_format*> m_formats;
};

} // namespace

// writeWorkbook writes to the temporary file that writeOutputFileByName hands it, and its errors
// still name `path`.
core::Status Spreadsheet::save(const QString& path) const {
    return db::writeOutputFileByName(
        path, [&](const QString& temporary) { return writeWorkbook(temporary, path); });
}

// Writes the workbook to `temporary`; errors name `path`, the file the user asked for.
core::Status Spreadsheet::writeWorkbook(const QString& temporary, const QString& path) const {
    // Encodes the name for the file system rather than as plain UTF-8.
    const QByteArray file = QFile::encodeName(temporary);
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb)
        return core::makeError(core::ErrorCode::Io, QStringLiteral("無法建立檔案: %1").arg(path));
    const QByteArray name = m_sheetName.toUtf8();
    // The sheet name is validated before the worksheet is added; on failure the workbook is closed
    // before returning.
    if (const lxw_error e = workbook_validate_sheet_name(wb, name.constData()); e != LXW_NO_ERROR) {
        workbook_close(wb);
        return core::makeError(core::ErrorCode::Invalid,
                               QStringLiteral("工作表名稱「%1」不正確: %2")
                                   .arg(m_sheetName, QString::fromUtf8(lxw_strerror(e))));
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, name.constData());
    FormatCache format(wb);
    lxw_error failed = LXW_NO_ERROR;
    // Only the first library error is kept; later calls still run, and the workbook is closed
    // either way.
    auto check = [&](lxw_error e) {
        if (failed == LXW_NO_ERROR)
            failed = e;
    };
    // Column 28 becomes index 27; a column that has only a style gets the library's default width.
    for (const auto& [column, c] : m_columns)
        check(worksheet_set_column(ws, static_cast<lxw_col_t>(column - 1),
                                   static_cast<lxw_col_t>(column - 1),
                                   c.width.value_or(LXW_DEF_COL_WIDTH), format(c.style)));
    for (const auto& [at, cell] : m_cells) {
        const auto row = static_cast<lxw_row_t>(at.first - 1);
        const auto col = static_cast<lxw_col_t>(at.second - 1);
        // Each cell gets its column style merged with its own; a cell with no value is written
        // blank only when it has a format, so that its borders show.
        lxw_format* f = format(effectiveStyle(at.first, at.second));
        if (const QString* text = std::get_if<QString>(&cell.value))
            check(worksheet_write_string(ws, row, col, text->toUtf8().constData(), f));
        else if (const double* number = std::get_if<double>(&cell.value))
            check(worksheet_write_number(ws, row, col, *number, f));
        else if (f)
            check(worksheet_write_blank(ws, row, col, f));
    }
    // The merge call takes only text, so it writes the top-left cell's text or an empty string,
    // and a number is written into that cell afterwards.
    for (const CellRange& r : m_merges) {
        const Value v = value(r.firstRow, r.firstColumn);
        lxw_format* f = format(effectiveStyle(r.firstRow, r.firstColumn));
        const QString* text = std::get_if<QString>(&v);
        const auto row = static_cast<lxw_row_t>(r.firstRow - 1);
        const auto col = static_cast<lxw_col_t>(r.firstColumn - 1);
        check(worksheet_merge_range(ws, row, col, static_cast<lxw_row_t>(r.lastRow - 1),
                                    static_cast<lxw_col_t>(r.lastColumn - 1),
                                    text ? text->toUtf8().constData() : "", f));
        if (const double* number = std::get_if<double>(&v))
            check(worksheet_write_number(ws, row, col, *number, f));
    }
    // "&C" places the footer text in the centre section.
    if (!m_centerFooter.isEmpty())
        check(
            worksheet_set_footer(ws, (QStringLiteral("&C") + m_centerFooter).toUtf8().constData()));
    if (m_centerVertically)
        worksheet_center_vertically(ws);
    // Row 5 becomes index 4; heights are set without a format.
    for (const auto& [row, height] : m_rowHeights)
        check(worksheet_set_row(ws, static_cast<lxw_row_t>(row - 1), height, nullptr));
    // One page wide and any number of pages tall, since 0 sets no limit on height.
    if (m_fitToPageWidth)
        worksheet_fit_to_pages(ws, 1, 0);
    // Closing writes the file, so its error counts too; an earlier error takes precedence over it.
    const lxw_error closed = workbook_close(wb);
    if (failed != LXW_NO_ERROR || closed != LXW_NO_ERROR)
        return libraryError(QStringLiteral("無法寫入 %1").arg(path),
                            failed != LXW_NO_ERROR ? failed : closed);
    return {};
}

// --- Where workbooks go and what the user is told ---

core::Result<QString> documentsPathFor(const QString& title) {
    // Creates the documents folder when missing; an empty location means the platform gives none.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return core::makeError(core::ErrorCode::Io,
                               QStringLiteral("找不到文件資料夾: %1").arg(folder));
    QString name = title;
    // Path separators, characters Windows refuses and control characters become "_", e.g. "A/B:C"
    // gives "A_B_C".
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")),
                 QStringLiteral("_"));
    // A name that would be empty or would name a directory falls back to "_".
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        name = QStringLiteral("_");
    return QDir(folder).filePath(name + QStringLiteral(".xlsx"));
}

QString spreadsheetFailureMessage(const core::Error& error) {
    // The detail follows after "\r", the same joining as the other messages.
    return QStringLiteral("無法開啟excel 檔!!\r") + error.detail;
}

QString spreadsheetSavedMessage(const QString& path, bool blankAfterPrefix) {
    // blankAfterPrefix only adds a space before the path, which is shown with the platform's
    // separators.
    return (blankAfterPrefix ? QStringLiteral("資料已轉到 ") : QStringLiteral("資料已轉到")) +
           QDir::toNativeSeparators(path) + QStringLiteral(" 檔");
}

} // namespace report

#pragma once
// noteprint.h: the print flow of the voucher print windows: the single voucher window
// `TfrmNoteP` (printOne) and the batch window `TfrmNoteBook` (printRange), also used by
// `ledgora-cli report voucher`. It checks the inputs, reads `qryNote`, and lays the vouchers
// out in the form that the kind and 直接套印 choose (notelayouts.h); the window shows the
// document in the preview.
//
// printRange, in this order (printOne skips 1 and 7 and checks its one date instead):
//   1. each given number must be nine characters, else "傳票單號輸入不正確！請重新輸入！"
//      (stop BothNos when both were given, else StartNo or StopNo: the window clears those
//      edits and focuses the first of them);
//   2. decimals: an integer 0..2, else "金額小數位數不得多於二位數或為負位數" (stop Digit: the
//      window sets edDigit to "0" and focuses it);
//   3. the print's amount format: the pattern of d + 1, or of 3 with 直接套印 (two decimals);
//      the session's AmountFormat, which open windows use, is left alone;
//   4. WorkDate := today;
//   5. the display dates to yyyymmdd (DisplayToStoredDate shows its own message: stop Date);
//      printOne runs CheckDateRange on its date (stop Date);
//   6. the query, with the number bounds; without 含作廢傳票 void vouchers are left out;
//   7. no row: "沒有相關資料可供列印" titled "警告" (stop NoRows);
//   8. the form is laid out (stop Failed with the error shown when the query or the layout
//      fails).
// After the preview closes the window calls finished(): WorkDate := today.
// Windows keep their inputs; nothing here keeps state between prints.

#include <array>
#include <optional>

#include <QString>

#include "report/document.h"
#include "report/signaturestore.h"
#include "vouchers/notelayouts.h"

namespace db {
class Database;
}

namespace shell {
struct SessionContext;
class Prompter;
} // namespace shell

namespace vouchers {

inline constexpr char16_t kNoteNumberMessage[] = u"傳票單號輸入不正確！請重新輸入！";
inline constexpr char16_t kNoteDecimalsMessage[] = u"金額小數位數不得多於二位數或為負位數";
inline constexpr char16_t kNoteDigitExitMessage[] = u"請輸入金額小數位數 (0,1,2)";
inline constexpr char16_t kNoteNumberExitMessage[] = u"請輸入不小於零的數值 (可含小數)";
inline constexpr char16_t kNoteNothingMessage[] = u"沒有相關資料可供列印";
inline constexpr char16_t kNoteNothingCaption[] = u"警告";
inline constexpr char16_t kNoteProgressCaption[] = u"資料處理中請稍後....";

// The checks made when edDigit is left: an integer 0..2, returned in plain digits ("02" and
// " 2" give "2"); nullopt for anything else (the window shows kNoteDigitExitMessage).
std::optional<QString> noteDigitText(const QString& text);
// The check made when a margin or the paper height is left: a number of at least 0;
// nullopt for anything else (the window shows kNoteNumberExitMessage).
std::optional<double> noteMillimetres(const QString& text);

// The inputs every print window has.
struct NotePrintInputs {
    bool overprint = false;              // 直接套印
    QString digit = QStringLiteral("0"); // edDigit as typed
    NotePaper paper;                 // edPaperSize, edPaperHeight, edTop, edBottom, edLeft, edRight
    std::array<QString, 5> captions; // edText1..edText5
    std::array<QString, 3> names;    // edName1..edName3

    // The captions and the first three names of a signature block ("Note" keeps three).
    void setSignature(const report::SignatureBlock& block);
};

// The batch window's range.
struct NoteRange {
    QString startDate, stopDate; // display digits, as in the date edits
    QString startNo, stopNo;     // as typed; empty (after trimming): no bound
    bool includeVoid = false;    // 含作廢傳票
    QString notedef = QStringLiteral("D");
};

enum class NotePrintStop { None, StartNo, StopNo, BothNos, Digit, Date, NoRows, Failed };

struct NotePrintOutcome {
    NotePrintStop stop = NotePrintStop::None;
    std::optional<report::Document> document; // with stop None
};

class NotePrinter {
public:
    NotePrinter(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter)
        : m_db(company), m_session(session), m_prompter(prompter) {}

    // The voucher shown in voucher entry: its date as displayed, its number, and the text of
    // its kind ("現金收入傳票", "現金支出傳票", "轉帳傳票").
    NotePrintOutcome printOne(const QString& displayDate, const QString& noteno,
                              const QString& kindText, const NotePrintInputs& inputs);
    NotePrintOutcome printRange(const NoteRange& range, const NotePrintInputs& inputs);
    // After the preview closed (or on 離開).
    void finished();

private:
    NotePrintOutcome run(NoteWindow window, NoteQuery query, const NotePrintInputs& inputs);
    bool applyDecimals(const NotePrintInputs& inputs);

    db::Database& m_db;
    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    QString m_amountFormat = QStringLiteral("#,##0"); // this print's, set by applyDecimals
};

} // namespace vouchers

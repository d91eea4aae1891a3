#pragma once
// tfrmnote.h: the voucher window `TfrmNOTE` ("傳票作業"), docked in the main window (entry 8).
// Two pages: "傳票清單" (the headers of the list's filter, fetched as the grid scrolls, with
// filter tabs and stamps) and "傳票明細" (header panel, the line grid `edGrid`, kind tabs,
// totals 借方金額 / 貸方金額, stamps). Every rule and write goes through the voucher service
// (vouchers/voucherservice.h); this window turns keys and clicks into its calls and its
// results into screen state.
//
// States (the service's): Browsing -新增-> Adding -儲存/取消-> Browsing;
//                          Browsing -修改-> Changing -儲存/取消-> Browsing.
// Button states: Browsing enables 新增, 修改, 查詢, 刪除, 作廢, 存為常用傳票, navigation and
// (with a numbered voucher and a print handler) 列印; Adding enables 儲存, 取消 and
// 取用常用傳票; Changing 儲存 and 取消.
//
// Keyboard: Alt+A 新增, Alt+E 修改, Alt+Q 查詢, Alt+D 刪除, Alt+V 作廢, Alt+T 取用常用傳票,
// Alt+S 儲存, Alt+C 取消, Alt+P 列印, F1 操作說明, Alt+X 離開; Enter on a list row opens its
// details. After 新增 the date box has the focus; Enter leaves it for the kind box, Enter
// there chooses the kind and the grid starts at the account column (cash vouchers) or the
// 借/貸 column (transfer). In the grid D/d and C/c set the side, Enter moves to the next
// editable column (past the department when the account has no department management) and
// from the last column appends a line.
//
//     auto* w = new vouchers::TfrmNOTE(session, prompter, services.company(), external, parent);
//     w->setPickers(pickers); // account, department, project pickers (accounts/ui)
//
// Registration in the main window: vouchers/ui/voucherwindows.h.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QWidget>

#include "vouchers/voucherservice.h"

class QAbstractItemView;
class QKeyEvent;
class QLayout;
class QPoint;
class QAction;
class QModelIndex;

namespace db {
class Database;
}

namespace vouchers {

class TfrmUNOTE;

// The pickers the window's ellipsis buttons and 科目查詢 open; an empty one does nothing.
struct VoucherPickers {
    std::function<std::optional<std::pair<QString, QString>>(QWidget* parent)> account;
    std::function<std::optional<QString>(QWidget* parent)> department;
    std::function<std::optional<QString>(QWidget* parent)> project;
};

class TfrmNOTE : public QWidget {
    Q_OBJECT
public:
    TfrmNOTE(shell::SessionContext& session, shell::Prompter& prompter, db::Database& company,
             ExternalConnection external = {}, QWidget* parent = nullptr);
    ~TfrmNOTE() override;

    static QString caption(); // "傳票作業"

    void setPickers(VoucherPickers pickers);
    // Prints the voucher on screen (列印此筆傳票); without it the button stays disabled.
    void setPrintHandler(std::function<void(const Voucher&)> print);

    VoucherService& service() { return *m_service; }
    // The list's grid and the line grid (for keyboard-driven tests and the print window).
    QAbstractItemView* listGrid() const;
    QAbstractItemView* edGrid() const;
    // A tool-bar action by its name ("tbAdd", "tbEdit", "tbQuery", "tbDelete", "tbVoid",
    // "tbSaveTemplate", "tbUseTemplate", "tbFirst", "tbPrior", "tbNext", "tbLast", "tbSave",
    // "tbCancel", "tbPrint", "tbHelp", "tbExit").
    QAction* action(const QString& name) const;
    bool isDetailsPage() const;
    // The open template window, if any.
    TfrmUNOTE* templateWindow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Widgets;

    // --- Building (tfrmnote.cpp): one named part per region, each with its connections ---
    void build();
    void buildToolBar();
    void connectToolBar();
    void buildListPage();
    void buildDetailsPage();
    QWidget* buildHeaderPanel(QWidget* page);
    QWidget* buildAccountRow(QWidget* panel);
    QLayout* buildKindRow(QWidget* page);
    QWidget* buildLineGrid(QWidget* page);
    void connectLineGrid();
    QLayout* buildTotalsRow(QWidget* page);

    // --- List and browsing (tfrmnote.cpp) ---
    void openList(std::optional<VoucherKind> kind, bool fromSettings);
    void reopenList(const QString& notedef = {}, const QString& noteno = {});
    void onListRowChanged();
    void showCurrentVoucher();
    // While editing, the totals routine's; otherwise the balance of the listed voucher.
    void showTotals(bool editing, bool listed = true);
    void showStamps(const Stamps& stamps);
    void updateButtons();
    void moveList(int to);
    void onPageChanged(int index);
    void turnToList();
    void turnToDetails();
    void onQuery();

    // --- Editing (tfrmnoteedit.cpp) ---
    void onAdd();
    void onEdit();
    void onDelete();
    void onVoid();
    void onSave();
    void onCancel();
    void onHints();
    // Commits the typed date; false (focus back in the date box) when it is refused. With
    // `quietIfTold` a text whose refusal was already shown is refused without a second box.
    bool leaveDate(bool quietIfTold = false);
    void chooseKind(VoucherKind kind);
    void applyKindLayout();
    void onHeaderAccount();
    void setGridEditable(bool editable);
    bool gridKey(QKeyEvent* event);
    bool beforeGridKey();
    void advance();
    void startLine(int row);
    bool lineComplete(int row) const;
    void recomputeTotals();
    void onSideToggle(const QModelIndex& index);
    void onEllipsis(const QModelIndex& index);
    void onGridMenu(const QPoint& pos);
    void addLineFromMenu();
    void deleteLineFromMenu();
    void commitOpenEditor();
    core::Status setLine(int row, const VoucherLine& values);
    bool departmentManaged(const VoucherLine& line);
    void afterEdit();

    // --- Templates (tfrmnotetemplates.cpp) ---
    void onSaveAsTemplate();
    void onUseTemplate();

    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    db::Database& m_company;
    std::unique_ptr<VoucherService> m_service;
    std::unique_ptr<Widgets> m_ui;
    VoucherPickers m_pickers;
    std::function<void(const Voucher&)> m_print;
    bool m_switchingPage = false;
};

} // namespace vouchers

#pragma once
// tfrmunote.h: the template window `TfrmUNOTE` ("常用傳票作業"), opened only from the voucher
// window, in one of two ways:
//   - save as template (not modal): prepareFrom(voucher) prepares the template of the
//     voucher on screen (refused when it exists: the window is then not shown), the details
//     page shows it, 儲存 stores it, 取消 discards it;
//   - use a template (modal, exec()): the user picks a template in the list; 儲存, or 離開
//     answered Yes to "是否取用此張常用常用傳票？？", ends the window with Accepted and
//     chosenTemplate() gives the template to take over.
// 查詢 filters the list (search window on the template lines), 刪除 deletes the current
// template after its question. The column layout of both grids is kept between runs in the
// placement file.
// States: Listing -prepareFrom()-> Saving -儲存/取消-> Listing; 離開 closes (asking first
// when a prepared template is unsaved).
// Logic: vouchers/templateservice.h.

#include <memory>
#include <optional>

#include <QDialog>

#include "vouchers/template.h"

class QAbstractItemView;
class QAction;

namespace db {
class Database;
}

namespace shell {
struct SessionContext;
class Prompter;
} // namespace shell

namespace vouchers {

class TemplateService;

class TfrmUNOTE : public QDialog {
    Q_OBJECT
public:
    TfrmUNOTE(shell::SessionContext& session, shell::Prompter& prompter, db::Database& company,
              QWidget* parent = nullptr);
    ~TfrmUNOTE() override;

    static QString caption(); // "常用傳票作業"

    // Save as template: false (after the exists message) when the voucher has a template.
    bool prepareFrom(const Voucher& voucher);
    // The template of the list's current row (use mode).
    std::optional<VoucherTemplate> chosenTemplate() const;

    TemplateService& service() { return *m_service; }
    QAction* action(const QString& name) const; // "tbQuery", "tbDelete", "tbFirst", "tbPrior",
                                                // "tbNext", "tbLast", "tbSave", "tbCancel",
                                                // "tbHelp", "tbExit"
    QAbstractItemView* listGrid() const;
    QAbstractItemView* linesGrid() const;
    bool isDetailsPage() const;
    bool isListTabVisible() const;
    int templateCount() const; // rows in the list as fetched

public slots:
    void reject() override; // 離開 and the window's close button

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Widgets;

    // --- Building: one named part per region ---
    void build();
    QWidget* buildToolBar();
    QWidget* buildListPage();
    QWidget* buildDetailsPage();
    QWidget* buildHeaderPanel(QWidget* details);
    QWidget* buildLinesGrid(QWidget* details);
    void connectActions();

    void reloadList(const QString& notedef = {}, const QString& noteco = {});
    void showTemplate(const VoucherTemplate& tmpl);
    void onListRowChanged();
    void onSave();
    void onCancel();
    void onDelete();
    void onQuery();
    void setSavingLayout(bool saving);
    void saveLayout() const;
    void restoreLayout();

    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    std::unique_ptr<TemplateService> m_service;
    std::unique_ptr<Widgets> m_ui;
    bool m_saving = false;  // storing a voucher as a template
    bool m_unsaved = false; // template lines prepared and not stored
};

} // namespace vouchers

#pragma once
// tfrmquery.h: the search window `TfrmQuery` ("條件查詢視窗"). A list window opens it on its
// target (vouchers, templates, users, companies), each time as a new non-modal window:
//     auto* query = new vouchers::TfrmQuery(SearchTarget::Vouchers, session, prompter, &store,
//     this); connect(query, &TfrmQuery::applied, this, &MyList::setSearchFilter); query->show();
// 確認 applies the rows, emits applied(filter) and closes; 取消 clears the rows; 離開 closes
// without changing the filter. The window frees itself when closed.
// Conditions and refusals: vouchers/searchcondition.h. A list of rows applies a filter with
// SearchFilterProxy (searchfilterproxy.h) or with SearchConditionStore::filterClause().

#include <memory>
#include <vector>

#include <QWidget>

#include "vouchers/searchcondition.h"

namespace vouchers {

class TfrmQuery : public QWidget {
    Q_OBJECT
public:
    // `lines` evaluates voucher and template searches; it may be null for users and companies.
    TfrmQuery(SearchTarget target, const shell::SessionContext& session, shell::Prompter& prompter,
              LineSearch* lines, QWidget* parent = nullptr);
    ~TfrmQuery() override;

    // The rows as chosen on screen.
    std::vector<SearchRow> rows() const;
    // Whether row `index` (0 to 3) is enabled.
    bool isRowEnabled(int index) const;

signals:
    void applied(const vouchers::SearchFilter& filter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row;
    struct Widgets;

    void buildRows();
    void enableRow(int index, bool enabled);
    void leaveValue(int index);
    void onOk();
    void onClear();

    SearchCondition m_condition;
    shell::Prompter& m_prompter;
    LineSearch* m_lines;
    std::unique_ptr<Widgets> m_ui;
};

} // namespace vouchers

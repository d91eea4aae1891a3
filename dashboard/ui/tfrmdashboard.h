#pragma once
// tfrmdashboard.h: the dashboard window TfrmDashboard ("經營概況", entry 51, docked, right PR):
// the charts of dashboardcharts.h for an accounting year (the current one when it opens, last
// year beside it), the year box (edYear, in the company's year form) with 確定 (bnGo) to show
// another year, 離開 (bnClose), and the user's setting 登入後開啟經營概況 (cbAtSignIn).
// Invariants:
//   (1) Hovering a bar or point shows its exact figure; a click asks the ledger hook for the
//       ledger of its accounts and period, and nothing else.
//   (2) A failed read shows the engine's text through the prompter and leaves the charts that
//       were shown.
//   (3) The setting is the user's own (kept in the user's configuration, per user ID) and is
//       saved when the box changes.
// Figures: dashboard/dashboard.h. The ledger opens through dashboardwindows.cpp.

#include <functional>
#include <memory>

#include <QList>
#include <QWidget>

#include "dashboard/dashboard.h"

class QCheckBox;
class QChartView;
class QGridLayout;
class QLineEdit;

namespace db {
class Database;
}

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace dashboard::ui {

class TfrmDashboard : public QWidget {
    Q_OBJECT
public:
    using LedgerHook = std::function<void(const LedgerTarget&)>;

    TfrmDashboard(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
                  QWidget* parent = nullptr);
    ~TfrmDashboard() override;

    static QString caption(); // "經營概況"

    void setLedgerHook(LedgerHook hook) { m_openLedger = std::move(hook); }
    // Reads and draws the year in edYear; false after a refusal or a failed read (2).
    bool showYear();
    // The year shown at first: the accounting year of today.
    int currentYear() const;

    QLineEdit* edYear() const { return m_year; }
    QCheckBox* cbAtSignIn() const { return m_atSignIn; }
    const QList<QChartView*>& chartViews() const { return m_views; }
    const Dashboard& figures() const { return m_dashboard; }

    // The user's setting (3): open the dashboard after sign-in.
    static bool opensAtSignIn(const QString& userId);
    static void setOpensAtSignIn(const QString& userId, bool open);

private:
    void draw();

    db::Database& m_company;
    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    LedgerHook m_openLedger;
    Dashboard m_dashboard;

    QLineEdit* m_year = nullptr;
    QCheckBox* m_atSignIn = nullptr;
    QGridLayout* m_grid = nullptr;
    QList<QChartView*> m_views;
};

} // namespace dashboard::ui

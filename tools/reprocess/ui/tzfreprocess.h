#pragma once
// tzfreprocess.h: the window of the ledger rebuild program: the registered companies and the
// chosen data directory, the date range, the rows a check found (grid) or the links that
// point nowhere (list), start, stop and close. The run itself: tools/reprocess/reprocess.h.
// States: idle (everything enabled but 中止) and running (only 中止 enabled).

#include <QStringList>
#include <QWidget>

#include "shell/ui/qtprompter.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace reprocess {
struct CheckRows;
struct Result;
} // namespace reprocess

namespace reprocess_ui {

class TzfReprocess : public QWidget {
    Q_OBJECT
public:
    // `prompter`: where messages go (tests); the window's own message boxes when null.
    explicit TzfReprocess(shell::Prompter* prompter = nullptr, QWidget* parent = nullptr);

    // The registry's companies (a message when it cannot be read); the first one is chosen.
    void loadCompanies();

private:
    void companyChanged(int index);
    void pathEdited(const QString& text);
    void choosePath();
    void go();
    void setRunning(bool running);
    void showRows(const reprocess::CheckRows& rows);
    void showResult(const reprocess::Result& result);

    QComboBox* edCompany;
    QLineEdit* edPath;
    QPushButton* bnPath;
    QDateEdit* edDay1;
    QDateEdit* edDay2;
    QLabel* lbStartM;
    QPushButton* bnGo;
    QPushButton* bnStop;
    QPushButton* bnClose;
    QTableWidget* edGrid;
    QListWidget* edList;
    QProgressBar* lbProgress;
    QStatusBar* lbStatus;

    shell::QtPrompter m_boxes;
    shell::Prompter& m_prompter;
    QStringList m_directories; // one per entry of edCompany
    bool m_stop = false;
};

} // namespace reprocess_ui

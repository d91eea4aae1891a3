#pragma once
// tfrmchang.h: the window of the database update program: the warning to keep the system
// closed, "開始更新" and "離開", and the result grid that appears when the update starts.
// Logic: tools/update/databaseupdate.h. A failed run shows its message and closes the window,
// which ends the program (its exit code then says so).

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace shell {
class Prompter;
}

namespace dbupdate {

class TfrmChang : public QWidget {
    Q_OBJECT
public:
    explicit TfrmChang(shell::Prompter& prompter, QWidget* parent = nullptr);

    bool failed() const { return m_failed; }
    // Runs the update as "開始更新" does.
    void bokClick();

private:
    shell::Prompter& m_prompter;
    QPushButton* m_bok = nullptr;
    QTableWidget* m_grid = nullptr;
    bool m_failed = false;
};

} // namespace dbupdate

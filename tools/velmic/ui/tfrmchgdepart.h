#pragma once
// tfrmchgdepart.h: the main window of the department renumbering program: the company list
// (registry record AC001), the four case boxes and tbSave / tbExit.
// Save: the record's Directory is brought to its relative form, the company opened, the
// ticked case run (cases 2 and 3 through their code windows), the list read again.
// Logic: tools/velmic/departmentcases.h, tools/velmic/velmiccompany.h.

#include <array>

#include <QWidget>

class QCheckBox;
class QTableWidget;
class QToolButton;

namespace shell {
class Prompter;
}

namespace velmic {

class Tfrmchgdepname;
class Tfrmchgdepno;

class Tfrmchgdepart : public QWidget {
    Q_OBJECT
public:
    explicit Tfrmchgdepart(shell::Prompter& prompter, QWidget* parent = nullptr);
    ~Tfrmchgdepart() override;

    void tbSaveClick();
    // The ticked case (0: none).
    int tickedCase() const;
    void tick(int whichCase);
    Tfrmchgdepname* nameWindow() const { return m_nameWindow; }
    Tfrmchgdepno* numberWindow() const { return m_numberWindow; }

private:
    void readCompanies();
    void boxToggled(QCheckBox* box, bool on);

    shell::Prompter& m_prompter;
    QTableWidget* m_grid = nullptr;
    std::array<QCheckBox*, 4> m_boxes{}; // cases 1, 2, 3, 4
    QToolButton* m_save = nullptr;
    Tfrmchgdepname* m_nameWindow = nullptr;
    Tfrmchgdepno* m_numberWindow = nullptr;
};

} // namespace velmic

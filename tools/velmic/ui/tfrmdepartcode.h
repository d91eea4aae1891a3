#pragma once
// tfrmdepartcode.h: the modal window that asks for one department code for case 2
// (Tfrmchgdepname, the whole company's old code) or case 3 (Tfrmchgdepno, the new code of
// department 000), and runs the case with the progress window.
// States: Open -tbSave, case refused-> Open (focus back on Edit1)
//         Open -tbSave, case done-> Done (tbSave disabled for the rest of the run; closed)
// Logic: tools/velmic/departmentcases.h.

#include <functional>

#include <QDialog>

#include "tools/velmic/departmentcases.h"

class QLineEdit;
class QToolButton;

namespace velmic {

class TfrmDepartCode : public QDialog {
    Q_OBJECT
public:
    // Runs the case on the typed code; the dialog supplies the progress.
    using RunCase = std::function<CaseOutcome(const QString& code, const Progress& progress)>;

    void setRunCase(RunCase run) { m_run = std::move(run); }
    // True once a case completed in this run of the program.
    bool isDone() const { return m_done; }
    QLineEdit* edit() const { return m_edit; }
    void tbSaveClick();

protected:
    TfrmDepartCode(const QString& objectName, const QString& caption, const QString& notice,
                   const QString& prompt, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_edit = nullptr;
    QToolButton* m_save = nullptr;
    RunCase m_run;
    bool m_done = false;
};

// Case 2: the whole company's present code.
class Tfrmchgdepname : public TfrmDepartCode {
    Q_OBJECT
public:
    explicit Tfrmchgdepname(QWidget* parent = nullptr);
};

// Case 3: the new code of department 000.
class Tfrmchgdepno : public TfrmDepartCode {
    Q_OBJECT
public:
    explicit Tfrmchgdepno(QWidget* parent = nullptr);
};

} // namespace velmic

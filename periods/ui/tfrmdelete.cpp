// tfrmdelete.cpp: the data deletion window. Invariants: tfrmdelete.h. The checks, questions,
// runs and messages: periods/datadeletion.h.

#include "periods/ui/tfrmdelete.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include "shell/datemasks.h"
#include "shell/displaydates.h"
#include "shell/sessioncontext.h"
#include "shell/ui/tjzkeymove.h"

namespace periods::ui {

namespace {

// The help topic handed to addPeriodToolBar for 操作說明.
constexpr int kHelpTopic = 27;

// Shared by the year edit and both date edits so that they get the same width.
QLineEdit* namedEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaximumWidth(110);
    return edit;
}

} // namespace

// The external connection source is moved into m_deletion, and the window never calls it itself.
// As in the other period windows, the checks and runs belong to the DataDeletion member.
TfrmDelete::TfrmDelete(db::Database& company, shell::SessionContext& session,
                       shell::Prompter& prompter, ExternalDatabase external, QWidget* parent)
    : QWidget(parent), m_session(session), m_prompter(prompter),
      m_deletion(company, session, prompter, std::move(external)), m_progress(this) {
    setObjectName(QStringLiteral("TfrmDelete"));
    setWindowTitle(caption());
    setMinimumWidth(420);
    m_tools = addPeriodToolBar(this, kHelpTopic);
    connect(m_tools.tbSave, &QAction::triggered, this, &TfrmDelete::tbSaveClick);
    connect(m_tools.tbCancel, &QAction::triggered, this, &TfrmDelete::tbCancelClick);
    connect(m_tools.tbExit, &QAction::triggered, this, &TfrmDelete::tbExitClick);

    auto* box = new QGroupBox(QStringLiteral("資料性質"), this);
    box->setObjectName(QStringLiteral("RadioGroup1"));
    m_items = new QButtonGroup(this);
    auto* boxLayout = new QHBoxLayout(box);
    // The button ids are the Item values, so checkedId() maps straight back to Item. No button is
    // checked at first, so checkedId() returns -1 until the user picks one.
    for (const auto& [id, text] : {std::pair{ClosingData, QStringLiteral("結帳資料")},
                                   std::pair{AllData, QStringLiteral("全部資料")}}) {
        auto* button = new QRadioButton(text, box);
        m_items->addButton(button, id);
        boxLayout->addWidget(button);
    }
    // idClicked fires again when the same button is clicked, so clicking 全部資料 a second time
    // refills both dates with the working date.
    connect(m_items, &QButtonGroup::idClicked, this,
            [this](int id) { selectItem(static_cast<Item>(id)); });

    m_yearRow = new QWidget(this);
    m_year = namedEdit("Edit1", m_yearRow);
    m_year->setReadOnly(true);
    auto* yearLayout = new QHBoxLayout(m_yearRow);
    yearLayout->setContentsMargins(0, 0, 0, 0);
    yearLayout->addWidget(new QLabel(QStringLiteral("刪除結轉年度"), m_yearRow));
    yearLayout->addWidget(m_year);
    yearLayout->addStretch(1);

    m_rangeRow = new QWidget(this);
    m_from = namedEdit("DateEdit1", m_rangeRow);
    m_to = namedEdit("DateEdit2", m_rangeRow);
    for (QLineEdit* date : {m_from, m_to})
        date->setInputMask(session.DateEditMask);
    auto* rangeLayout = new QHBoxLayout(m_rangeRow);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    rangeLayout->addWidget(new QLabel(QStringLiteral("資料區間"), m_rangeRow));
    rangeLayout->addWidget(m_from);
    rangeLayout->addWidget(new QLabel(QStringLiteral("~"), m_rangeRow));
    rangeLayout->addWidget(m_to);
    rangeLayout->addStretch(1);

    QLabel* notice =
        noticePanel(this, {QStringLiteral("※請注意!"),
                           QStringLiteral("刪除結帳資料可將資料恢復至結帳前狀態，為預防您"),
                           QStringLiteral("【誤刪】結帳資料，故建議妳可以使用【傳票作業】"),
                           QStringLiteral("做調整分錄。"), QStringLiteral("※注意!"),
                           QStringLiteral("資料區間須以【同年度】為區間資料，區間內的所有"),
                           QStringLiteral("資料將會被刪除，確定刪除系統資料後，請重新執行"),
                           QStringLiteral("一次【系統驗算】以確保系統資料正確性。")});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tools.bar);
    layout->addWidget(box);
    layout->addWidget(m_yearRow);
    layout->addWidget(m_rangeRow);
    layout->addWidget(notice);
    layout->addStretch(1);

    // The rows are filled here while still hidden; selectItem refills them whenever a kind is
    // chosen.
    m_year->setText(m_deletion.closingYearText());
    m_from->setText(shell::FitDigitsToMask(
        shell::StoredToDisplayDate(session.WorkDateText, session), session.DateEditMask));
    m_to->setText(m_from->text());
    m_yearRow->hide();
    m_rangeRow->hide();
    (void)shell::TjzKeyMove::install(this); // (4)
}

QString TfrmDelete::caption() {
    return QStringLiteral("系統資料刪除");
}

void TfrmDelete::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // When docked inside another widget the form is not a window, so it is not moved. The flag
    // keeps any later position the user chooses.
    if (m_shownOnce || !isWindow())
        return;
    m_shownOnce = true;
    // (5) A window manager may put a new window in a corner; the owner is a better place.
    const QWidget* owner = parentWidget();
    // The owner's frame is used first, then the screen's free area. If neither exists the
    // rectangle stays invalid and no move happens.
    const QRect area =
        owner ? owner->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid())
        move(area.center() - rect().center());
}

void TfrmDelete::selectItem(Item item) {
    // button() returns null for an id that was never added, so the check is skipped for such a
    // value.
    if (QAbstractButton* button = m_items->button(item))
        button->setChecked(true);
    m_yearRow->setVisible(item == ClosingData); // (1)
    m_rangeRow->setVisible(item == AllData);
    if (item == ClosingData) {
        m_year->setText(m_deletion.closingYearText());
        m_year->setFocus();
        return;
    }
    // For the range, both ends start at the working date in display form, fitted to the mask.
    const QString today = shell::FitDigitsToMask(
        shell::StoredToDisplayDate(m_session.WorkDateText, m_session), m_session.DateEditMask);
    m_from->setText(today);
    m_to->setText(today);
    m_from->setFocus();
}

Progress TfrmDelete::runProgress() {
    Progress progress = progressIn(m_progress);
    // Only start is replaced, and it still calls the original start after raising, so the
    // hourglass and window still come up. step and finish stay as progressIn made them.
    progress.start = [this, shown = progress.start](const QString& caption, int maximum) {
        toFront(); // (5) the progress shows over this window, which the question put behind
        shown(caption, maximum);
    };
    return progress;
}

void TfrmDelete::toFront() {
    // A docked form has no window of its own to raise.
    if (!isWindow())
        return;
    raise();
    activateWindow();
}

void TfrmDelete::tbSaveClick() {
    // With no button checked this is -1, which matches neither item.
    const int item = m_items->checkedId();
    if (item == ClosingData) {
        finish(m_deletion.takeBackClosing(runProgress()));
        return;
    }
    if (item != AllData)
        return; // nothing chosen: nothing happens
    auto from = shell::DisplayToStoredDate(m_from->text(), m_session, m_prompter);
    // The end date is only converted when the start date converted. Otherwise `to` copies the
    // empty `from`, so at most one conversion message appears.
    auto to = from ? shell::DisplayToStoredDate(m_to->text(), m_session, m_prompter) : from;
    if (!from || !to) { // the conversion has shown its message
        finish(DataDeletion::Outcome::Refused);
        return;
    }
    finish(m_deletion.deleteRange(*from, *to, runProgress()));
}

void TfrmDelete::finish(DataDeletion::Outcome outcome) {
    // (5) The messages belong to the main window, which comes up over this one with them.
    if (outcome != DataDeletion::Outcome::Finished)
        toFront();
    switch (outcome) {
    case DataDeletion::Outcome::Finished:
        close(); // (3)
        break;
    case DataDeletion::Outcome::Continue:
        // Going on after taking back a closing has changed the current year, so the edit is read
        // again from m_deletion.
        if (m_items->checkedId() == ClosingData)
            m_year->setText(m_deletion.closingYearText()); // (2)
        else
            clearDates();
        break;
    case DataDeletion::Outcome::Refused:
        clearDates(); // (2)
        break;
    case DataDeletion::Outcome::Declined:
    // A declined question or a failed run leaves the fields as they were, so the same request can
    // be run again.
    case DataDeletion::Outcome::Failed:
        break;
    }
}

void TfrmDelete::clearDates() {
    m_from->clear();
    m_to->clear();
    m_from->setFocus();
}

void TfrmDelete::tbCancelClick() {
    m_session.resetWorkDate(); // (3)
}

void TfrmDelete::tbExitClick() {
    m_session.resetWorkDate(); // (3)
    close();
}

} // namespace periods::ui

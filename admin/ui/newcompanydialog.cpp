// newcompanydialog.cpp: the 新增公司 window (contract in newcompanydialog.h).

#include "admin/ui/newcompanydialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "shell/prompter.h"
#include "shell/ui/dialogbuttons.h"
#include "shell/ui/tjzkeymove.h"

namespace admin::ui {

namespace {

// Caps on what can be typed, matching the stored widths of the fields named beside them.
constexpr int kIdWidth = 8;    // Company.ID
constexpr int kNameWidth = 36; // Company.Name

} // namespace

NewCompanyDialog::NewCompanyDialog(AddStep add, shell::Prompter& prompter,
                                   const QStringList& chartSources, QDate today, QWidget* parent)
    : QDialog(parent), m_add(std::move(add)), m_prompter(prompter) {
    setWindowTitle(QStringLiteral("新增公司"));
    m_id = new QLineEdit(this);
    m_id->setMaxLength(kIdWidth);
    m_name = new QLineEdit(this);
    m_name->setMaxLength(kNameWidth);
    m_month = new QComboBox(this);
    // Months are offered as two-digit text, "01" to "12"; draft() passes the chosen text itself as
    // startMonth.
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    m_year = new QSpinBox(this);
    // QSpinBox clamps setValue to this range, so a today outside it starts at the nearest bound.
    m_year->setRange(db::kFirstCompanyYear, db::kLastCompanyYear);
    m_year->setValue(today.year());
    m_directory = new QLineEdit(this);
    m_directory->setPlaceholderText(QStringLiteral("空白: 安裝資料夾的 DB\\公司代號"));
    auto* browse = new QPushButton(QStringLiteral("選擇資料夾..."), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("存放位置"));
        // A cancelled folder dialog returns an empty string and leaves whatever location was
        // typed.
        if (!dir.isEmpty())
            m_directory->setText(dir);
    });
    auto* where = new QHBoxLayout;
    where->addWidget(m_directory, 1);
    where->addWidget(browse);
    m_chart = new QComboBox(this);
    // The template entry carries empty data, so draft() sends an empty chartFrom for it; each
    // company entry carries its own ID.
    m_chart->addItem(QStringLiteral("範本公司"), QString());
    for (const QString& id : chartSources)
        m_chart->addItem(id, id);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("公司代號"), m_id);
    form->addRow(QStringLiteral("公司名稱"), m_name);
    form->addRow(QStringLiteral("年度開始月份"), m_month);
    form->addRow(QStringLiteral("會計年度"), m_year);
    form->addRow(QStringLiteral("存放位置"), where);
    form->addRow(QStringLiteral("會計科目來源"), m_chart);
    // With no companies the row is hidden, but the template entry stays selected, so chartFrom is
    // still empty.
    m_chart->setVisible(!chartSources.isEmpty());
    form->labelForField(m_chart)->setVisible(!chartSources.isEmpty());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    QPushButton* ok = shell::addConfirmRow(this, layout, QStringLiteral("確定"));
    connect(ok, &QPushButton::clicked, this, &NewCompanyDialog::confirm);
    (void)shell::TjzKeyMove::install(this);
    m_id->setFocus();
}

// Reads the fields as they stand, with no checking; the year goes out as its decimal text.
db::NewCompany NewCompanyDialog::draft() const {
    db::NewCompany c;
    c.id = m_id->text();
    c.name = m_name->text();
    c.startMonth = m_month->currentText();
    c.year = QString::number(m_year->value());
    c.directory = m_directory->text();
    c.chartFrom = m_chart->currentData().toString();
    return c;
}

void NewCompanyDialog::confirm() {
    // `add` alone judges the values: a refusal shows the error's detail and keeps the window open
    // with the typed values; on success the returned text becomes storedDirectory() and the window
    // closes accepted.
    const auto stored = m_add(draft());
    if (!stored) {
        m_prompter.error(stored.error().detail);
        return;
    }
    m_stored = *stored;
    accept();
}

} // namespace admin::ui

// bookwindowparts.cpp: the shared inputs of the book windows (contract in bookwindowparts.h).

#include "books/ui/bookwindowparts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "shell/datemasks.h"
#include "shell/displaydates.h"
#include "shell/sessioncontext.h"

namespace books::ui {

QLineEdit* dateEdit(const char* name, const shell::SessionContext& session, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setInputMask(session.DateEditMask);
    return edit;
}

void showWorkDate(const shell::SessionContext& session, std::initializer_list<QLineEdit*> edits) {
    const QString text = shell::FitDigitsToMask(
        shell::StoredToDisplayDate(session.WorkDateText, session), session.DateEditMask);
    for (QLineEdit* edit : edits)
        edit->setText(text);
}

std::optional<std::pair<QString, QString>> storedDates(const QLineEdit* start, const QLineEdit* end,
                                                       const shell::SessionContext& session,
                                                       shell::Prompter& prompter) {
    const core::Result<QString> from = shell::DisplayToStoredDate(start->text(), session, prompter);
    if (!from)
        return std::nullopt;
    const core::Result<QString> to = shell::DisplayToStoredDate(end->text(), session, prompter);
    if (!to)
        return std::nullopt;
    return std::pair{*from, *to};
}

void EnterMovesOn::watch(std::initializer_list<QWidget*> widgets) {
    for (QWidget* w : widgets)
        w->installEventFilter(this);
}

bool EnterMovesOn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            if (auto* w = qobject_cast<QWidget*>(watched)) {
                if (QWidget* next = w->nextInFocusChain()) {
                    // Skip what cannot take the focus (labels, hidden edits).
                    while (next != w && (!next->isVisible() || !next->isEnabled() ||
                                         !(next->focusPolicy() & Qt::TabFocus)))
                        next = next->nextInFocusChain();
                    next->setFocus(Qt::TabFocusReason);
                }
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

PaperBox::PaperBox(bool withSpreadsheet, QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("edPaper"));
    m_buttons = new QButtonGroup(this);
    auto* row = new QHBoxLayout(this);
    QStringList texts{QStringLiteral("A4"), QStringLiteral("Letter"), QStringLiteral("中一刀")};
    if (withSpreadsheet)
        texts << QStringLiteral("轉 Excel檔");
    for (int i = 0; i < texts.size(); ++i) {
        auto* button = new QRadioButton(texts[i], this);
        m_buttons->addButton(button, i);
        row->addWidget(button);
    }
    m_buttons->button(0)->setChecked(true);
}

report::PaperChoice PaperBox::choice() const {
    switch (m_buttons->checkedId()) {
    case 1:
        return report::PaperChoice::Letter;
    case 2:
        return report::PaperChoice::Mid;
    case 3:
        return report::PaperChoice::Excel;
    default:
        return report::PaperChoice::A4;
    }
}

void PaperBox::setChoice(report::PaperChoice choice) {
    const int id = static_cast<int>(choice);
    if (QAbstractButton* button = m_buttons->button(id))
        button->setChecked(true);
}

MarginBoxes::MarginBoxes(QWidget* parent) : QGroupBox(QStringLiteral("紙張邊界"), parent) {
    const char* names[] = {"edTop", "edBottom", "edLeft", "edRight"};
    const char16_t* captions[] = {u"上", u"下", u"左", u"右"};
    const char* defaults[] = {"15", "15", "10", "10"};
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 4; ++i) {
        m_edits[i] = new QLineEdit(QString::fromLatin1(defaults[i]), this);
        m_edits[i]->setObjectName(QString::fromLatin1(names[i]));
        m_edits[i]->setMaximumWidth(60);
        grid->addWidget(new QLabel(QString::fromUtf16(captions[i]), this), i / 2, (i % 2) * 3);
        grid->addWidget(m_edits[i], i / 2, (i % 2) * 3 + 1);
        grid->addWidget(new QLabel(QStringLiteral("mm"), this), i / 2, (i % 2) * 3 + 2);
    }
}

std::optional<BookMargins> MarginBoxes::margins(QLineEdit** wrong) const {
    double values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> mm = marginFrom(m_edits[i]->text());
        if (!mm) {
            if (wrong)
                *wrong = m_edits[i];
            return std::nullopt;
        }
        values[i] = *mm;
    }
    return BookMargins{values[0], values[1], values[2], values[3]};
}

} // namespace books::ui

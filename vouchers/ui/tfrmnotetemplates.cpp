// tfrmnotetemplates.cpp: the voucher window's two template actions: 存為常用傳票 (the template
// window prepares the voucher on screen) and 取用常用傳票 (a template picked in the modal
// template window becomes the new voucher's kind, cash account and lines).
// Invariant: (1) a template is taken over only while adding and before a kind is chosen;
// afterwards the service refuses with its message and cancels the voucher.

#include <QTableView>

#include "shell/prompter.h"
#include "shell/ui/windowplacement.h"
#include "vouchers/templateservice.h"
#include "vouchers/ui/tfrmnote.h"
#include "vouchers/ui/tfrmnotewidgets.h"
#include "vouchers/ui/tfrmunote.h"
#include "vouchers/ui/voucherlinesmodel.h"

namespace vouchers {

void TfrmNOTE::onSaveAsTemplate() {
    if (m_service->state() != EditState::Browsing || !m_ui->listGrid->currentIndex().isValid())
        return;
    const bool created = !m_ui->templates;
    if (created) {
        m_ui->templates = new TfrmUNOTE(m_session, m_prompter, m_company, this);
        m_ui->templates->setWindowFlag(Qt::Window);
        shell::centreOver(m_ui->templates, this);
        m_ui->templates->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (!m_ui->templates->prepareFrom(m_service->current())) {
        if (created)
            delete m_ui->templates.data(); // not shown
        return;
    }
    m_ui->templates->show();
    m_ui->templates->raise();
    m_ui->templates->activateWindow();
}

void TfrmNOTE::onUseTemplate() {
    if (!m_service->canUseTemplate())
        return;
    if (m_service->kindChosen()) { // (1)
        (void)m_service->takeOverTemplate(Voucher{});
        setGridEditable(false);
        turnToList();
        reopenList();
        return;
    }
    TemplateService templates(m_company, m_session, m_prompter);
    auto any = templates.hasTemplates();
    if (!any) {
        m_prompter.error(any.error().detail);
        return;
    }
    if (!*any) {
        m_prompter.warning(TemplateService::noTemplatesMessage());
        return;
    }
    TfrmUNOTE picker(m_session, m_prompter, m_company, this);
    picker.setModal(true);
    if (picker.exec() != QDialog::Accepted)
        return;
    const auto chosen = picker.chosenTemplate();
    if (!chosen)
        return;
    if (!m_service->takeOverTemplate(voucherFromTemplate(*chosen)))
        return;
    applyKindLayout();
    showCurrentVoucher();
    updateButtons();
    startLine(0);
}

} // namespace vouchers

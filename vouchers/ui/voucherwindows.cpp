// voucherwindows.cpp: registration of the voucher windows with the main window (the voucher
// window with its print window, the batch print window), and the pickers they open.
// Invariant: (1) the window works on the data services' company connection and prompter,
// and reaches the external database through the services' link (nothing is connected
// unless the engine configuration names it).

#include "vouchers/ui/voucherwindows.h"

#include <memory>

#include "accounts/accountstore.h"
#include "accounts/lookupstore.h"
#include "accounts/ui/lookuppicker.h"
#include "accounts/ui/tfrmsbjdw.h"
#include "shell/dataservices.h"
#include "shell/externallink.h"
#include "shell/ui/tmainform.h"
#include "vouchers/ui/tfrmnotebook.h"
#include "vouchers/ui/tfrmnotep.h"

namespace vouchers {

VoucherPickers accountPickers(db::Database& company, shell::Prompter& prompter) {
    auto accountStore = std::make_shared<accounts::AccountStore>(company);
    auto lookups = std::make_shared<accounts::LookupStore>(company);
    VoucherPickers p;
    p.account = [accountStore,
                 &prompter](QWidget* parent) -> std::optional<std::pair<QString, QString>> {
        const auto picked = accounts::ui::TfrmSBJDW::pick(*accountStore, prompter, parent);
        if (!picked)
            return std::nullopt;
        return std::pair{picked->account.num_1, picked->account.num_2};
    };
    p.department = [lookups, &prompter](QWidget* parent) {
        return accounts::ui::TfrmDeptW::pick(*lookups, prompter, parent);
    };
    p.project = [lookups, &prompter](QWidget* parent) {
        return accounts::ui::TfrmProjectW::pick(*lookups, prompter, parent);
    };
    return p;
}

void registerVoucherWindows(shell::TMainForm& mainForm, shell::DataServices& services) {
    mainForm.registerFunction(kVoucherEntry, [&services](QWidget* parent) -> QWidget* {
        auto* window = new TfrmNOTE(
            services.session(), services.prompter(), services.company(),
            [&services] { return services.external().connection(); }, parent);
        window->setPickers(accountPickers(services.company(), services.prompter()));
        window->setPrintHandler([window, &services](const Voucher&) {
            TfrmNoteP::open(*window, services.company(), services.session(), services.prompter());
        });
        return window;
    });
    mainForm.registerFunction(kVoucherBatchPrint, [&services](QWidget* parent) -> QWidget* {
        // The settings are read afresh: a date form changed since sign-in prints as changed.
        if (core::Status reloaded = services.reloadSettings(); !reloaded)
            services.prompter().error(reloaded.error().detail);
        return new TfrmNoteBook(services.company(), services.session(), services.prompter(),
                                parent);
    });
}

} // namespace vouchers

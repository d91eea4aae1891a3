// voucherwindows.cpp: registration of the voucher window with the main window, and the
// pickers it opens.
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
        return window;
    });
}

} // namespace vouchers

// voucherwindows.cpp: registration of the voucher window with the main window.
// Invariant: (1) the window works on the data services' company connection and prompter,
// and reaches the external database through the services' link (nothing is connected
// unless the engine configuration names it).

#include "vouchers/ui/voucherwindows.h"

#include "shell/dataservices.h"
#include "shell/externallink.h"
#include "shell/ui/tmainform.h"

namespace vouchers {

void registerVoucherWindows(shell::TMainForm& mainForm, shell::DataServices& services,
                            VoucherPickers pickers) {
    mainForm.registerFunction(kVoucherEntry, [&services, pickers](QWidget* parent) -> QWidget* {
        auto* window = new TfrmNOTE(services.session(), services.prompter(), services.company(),
                                    [&services] { return services.external().connection(); },
                                    parent);
        window->setPickers(pickers);
        return window;
    });
}

} // namespace vouchers

// accountpicker.cpp: builds the account picker's filters.
// Invariant: (1) a filter is either a class or a non-empty search, never both or neither.

#include "accounts/accountpicker.h"

#include "accounts/account.h"
#include "shell/prompter.h"

namespace accounts {

QString emptySearchMessage() {
    return QStringLiteral("請輸入查詢條件!");
}

PickerFilter classFilter(int tabIndex) {
    PickerFilter f;
    f.classDigit = accountClassDigit(tabIndex);
    return f;
}

std::optional<PickerFilter> searchFilter(const QString& num_1, const QString& num_2,
                                         const QString& CName, shell::Prompter& prompter) {
    if (num_1.isEmpty() && num_2.isEmpty() && CName.isEmpty()) {
        prompter.warning(emptySearchMessage());
        return std::nullopt;
    }
    PickerFilter f;
    f.num_1 = num_1;
    f.num_2 = num_2;
    f.CName = CName;
    return f;
}

} // namespace accounts

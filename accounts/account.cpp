// account.cpp: the fixed texts of the chart of accounts (memo markers, class captions).
// Invariant: (1) class index i (0-based) is the class digit i + 1, in both caption lists.
// The values themselves: account.h. Their rules: accountrules.cpp.

#include "accounts/account.h"

#include <array>

namespace accounts {

namespace {

constexpr std::array<const char16_t*, 8> kWindowCaptions = {
    u"資產", u"負債", u"業主權益", u"營業收入", u"營業成本", u"營業費用", u"營業外收支", u"所得稅"};
constexpr std::array<const char16_t*, 8> kPickerCaptions = {
    u"資產", u"負債", u"股東權益", u"營業收入", u"營業成本", u"營業費用", u"營業外收支", u"所得稅"};

QString captionAt(const std::array<const char16_t*, 8>& captions, int index) {
    if (index < 0 || index >= static_cast<int>(captions.size()))
        return {};
    return QString::fromUtf16(captions[static_cast<std::size_t>(index)]);
}

} // namespace

QString stockSystemMemo() {
    return QStringLiteral("進銷存拋轉");
}
QString assetMemo() {
    return QStringLiteral("財產資料");
}

int accountClassCount() {
    return static_cast<int>(kWindowCaptions.size());
}
QString accountClassDigit(int index) {
    return QString::number(index + 1);
}
QString accountClassCaption(int index) {
    return captionAt(kWindowCaptions, index);
}
QString pickerClassCaption(int index) {
    return captionAt(kPickerCaptions, index);
}

QString yesNoText(bool value) {
    return value ? QStringLiteral("是") : QStringLiteral("否");
}

} // namespace accounts

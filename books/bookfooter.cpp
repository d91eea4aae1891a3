// bookfooter.cpp: the footers of the printed books (contract in bookfooter.h).

#include "books/bookfooter.h"

#include <utility>
#include <vector>

namespace books {

namespace {

using Pair = std::pair<QString, QString>; // caption, name

// Splits `width` into equal shares, one per pair, and puts each caption at the left edge of its
// share, 3 down and 10 wide; a non-empty name starts 10 further right and is one short of the rest
// of the share. For example, width 180 with six pairs gives shares of 30, captions at 0, 30, …,
// 150, and names 19 wide at 10, 40, and so on. A pair with an empty name prints only its caption.
report::Band captionsAndNames(const std::vector<Pair>& pairs, double width) {
    report::Band band;
    band.height = 10;
    const double step = width / static_cast<double>(pairs.size());
    double x = 0;
    for (const auto& [caption, name] : pairs) {
        band.items << report::label(caption, x, 3, 10);
        if (!name.isEmpty())
            band.items << report::label(name, x + 10, 3, step - 11);
        x += step;
    }
    return band;
}

} // namespace

// Six shares: only 會計 carries a name (the accountant), and 登帳 and 製單 both carry the user's name;
// the other three captions stand alone.
report::Band journalFooter(const QString& accountant, const QString& userName, double width) {
    return captionsAndNames({{QStringLiteral("核准"), {}},
                             {QStringLiteral("會計"), accountant},
                             {QStringLiteral("覆核"), {}},
                             {QStringLiteral("出納"), {}},
                             {QStringLiteral("登帳"), userName},
                             {QStringLiteral("製單"), userName}},
                            width);
}

// Pairs caption i with names[i], so `names` must hold at least as many entries as `captions`.
report::Band signatureFooter(const report::SignatureBlock& block, double width) {
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < block.captions.size(); ++i)
        pairs.emplace_back(block.captions[i], block.names[i]);
    return captionsAndNames(pairs, width);
}

} // namespace books

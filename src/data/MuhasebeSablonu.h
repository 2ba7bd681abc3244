#pragma once

#include <QStringView>
#include <span>

namespace accounting {

// One row of the built-in accounting link template: a declaration field and, for the
// income-statement lines, the uniform-chart account whose balance fills it.
struct SablonSatiri {
    QStringView beyannameTuru;  // "KDV1", "KDV2", "MUH", "GECICI", "KGECICI"
    QStringView bolum;
    QStringView alan;
    QStringView hesapNo;  // empty: the link starts without a formula
    QStringView hesapAdi;
};

// The 116 template link rows in insertion order; 70 of them carry an account.
std::span<const SablonSatiri> muhasebeSablonu();

}  // namespace accounting

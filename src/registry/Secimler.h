#pragma once

#include <QString>

namespace store {
class Dataset;
}

namespace registry {

// What the pickers copy into the window that opened them, by the opener's mode number.

// Accountant picker: 2 and 3 link the accountant to the taxpayer card (SM/SMMM, YMM); 4 to 15
// fill an accountant group of a declaration header (preparer BEYDUZ_, sender BEYGON_,
// certifying YMMM_). Mode 1 (the accountant cards) copies nothing. The target stays in edit
// state. Returns false for a mode that copies nothing.
bool musavirSecimiUygula(int mode, const store::Dataset &musavir, store::Dataset &target);
// The header prefix a mode writes to ("BEYDUZ_", "BEYGON_", "YMMM_"); empty for modes 1 to 3.
QString musavirGrubu(int mode);

// Tax-office search into a dataset: mode 1 (taxpayer card) takes the code and the name, the
// declaration headers and annex rows the name only. Modes 3, 4, 9 and 10 fill a filter field
// and touch no dataset (returns false).
bool vergiDairesiSecimiUygula(int mode, const QString &vdad, const QString &vdkod,
                              store::Dataset &target);

// Taxpayer picker into a dataset: 8, 9, 11, 12, 14, 23 fill a header's declarant (DUZENLEME_)
// fields and leave it in edit state; 10 fills a KDV2 counter-party row and 13 appends a
// Muhtasar payment row, 15 fills an income-determination row, each posted. Returns false for
// modes that copy into no dataset (1 to 7, 16 to 22).
bool mukellefSecimiUygula(int mode, const store::Dataset &mukellef, store::Dataset &target);

// The text a filter field takes from the taxpayer picker (modes 2 to 7 and 17 to 22).
QString mukellefFiltreDegeri(int mode, const store::Dataset &mukellef);

}  // namespace registry

#pragma once
// The quick search of the record browser without the panel: the delay
// before a search, the key range a typed text gives on an SQLite table, the
// comparison of a found key with the text, and the search on a record-file
// or string table, which moves to the first key that begins with the text.

#include "storage/table/dbenums.h"

#include <QString>

namespace melvok {

class TdbTreiber;

// The search delays: one to four characters wait for more typing, an
// emptied field and five characters or more search almost at once.
struct TBrowSuchIntervalle {
    int lang = 700;
    int kurz = 10;
};
int browSuchIntervall(const QString& t, const TBrowSuchIntervalle& iv = {});

// The key range of a typed text on an SQLite table. A numeric key with a
// numeric text selects that value (low = high). Any other text gives every
// key that begins with it: from the text to the text followed by the
// highest character, the same upper bound the prefix look-up builds, so
// "M" also finds "MÜLLER" (a text + "zzzzzzz" bound missed keys that go on
// with a character above "z"). An empty text gives no range at all: the
// whole table, not only the keys up to "zzzzzzz".
struct TBrowSuchBereich {
    QString low;
    QString high;
};
TBrowSuchBereich browSuchBereich(const QString& ss, bool keyIstNr, bool textIstZahl);
// The highest key that still begins with anfang.
QString browPraefixEnde(const QString& anfang);

// Whether a found key's beginning a matches the text b: exactly on the
// record-file driver, otherwise without blanks and case.
bool browSuchtextGleich(const QString& a, const QString& b, enumTreiberTyp typ);

// The search on a record-file or string table: the first record at or
// after ss in key keyNr; when its key does not begin with ss, the one
// before it (where such a key would stand). Found: key gets that record's
// key under keyNr and ref its reference; the driver stands on it.
bool browSuchfeldSatz(TdbTreiber& t, enumTreiberTyp typ, int keyNr, const QString& ss, QString& key,
                      qint64& ref);


} // namespace melvok

#pragma once
// TPunkteLauf: a walk over a log's QSOs that scores each one again with the
// points rule, stores the points that changed and sums points and QSOs per
// band slot. The recount of a whole log walks it in one batch; the log
// window walks it in slices after opening a long log, one batch per slice,
// so that the window shows at once and the operator can type meanwhile.

#include "contest/definitions/contesttype.h"
#include "refdata/dbprefix.h"

#include <QString>

#include <cstdint>

namespace melvok {

class TdbContest;

class TPunkteLauf {
public:
    // Walks qso (a handle of its own that reads whole rows); kopf is the
    // header table the points rule reads. Without a contest record or a
    // rule the walk only sums the stored points.
    TPunkteLauf(const TContestRec* contestRec, TdbContest& qso, TdbContest& kopf, TBerechnePunkteFunc f);
    TPunkteLauf(const TPunkteLauf&) = delete;
    TPunkteLauf& operator=(const TPunkteLauf&) = delete;

    // Scores up to n QSOs (every one left when n < 0) from where the walk
    // stands; true once the walk is past the last QSO. A write refused
    // ends the scoring: the rest of the walk only sums the stored points.
    bool schritte(int n);
    bool amEnde() const { return m_ende; }
    // The batch the scores since the last call were written in has ended:
    // stored, its new points count, else the points as they were stored.
    void batchEnde(bool gespeichert);
    // A write was refused (nothing more is scored).
    bool gescheitert() const { return m_gescheitert; }
    void setzeGescheitert() { m_gescheitert = true; }
    // QSOs walked so far.
    int anzahl() const { return m_anzahl; }

    // The sums of the batches ended so far (see batchEnde): points and QSOs
    // per band slot, the number of QSOs + 1 and the band of the last QSO in
    // the walk's order.
    TArrLongint255 punkte{};
    TArrLongint255 qso{};
    int wagqso = 1;
    char startband = 0;

private:
    const TContestRec* m_rec;
    TdbContest& m_qso;
    TdbContest& m_kopf;
    TBerechnePunkteFunc m_f;
    // The prefix tables the rule resolves calls in, kept for the walk: a
    // call that comes again is not resolved again.
    TdbPrefix m_prefix;
    TdbPrefix m_prefixEig;
    TdbPrefix m_prefixSpezial;
    TdbPrefix m_prefixCty;
    // The points of the running batch, new and as stored.
    TArrLongint255 m_neu{};
    TArrLongint255 m_alt{};
    bool m_begonnen = false;
    bool m_ende = false;
    bool m_gescheitert = false;
    int m_anzahl = 0;
};

// Tells the operator once that recounted points could not be stored, with
// the first failure's text (grund) below: anzahl < 0, the batch did not
// start; teilweise, the walk stored some slices before (the totals show
// what is stored either way).
void punkteNichtGespeichertMelden(int anzahl, const QString& grund, bool teilweise = false);
// The text of that message.
QString punkteNichtGespeichertText(int anzahl, const QString& grund, bool teilweise = false);

} // namespace melvok

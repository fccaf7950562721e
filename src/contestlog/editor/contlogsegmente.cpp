// The contest frequency segments: whether the frequency in the entry row
// may be used for the contest, band and mode in use. Several contests keep
// parts of the bands free of contest traffic; the others allow only their
// own segments on 160, 80 and 20 m.
#include "contestlog/window/contlogstd.h"

#include "ui/controls/hpedit.h"

namespace melvok {

namespace {

struct TFrequenzBereich {
    double von;
    double bis;
};

// The frequency is read as single precision and compared against limits
// held at double precision: a value typed exactly on a limit falls to the
// side its single-precision value lies on.
bool frequenzIn(float f, std::initializer_list<TFrequenzBereich> bereiche)
{
    const double d = double(f);
    for (const TFrequenzBereich& b : bereiche)
        if (d >= b.von && d <= b.bis)
            return true;
    return false;
}

} // namespace

bool frequenzImContestBereich(char16_t typ, const QString& mode, char band, float f)
{
    const bool cw = mode == QStringLiteral("CW");
    const bool ssb = mode == QStringLiteral("SSB");
    if (!cw && !ssb)
        return true;
    if (typ == char16_t(3)) {
        if (cw)
            return !frequenzIn(f, {{3.57, 3.8}, {7.04, 7.2}, {14.07, 14.35}});
        return !frequenzIn(f, {{3.65, 3.7}, {7.04, 7.06}, {7.1, 7.13}, {14.1, 14.125}, {14.3, 14.35}});
    }
    if (typ == u'W') {
        if (cw)
            return !frequenzIn(f, {{3.56, 3.8}, {7.04, 7.2}, {14.06, 14.35}});
        return !frequenzIn(f, {{3.65, 3.7}, {7.08, 7.13}, {14.1, 14.125}, {14.28, 14.35}, {21.35, 21.45}, {28.225, 28.4}});
    }
    if (typ == u'u') {
        if (cw)
            return !frequenzIn(f, {{3.5, 3.56}, {7.0, 7.039}});
        return !frequenzIn(f, {{3.5, 3.649}, {7.141, 7.2}, {7.0, 7.08}});
    }
    for (char16_t frei : {u'z', u'H', char16_t(2), char16_t(4), char16_t(5), char16_t(7), char16_t(15), char16_t(16)})
        if (typ == frei)
            return true;
    if (cw) {
        if (band == 'a')
            return frequenzIn(f, {{1.8099, 1.849}});
        if (band == 'b')
            return frequenzIn(f, {{3.5099, 3.56}});
        if (band == 'e')
            return frequenzIn(f, {{13.999, 14.06}});
        return true;
    }
    if (band == 'b')
        return frequenzIn(f, {{3.599, 3.65}, {3.699, 3.8}});
    if (band == 'e')
        return frequenzIn(f, {{14.1249, 14.3}});
    return true;
}

bool TContestLogStd::FrequenzImContestBereich()
{
    float f = 0;
    eFreq->GetValueX(f);
    return frequenzImContestBereich(GetTyp(), aktMode().str(), aktBand(), f);
}

} // namespace melvok

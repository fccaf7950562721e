// The QSO editor: the entry row read into the QSO buffer (the edit copy of
// the log's QSO table) and shown from it, the next QSO prepared, the clock
// that fills date and time and follows the band's time slots, and the small
// handlers of the entry fields.
#include "contestlog/window/contlogstd.h"

#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/helfer/contlogfenster.h"
#include "contestlog/layout/zeitfenster.h"
#include "core/dates/hpdates.h"
#include "core/services/programmfkt.h"
#include "core/services/statistikentype.h"
#include "core/text/hpstrings.h"
#include "refdata/baender.h"
#include "refdata/locator.h"
#include "refdata/modi.h"
#include "settings/setups.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/meldungen.h"
#include "ui/forms/formbauer.h"

#include <QLabel>

namespace melvok {

namespace {

constexpr TColor kEditorTeal = 0x808000;
constexpr TColor kEditorNavy = 0x800000;
constexpr TColor kEditorRot = 0x0000FF;

void editorTrace(const QString& s, int level)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, level);
}

// The field's value as GetValue reads it: without slashed zeros that is
// the field's text itself, taken without the copy in between (the row's
// fields are read some forty times for each imported QSO).
QString editorText(ThpEdit* e)
{
    if (!e->MitNull)
        return e->text();
    QString s;
    e->GetValue(s);
    return s;
}

// The report (part 1) padded or cut to 3 and adjusted to the mode: CW gets
// a 9 as third character when only that one is missing; phone modes have
// no tone report.
QString editorRapport(QString r, const QString& mode)
{
    r = r.leftJustified(3, QLatin1Char(' '), true);
    // A report of three still shares the field's text: it is read through
    // at() and written only where a character changes, as a write (and the
    // non-const []) copies the text first.
    if (mode == QStringLiteral("CW")) {
        if (r.at(2) == QLatin1Char(' ') && r.at(1) != QLatin1Char(' '))
            r[2] = QLatin1Char('9');
    } else if (mode == QStringLiteral("SSB") || mode == QStringLiteral("PR") || mode == QStringLiteral("FM")
               || mode == QStringLiteral("AM")) {
        if (r.at(2) != QLatin1Char(' '))
            r[2] = QLatin1Char(' ');
    }
    return r;
}

// A text label emptied for the next QSO. Inside an import run, which
// paints nothing and prepares the row for every record, a label without
// text is left alone: emptying it again would only ask for a repaint. (The
// run's end prepares the row as usual; these labels never show a picture.)
void editorTextLeeren(QLabel* l, bool imLauf)
{
    if (!imLauf || !l->text().isEmpty())
        l->clear();
}

// The window's focus to the call field (through the entry form, so the
// field is entered anew), its caption red.
void fokusInsCallfeld(TContestLogStd& f)
{
    if (f.eCall->isHidden())
        return;
    f.GetEingabeForm()->setFocus();
    f.eCall->setFocus();
    setzeSchriftfarbe(f.leCall, kEditorRot);
}

} // namespace

// --- The call as the operator types it ------------------------------------------------

// Control characters and blanks at both ends go first (a call typed or
// pasted with blanks or a line break around it is the call); then "-"
// becomes "/"; a blank inside becomes "/" (or goes when the call has a "/"
// already); a "#" at the end becomes "/p".
QString normalisiereEingabeCall(QString s)
{
    s = s.left(255);
    qsizetype a = 0;
    qsizetype e = s.size();
    while (a < e && s[a].unicode() < 33)
        ++a;
    while (e > a && s[e - 1].unicode() < 33)
        --e;
    s = s.mid(a, e - a);
    s.replace(QLatin1Char('-'), QLatin1Char('/'));
    for (qsizetype p = s.indexOf(QLatin1Char(' ')); p >= 0; p = s.indexOf(QLatin1Char(' '))) {
        if (s.contains(QLatin1Char('/')))
            s.remove(p, 1);
        else
            s[p] = QLatin1Char('/');
    }
    const qsizetype raute = s.indexOf(QLatin1Char('#'));
    if (raute >= 0 && raute == s.size() - 1)
        s = s.left(raute) + QStringLiteral("/p");
    return s;
}

// --- Entry row into the buffer --------------------------------------------------------------

void TContestLogStd::EditorInQSO()
{
    TdbContest& q = *sitzung().dbcontestQSO();
    const TContestRec& rec = AktContestRec();
    const bool swl = rec.SWLMode;
    const char16_t typ = GetTyp();

    // Inside a run a field whose row texts and buffer entry stand as the
    // last read left them is not read again: the write would put the same
    // bytes there. Only where every write so far was taken (a dropped field
    // is written again until it fits) and for the variable record, whose
    // entries can be compared as they stand.
    bool merkbar = sitzung().adifImportLaeuft() && (q.GetTyp() == eContestQSOVar || q.GetTyp() == eContestQSOVarTemp)
                         && !q.hatVerworfeneFelder();
    TLogSitzung::TEditorLeseMerk& merk = sitzung().editorLeseMerk;
    if (merkbar && merk.tabelle != &q) {
        merk = {};
        merk.tabelle = &q;
    }
    // The block as the last read left it: the fields kept there still hold
    // their entries, which need not be read to be compared.
    auto blockStand = [&q](auto&& mitBlock) {
        const TContLogVar& r = q.neuRecContestQSOVar;
        const std::int32_t laenge = r.CLLaenge;
        return mitBlock(laenge, r.clDaten, std::size_t(std::clamp(laenge, 0, kContLogVarBlock)));
    };
    const bool blockWieZuletzt = merkbar && blockStand([&](std::int32_t laenge, const std::uint8_t* daten, std::size_t n) {
                                     return merk.block.gleich(laenge, daten, n);
                                 });
    auto eintrag = [&](std::uint8_t tag) { return ToDatContest::GetContLogVarBytes(tag, q.neuRecContestQSOVar); };
    // Keeps a write the buffer took; forgets the field otherwise.
    auto behalte = [&](auto& feld, bool genommen, const auto& texte, std::uint32_t schalter, std::uint8_t tag) {
        if (merkbar && genommen)
            feld.merke(texte, schalter, {eintrag(tag)});
        else
            feld.vergiss();
    };

    // 1-2. Calls. A write the buffer takes also settles the block's length
    // and clears what lies behind its entries, as a write left out would
    // have: from the second call's write on nothing is left out unless it
    // was taken.
    const TZeilenFeldMerk<1>::Texte callText{editorText(eCall)};
    QString call;
    bool callAusgelassen = false;
    if (merkbar && merk.call.gleicheEingabe(callText, 0)
        && (blockWieZuletzt || merk.call.gleicheEintraege({eintrag(tagCALL)}))) {
        call = merk.callNormal;
        callAusgelassen = true;
    } else {
        call = normalisiereEingabeCall(callText[0]);
        behalte(merk.call, q.setclCALL(call), callText, 0, tagCALL);
        merk.callNormal = call;
    }
    if (!q.setclCall2(editorText(eCall2)) && merkbar) {
        // The call's write, done after the refused one, leaves the buffer
        // as it would have before it.
        merkbar = false;
        if (callAusgelassen)
            behalte(merk.call, q.setclCALL(call), callText, 0, tagCALL);
    }

    // 3-4. Date and time.
    ThpEdit* datum = GetDatumEdit();
    TZeilenFeldMerk<1>::Texte datumText;
    datum->KorrekturDatumEingabe(&datumText[0]);
    if (!merkbar || !merk.datum.gleicheEingabe(datumText, 0)
        || !(blockWieZuletzt || merk.datum.gleicheEintraege({eintrag(tagDatum)}))) {
        const QString& dt = datumText[0];
        const std::int32_t d =
            sitzung().editorDatumLesen(dt, PicDatum, [&] { return ToDates::DateStringToDate(dt, PicDatum); });
        behalte(merk.datum, q.setclDatum(d), datumText, 0, tagDatum);
    }
    ThpEdit* zeit = GetZeitEdit();
    TZeilenFeldMerk<1>::Texte zeitText;
    zeit->KorrekturZeitEingabe(&zeitText[0]);
    if (!merkbar || !merk.zeit.gleicheEingabe(zeitText, 0)
        || !(blockWieZuletzt || merk.zeit.gleicheEintraege({eintrag(tagZeit)}))) {
        QString zt = zeitText[0];
        if (zt.size() == 5)
            zt += QStringLiteral(":00");
        // An empty field, or one that does not hold a whole time, is no
        // time: read as 0 it would pass as midnight. A typed "00:00" is one.
        const std::int32_t z = zt.trimmed().isEmpty() || zt.size() != PicZeit.size()
                                    ? UngueltigeZeit
                                    : sitzung().editorZeitLesen(zt, PicZeit, [&] { return ToDates::TimeStringToTime(zt, PicZeit); });
        behalte(merk.zeit, q.setclZeit(z), zeitText, 0, tagZeit);
    }

    // 5-6. Name and QTH: what was typed, else what the call look-up found.
    // The kept value needs the look-up's value as it stands after the read.
    auto nameOderQTH = [&](ThpEdit* e, bool manuell, QString& wag, TZeilenFeldMerk<2>& feld, std::uint8_t tag,
                           bool (TdbContestBase::*setzen)(const QString&)) {
        const bool fokus = !e->isHidden() && e->isEnabled();
        const bool getippt = fokus && manuell;
        const std::uint32_t schalter = getippt ? 1u : 0u;
        // The field's text counts only where it is taken.
        const QString text = getippt ? editorText(e) : QString();
        if (merkbar && feld.gleicheEingabe({text, wag}, schalter)
            && (blockWieZuletzt || feld.gleicheEintraege({eintrag(tag)})))
            return;
        QString n;
        if (getippt) {
            n = oSetups ? oSetups->FuncGrossKlein(text) : text;
            if (!n.isEmpty())
                wag = n;
        } else {
            n = wag;
        }
        behalte(feld, (q.*setzen)(n), TZeilenFeldMerk<2>::Texte{text, wag}, schalter, tag);
    };
    nameOderQTH(eName, enamemanuell, wagCallname, merk.name, tagName, &TdbContestBase::setclName);
    nameOderQTH(eQTH, eqthmanuell, wagCallQTH, merk.qth, tagQTH, &TdbContestBase::setclQTH);

    // 7. Frequency.
    const TZeilenFeldMerk<1>::Texte freqText{eFreq->text()};
    if (!merkbar || !merk.freq.gleicheEingabe(freqText, 0)
        || !(blockWieZuletzt || merk.freq.gleicheEintraege({eintrag(tagfreq)}))) {
        const QString& ft = freqText[0];
        const float freq = sitzung().editorFreqLesen(ft, QString(), [&] { return float(ThpEdit::LeseZahl(ft)); });
        behalte(merk.freq, q.setclfreq(double(freq)), freqText, 0, tagfreq);
    }

    // 8-12. Sent and received exchange.
    // The read writes no mode: with the block as the last read left it, the
    // mode is the one that read found.
    const QString mode = blockWieZuletzt ? merk.mode : q.clMode();
    merk.mode = mode;
    // The four fields of one side, as read below.
    auto lies = [&](const QString* t) {
        QString p1 = editorRapport(t[0], mode);
        QString p2 = t[1];
        QString p3 = t[2];
        QString p4 = t[3];
        if (q.GetTyp() == eContestQSO && rec.ZweitRSTr == eRSTName) {
            const int len3 = int(p3.size());
            const int len4 = int(p4.size());
            // The joined exchange must fit the fixed record.
            if (rec.DrittRSTr == eRSTDOK)
                p2 = p2.left(std::max(0, 15 - len3));
            if (rec.DrittRSTr == eRSTQTH || rec.DrittRSTr == eRSTFrei)
                p2 = p2.left(std::max(0, 15 - len3));
            if (rec.DrittRSTr == eRSTDOK && (rec.ViertRSTr == eRSTLoc4 || rec.ViertRSTr == eRSTLoc6))
                p2 = p2.left(std::max(0, 15 - len3 - len4));
            if (rec.DrittRSTr == eRSTLfdNr && rec.ViertRSTr == eRSTDOK)
                p2 = p2.left(std::max(0, 15 - len3 - len4));
        }
        if (typ == char16_t(19) && oSetups) {
            p2 = oSetups->FuncGrossKlein(p2);
            p3 = oSetups->FuncGrossKlein(p3);
        }
        return std::array<QString, 4>{p1, p2, p3, p4};
    };
    const TZeilenFeldMerk<9, 2>::Texte rstTexte{editorText(eRSTs1), editorText(eRSTs2), editorText(eRSTs3),
                                               editorText(eRSTs4), editorText(eRSTr1), editorText(eRSTr2),
                                               editorText(eRSTr3), editorText(eRSTr4), mode};
    std::array<QString, 4> empf;
    if (merkbar && merk.rst.gleicheEingabe(rstTexte, swl ? 1u : 0u)
        && (blockWieZuletzt || merk.rst.gleicheEintraege({eintrag(tagRSTs), eintrag(tagRSTr)}))) {
        empf = {QString(), merk.empfWerte[0], merk.empfWerte[1], merk.empfWerte[2]};
    } else {
        const QString* texteS = rstTexte.data();
        const QString* texteR = rstTexte.data() + 4;
        const auto sent = lies(swl ? texteR : texteS);
        const bool rstsGenommen = q.setclRSTs(TContLogAlle::ErstelleRST(sent[0], sent[1], sent[2], sent[3]));
        empf = lies(swl ? texteS : texteR);
        const bool rstrGenommen = q.setclRSTr(TContLogAlle::ErstelleRST(empf[0], empf[1], empf[2], empf[3]));
        if (merkbar && rstsGenommen && rstrGenommen)
            merk.rst.merke(rstTexte, swl ? 1u : 0u, {eintrag(tagRSTs), eintrag(tagRSTr)});
        else
            merk.rst.vergiss();
        merk.empfWerte = {empf[1], empf[2], empf[3]};
    }

    // 13. Values of the received fields 2 to 4.
    TContLogAlle* regeln = contlogalle();
    TdbContest* kopfTab = KopfTabelle();
    const std::int32_t arten[3] = {rec.ZweitRSTr, rec.DrittRSTr, rec.ViertRSTr};
    ThpEdit* felder[3] = {swl ? eRSTs2 : eRSTr2, swl ? eRSTs3 : eRSTr3, swl ? eRSTs4 : eRSTr4};
    ThpEdit* gegenueber[3] = {swl ? eRSTr2 : nullptr, swl ? eRSTr3 : nullptr, swl ? eRSTr4 : nullptr};
    QWidget* fokus = GetEingabeForm()->focusWidget();
    for (int i = 0; i < 3; ++i) {
        const std::int32_t k = arten[i];
        const QString v = empf[size_t(i) + 1];
        const bool fokussiert = fokus && (fokus == felder[i] || (gegenueber[i] && fokus == gegenueber[i]));
        if (k == eRSTDOK) {
            // A DOK typed before the call is judged as one of a German
            // station (the placeholder call the multiplier check uses).
            const QString dokCall = call.isEmpty() ? QStringLiteral("DL0") : call;
            if (!regeln || !kopfTab || !regeln->IstDLCall(dokCall, *kopfTab)) {
                // The call typed after the DOK is not German: the DOK the
                // placeholder took is none of this station's.
                if (sitzung().dokMitPlatzhalter())
                    q.setclDOK(QString(), char(0));
                sitzung().setzeDokMitPlatzhalter(false);
                continue;
            }
            sitzung().setzeDokMitPlatzhalter(call.isEmpty());
            if (regeln->DOKok(v, *kopfTab)) {
                if (istJugendDOK(v)) {
                    // A "J" and a digit is the youth DOK form, not a DOK of
                    // the station worked: the DOK stays as it was. The
                    // operator is told when the field is left.
                } else {
                    const QString d = TContLogAlle::GetDistriktBuchstabe(v, rec);
                    q.setclDOK(v, d.isEmpty() ? char(0) : char(d[0].toLatin1()));
                }
            } else {
                q.setclDOK(QString(), char(0));
            }
        } else if (k == eRSTLoc4 || k == eRSTLoc6) {
            if (ToLocator::CheckLocPrim(v)) {
                if (v.size() >= 4) {
                    q.setclLOC(v);
                    q.setclkm(regeln && kopfTab ? regeln->GetContEntf(q.clLOC(), *kopfTab) : 0);
                }
            } else if (fokussiert) {
                // The editor reads the fields on every key: a message here
                // would take the operator's next keys. The field's fault is
                // named when the field is left (meldeFeldFehler).
                q.setclkm(0);
            }
        } else if (k == eRSTLfdNr) {
            if (typ == u'W' && regeln && kopfTab && regeln->IstDLCall(call, *kopfTab) && regeln->DOKok(v, *kopfTab)) {
                bool zahl = false;
                v.toInt(&zahl);
                if (!zahl && v.size() == 3) {
                    const QString d = TContLogAlle::GetDistriktBuchstabe(v, rec);
                    q.setclDOK(v, d.isEmpty() ? char(0) : char(d[0].toLatin1()));
                }
            }
        } else if (k == eRSTArea || k == eRSTLDK) {
            q.setclDOK(v, '\x01');
        } else if (k == eRSTUSStaat) {
            q.setclUSStaat(TContLogAlle::USStaatok(v));
        } else if (k == eRSTZahl2) {
            if (!v.left(2).trimmed().isEmpty())
                q.setclWAZ(v.left(2));
        } else if (k == eRSTZahl4) {
            if (!v.left(4).trimmed().isEmpty())
                q.setclCall2(v.left(4));
        } else if (k == eRSTCode6) {
            if (!v.left(6).trimmed().isEmpty())
                q.setclCall2(v.left(6));
        }
    }
    // The values above write none of the kept fields' entries.
    if (merkbar)
        blockStand([&](std::int32_t laenge, const std::uint8_t* daten, std::size_t n) { merk.block.merke(laenge, daten, n); });
    else
        merk.block.vergiss();
}

// --- Buffer into the entry row ------------------------------------------------------------

void TContestLogStd::QSOinEditor()
{
    TdbContest& q = *sitzung().dbcontestQSO();
    const TContestRec& rec = AktContestRec();
    const bool swl = rec.SWLMode;
    // An import run needs the entry fields only: they carry the values from
    // one check to the next. Labels, colours and the multiplier display
    // follow once, when the run ends.
    const bool anzeige = !sitzung().adifImportLaeuft();

    // 1-2. Calls; the caret goes behind a call that ends with "/".
    CallChangeSperre = true;
    const QString call = q.clCALL();
    if (sitzung().laufCallFolgt() && call.isEmpty()) {
        sitzung().setzeLaufCallLeer(true);
    } else {
        const bool ansEnde = editorText(eCall) != call && call.endsWith(QLatin1Char('/'));
        eCall->SetValue(call);
        if (ansEnde)
            eCall->setCursorPosition(int(eCall->text().size()));
    }
    eCall2->SetValue(q.clCall2());
    CallChangeSperre = false;

    // 3-4. Mode and band labels.
    const char pufferBand = q.clBandcode();
    const char band = pufferBand != 0 ? pufferBand : aktBand();
    sitzung().setzeBandName(oBaender && band != 0
                                ? oBaender->Code2BandName(QChar(char16_t(static_cast<unsigned char>(band))), false)
                                : QString());
    if (anzeige) {
        lMode->setText(q.clMode().isEmpty() ? aktMode().str() : q.clMode());
        lMode->adjustSize();
        lband->setText(sitzung().wagBand().str());
        lband->adjustSize();
    }

    // 5. Date and time.
    const std::int32_t datum = q.clDatum();
    const QString ds =
        datum < 1 ? QString() : sitzung().editorDatumZeigen(datum, PicDatum, [&] { return ToDates::DateToDateString(datum, PicDatum); });
    GetDatumEdit()->SetValue(ds);
    const std::int32_t zeit = q.clZeit();
    static const QString zeitBild = QStringLiteral("hh:mm");
    const QString zs =
        zeit < 0 ? QString() : sitzung().editorZeitZeigen(zeit, zeitBild, [&] { return ToDates::TimeToTimeString(zeit, zeitBild); });
    GetZeitEdit()->SetValue(zs);
    if (anzeige) {
        lDatum->setText(ds);
        lDatum->adjustSize();
        lZeit->setText(zs);
        lZeit->adjustSize();
    }

    // 6. The sent exchange.
    RSTChangeSperre = true;
    auto verbunden = [](const QString& p2, const QString& p3, const QString& p4) {
        QString s = p2;
        if (!p3.isEmpty() || !p4.isEmpty())
            s += QLatin1Char('/') + p3;
        if (!p4.isEmpty())
            s += QLatin1Char('/') + p4;
        return s;
    };
    auto setzeWennAnders = [](ThpEdit* e, const QString& teil) {
        if (editorText(e) != teil.toUpper())
            e->SetValue(teil);
    };
    auto zeigeLabel = [anzeige](QLabel* l, const QString& s) {
        if (!anzeige)
            return;
        l->setText(s);
        l->adjustSize();
    };
    // The side typed in the normal way: all four fields and two labels.
    auto normal = [&](const QString& r, ThpEdit* e1, ThpEdit* e2, ThpEdit* e3, ThpEdit* e4, QLabel* l1, QLabel* l2) {
        QString s1, s2, s3, s4;
        contlogZerlegeRST(r, s1, s2, s3, s4);
        e1->SetValue(s1);
        e2->SetValue(s2);
        e3->SetValue(s3);
        e4->SetValue(s4);
        zeigeLabel(l1, s1);
        zeigeLabel(l2, verbunden(s2, s3, s4));
    };
    // The other side: exchange fields 2 and 3 only when they differ, so a
    // value being typed stays as it is.
    auto schonend = [&](const QString& r, ThpEdit* e1, ThpEdit* e2, ThpEdit* e3, ThpEdit* e4, QLabel* l1, QLabel* l2,
                        QLabel* l3, QLabel* l4) {
        QString s1, s2, s3, s4;
        contlogZerlegeRST(r, s1, s2, s3, s4);
        e1->SetValue(s1);
        setzeWennAnders(e2, s2);
        setzeWennAnders(e3, s3);
        e4->SetValue(s4);
        zeigeLabel(l1, s1);
        zeigeLabel(l2, verbunden(s2, s3, s4));
        zeigeLabel(l3, s3);
        zeigeLabel(l4, s4);
    };
    if (!swl)
        normal(q.clRSTs(), eRSTs1, eRSTs2, eRSTs3, eRSTs4, lRSTs1, lRSTs2_);
    else
        schonend(q.clRSTs(), eRSTr1, eRSTr2, eRSTr3, eRSTr4, lRSTr1, lRSTr2_, lrstr3, lrstr4);

    // 7-8. Name and QTH, the call-name label.
    const QString n = q.clName().isEmpty() ? wagCallname : q.clName();
    const QString t = q.clQTH().isEmpty() ? wagCallQTH : q.clQTH();
    if (namechangesperre) {
        eName->SetValue(n);
        eQTH->SetValue(t);
    }
    wagCallname = n;
    wagCallQTH = t;
    if (anzeige) {
        lcallname->setText(n);
        lcallname->adjustSize();
        if (!lcallname->text().isEmpty())
            lqsopartner->setVisible(partnerHinweisZeigen());
        else
            lqsopartner->show();
    }

    // 9-10. The received exchange.
    QString rstr = q.clRSTr();
    if (GetTyp() == u'q') {
        QString s1, s2, s3, s4;
        contlogZerlegeRST(rstr, s1, s2, s3, s4);
        if (s4.isEmpty() && !n.isEmpty())
            rstr = TContLogAlle::ErstelleRST(s1, s2, s3, n + QLatin1Char('-'));
    }
    if (!swl)
        schonend(rstr, eRSTr1, eRSTr2, eRSTr3, eRSTr4, lRSTr1, lRSTr2_, lrstr3, lrstr4);
    else
        normal(rstr, eRSTs1, eRSTs2, eRSTs3, eRSTs4, lRSTs1, lRSTs2_);
    RSTChangeSperre = false;
    if (rec.ZweitRSTr != eRSTName)
        eRSTr2->setCursorPosition(int(eRSTr2->text().size()));

    // 11. The frequency shown: the band's default when the stored one lies
    // on another band (the buffer keeps its own). Not worked out at all
    // where the record's own frequency follows.
    if (!sitzung().laufFreqFolgt()) {
        double f = q.clfreq();
        if (oBaender && oModi && aktBand() != 0) {
            const QChar aktCode(char16_t(static_cast<unsigned char>(aktBand())));
            if (oBaender->Freq2Code(f) != aktCode) {
                const char16_t typ = GetTyp();
                if (typ == u'u' && aktBand() == 'b')
                    f = 3.7;
                else if (typ == u'u' && aktBand() == 'c')
                    f = 7.1;
                else
                    f = oBaender->Code2Freq(aktCode, oModi->GetModeCode(aktMode().str()));
            }
        }
        eFreq->SetValue(float(f));
    }
    if (!anzeige)
        return;

    // 12. Multipliers and score of the editor.
    AktualisiereMultiesUndPunkteImEditor(false);

    // 13. Label colours: captions teal, values navy; the score and
    // multiplier panels and a duplicate message keep theirs.
    for (const QPointer<QWidget>& w : components()) {
        auto* l = qobject_cast<QLabel*>(w.data());
        if (!l || l == lContestCaption)
            continue;
        bool ausgenommen = false;
        for (QWidget* p = l->parentWidget(); p; p = p->parentWidget())
            if (p == GridPanelBandauswertung || p == panelrechtsauswertung || p == panelrechtsmulties || p == peinmulti)
                ausgenommen = true;
        if (ausgenommen || l->text().contains(QStringLiteral("SCHON GEARBEITET"))
            || (l == lqsopartner && !m_wertHinweis.isEmpty()))
            continue;
        const int t2 = tag(l);
        if (t2 < 97)
            setzeSchriftfarbe(l, kEditorTeal);
        else if (t2 == 97)
            setzeSchriftfarbe(l, kEditorNavy);
    }
}

// --- The next QSO -----------------------------------------------------------------------------

void TContestLogStd::preeingabe(std::uint8_t wie, QObject* vonrechts)
{
    editorTrace(QStringLiteral("TContestLogStd.preeingabe in"), 1);
    TdbContest& q = *sitzung().dbcontestQSO();
    const TContestRec& rec = AktContestRec();
    const bool swl = rec.SWLMode;
    const char16_t typ = GetTyp();

    // 2-3.
    enamemanuell = false;
    eqthmanuell = false;
    freqscanorig = 0;
    btnCAT->hide();
    lqsopartner->setText(QStringLiteral("QSO-Partner"));
    lqsopartner->show();
    vergissWertHinweis();
    manuellloc.clear();
    // An import run lays out labels and buttons once, at its end.
    if (!sitzung().adifImportLaeuft()) {
        lqsopartner->adjustSize();
        TContLogFenster::EnableButtonsOben(true, panelButtonsa, panelButtonsb, PanelUnten,
                                           BrowLogbuch ? BrowLogbuch->CaptionPanel.data() : nullptr, nullptr,
                                           BrowLogbuch, QString(), BrowCtrlLog);
    }

    // 4.
    ewie = wie;
    if (wie == 0) {
        eRSTr2->show();
        if (TContLogAlle* r = contlogalle())
            r->warprefmenue = false;
        editorTextLeeren(lbeam, sitzung().adifImportLaeuft());
        editorTextLeeren(lqrb, sitzung().adifImportLaeuft());
        editorTextLeeren(lDXCCLand, sitzung().adifImportLaeuft());
    }

    // 5-6. Counts and serial numbers. The worked multipliers of the band
    // are counted for the display: an import run judges each record against
    // the log itself and counts them once, when it ends.
    if (!sitzung().adifImportLaeuft())
        ZaehleAktMulties();
    if (contlogalle()) {
        int lfd = 1, band = 1, mode = 1;
        sitzung().naechsteNummern(aktBand(), aktMode().str(), lfd, band, mode);
        sitzung().setzeNummern(lfd, band, mode);
    }

    // 7. A preset next serial, until the next save clears it.
    if (wie == 0) {
        const std::int32_t naechste = oSetups ? oSetups->getContest()->NaechsteLfdNr : 0;
        if (naechste > 0) {
            auto gesendet = [&](int art) { return rec.ZweitRSTs == art || rec.DrittRSTs == art; };
            TLogSitzung& s = sitzung();
            if (swl || gesendet(eRSTLfdNr))
                s.setzeNummern(naechste, s.aktnraufband(), s.aktnraufmode());
            else if (gesendet(eRSTLfdNrBand))
                s.setzeNummern(s.aktlfdnummer(), naechste, s.aktnraufmode());
            else if (gesendet(eRSTLfdNrMode))
                s.setzeNummern(s.aktlfdnummer(), s.aktnraufband(), naechste);
            else
                s.setzeNummern(naechste, s.aktnraufband(), s.aktnraufmode());
        }
        editorTextLeeren(leinmultiname, sitzung().adifImportLaeuft());
        editorTextLeeren(leinmulti, sitzung().adifImportLaeuft());
        // The empty picture of the single-multiplier display. Only a picture
        // ever goes into this label: inside a run one without a picture is
        // left alone, as the text labels above.
        if (!sitzung().adifImportLaeuft() || !imgeinmulti->pixmap().isNull() || !imgeinmulti->text().isEmpty())
            imgeinmulti->clear();
    }

    // 8. The cleared buffer with date, time, mode and band.
    q.Clear();
    q.setclDatum(AltDatum);
    q.setclZeit(altzeit);
    q.setclMode(aktMode().str());
    q.setclBandcode(aktBand());
    // The band's name for the trace. QSOinEditor below sets it anew from the
    // buffer before anything else reads it (a band change in between sets
    // its own): without a trace to write it is not worked out here.
    if (oProgrammFkt && oProgrammFkt->SQLMonitorAktiv()) {
        sitzung().setzeBandName(oBaender && aktBand() != 0
                                    ? oBaender->Code2BandName(QChar(char16_t(static_cast<unsigned char>(aktBand()))), false)
                                    : QString());
        editorTrace(QStringLiteral("TContestLogStd.preeingabe Band1 ") + sitzung().wagBand().str(), 0);
    }

    // 9. QSL flags of the header. Its three bytes needed here are read in
    // place: a copy of the whole header would give the same (zeros without
    // a header).
    const TdbContest* kopfTab = KopfTabelle();
    const bool mitKopf = kopfTab && kopfTab->GetTyp() == eContestKopf;
    const char kopfQslw = mitKopf ? kopfTab->neuRecContestKopf.kqslw : char(0);
    const char kopfQslr = mitKopf ? kopfTab->neuRecContestKopf.kqslr : char(0);
    const char kopfTyp = mitKopf ? kopfTab->neuRecContestKopf.typ : char(0);
    q.setclqsls(kopfQslw);
    q.setclQSLr(kopfQslr);
    aktqsls = kopfQslw;
    const char qs = aktqsls;
    const bool nein = qs == 0 || qs == ' ' || qs == 'N' || qs == 'n';
    if (!sitzung().adifImportLaeuft()) {
        lQSLs->setText(nein ? SprachText(QStringLiteral("&QSL senden: nein"), QStringLiteral("QSL send: no"))
                            : SprachText(QStringLiteral("&QSL senden: ja"), QStringLiteral("QSL send: yes")));
        lQSLs->adjustSize();
    }

    // 10-11.
    q.setcllfdNummer(sitzung().aktlfdnummer());
    q.setclNrAufBand(sitzung().aktnraufband());
    q.setclNrAufMode(std::uint16_t(sitzung().aktnraufmode()));
    AltCall.clear();

    // 12. The sent exchange with the current serials.
    QString r;
    if (typ != u'j') {
        r = QStringLiteral("59 ");
        if (const QString mode = q.clMode(); !mode.isEmpty()) {
            // The report depends on the mode alone, the same for a run's
            // records.
            r = sitzung().editorBerichtImMode(mode, QString(), [&] {
                QString b = QStringLiteral("599");
                ToModi::Mode59(b, mode, false);
                return b.leftJustified(3, QLatin1Char(' '), true);
            });
        }
    }
    TContestRec& aktRec = AktContestRec();
    if (!swl && oStrings) {
        auto serie = [&](std::int32_t art) -> std::optional<QString> {
            if (art == eRSTLfdNr)
                return oStrings->NullStr(sitzung().aktlfdnummer(), 3);
            if (art == eRSTLfdNrBand)
                return oStrings->NullStr(sitzung().aktnraufband(), 3);
            if (art == eRSTLfdNrMode)
                return oStrings->NullStr(sitzung().aktnraufmode(), 3);
            return std::nullopt;
        };
        if (auto s = serie(aktRec.ZweitRSTs))
            aktRec.sZweitRSTs = *s;
        if (auto s = serie(aktRec.DrittRSTs))
            aktRec.sDrittRSTs = *s;
    }
    QString x = aktRec.sZweitRSTs.str();
    if (!aktRec.sDrittRSTs.isEmpty())
        x += QLatin1Char('/') + aktRec.sDrittRSTs.str();
    if (!aktRec.sViertRSTs.isEmpty())
        x += QLatin1Char('/') + aktRec.sViertRSTs.str();
    if (x.isEmpty() && !swl && kopfTyp != '7' && kopfTyp != 'p' && oStrings)
        x = oStrings->NullStr(sitzung().aktlfdnummer(), 3);
    if (swl)
        x.clear();
    q.setclRSTs(r.leftJustified(3, QLatin1Char(' '), true) + x);

    // 13.
    q.setclRSTr(r.leftJustified(3, QLatin1Char(' '), true) + ((typ == u'9' && wie == 0) ? QStringLiteral("000") : QString()));

    // 14-17.
    if (q.clDatum() == 0)
        q.setclDatum(-1);
    if (lastBand != 0 && lastBand != aktBand()) {
        WechsleBand(lastBand, false);
        lastBand = 0;
    }
    wagCallname.clear();
    wagCallQTH.clear();
    // The next QSO's name and QTH come only from what is typed for it or
    // known for its call: the fields start empty, not with the last QSO's.
    // (A run's records write both fields themselves.)
    if (!sitzung().adifImportLaeuft()) {
        namechangesperre = true;
        eName->SetValue(QString());
        eQTH->SetValue(QString());
        namechangesperre = false;
    }
    if (lastfreq > 0)
        q.setclfreq(double(lastfreq));

    // 18-20.
    QSOinEditor();
    // An import run moves the focus and shows the score once, at its end:
    // each focus move leaves the call field and runs its checks again.
    if (sitzung().adifImportLaeuft()) {
        editorTrace(QStringLiteral("TContestLogStd.preeingabe out (import)"), 2);
        return;
    }
    if (!vonrechts)
        fokusInsCallfeld(*this);
    ZeigePunktestand();
    editorTrace(QStringLiteral("TContestLogStd.preeingabe out"), 2);
}

// --- The clock --------------------------------------------------------------------------------

void TContestLogStd::timerzeitTimer(QObject* Sender)
{
    (void)Sender;
    if (!sitzung().dbcontestQSO())
        return;
    TContestKopf kopf{};
    if (TdbContest* k = KopfTabelle())
        k->getRecKopf(kopf);
    if (kopf.stdBandauto_ukwmultityp != 0 && oDates) {
        bool gefunden = false;
        char ziel = bandNachZeitfenster(AktContestRec(), aktBand(), oDates->TodayUTC(), oDates->CurrentTimeUTC(), gefunden);
        // Without an active slot the band stays: band 0 would store QSOs
        // without a band and count them under no band.
        if (!gefunden || ziel == 0)
            ziel = aktBand();
        if (ziel != aktBand()) {
            EditorInQSO();
            if (sitzung().dbcontestQSO()->clCALL().isEmpty())
                WechsleBand(ziel, false);
            QSOinEditor();
        }
    }
    TContLogFenster::alleZeitTimer(*sitzung().dbcontestQSO(), GetDatumEdit(), GetZeitEdit(), lDatum, lZeit, datumauto, zeitauto);
}

char16_t TContestLogStd::GetTyp()
{
    // The type byte read where the header stands, as a copy of the whole
    // header would give it (a zeroed one without a header): asked several
    // times for every QSO, the copy cost more than the rest of the question.
    const TdbContest* k = KopfTabelle();
    const char typ = k && k->GetTyp() == eContestKopf ? k->neuRecContestKopf.typ : char(0);
    return char16_t(static_cast<unsigned char>(typ));
}

int TContestLogStd::BerechnePunkte(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO,
                                   TdbPrefix* dPrefix, TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpezial,
                                   TdbPrefix* dbPrefixCty)
{
    return PunkteFkt.BerechnePunkte(contestrec, dbContestKopf, dbContestQSO, dPrefix, dbPrefixEig, dbPrefixSpezial,
                                    dbPrefixCty);
}

TBerechnePunkteFunc TContestLogStd::BerechnePunkteFunc() { return PunkteFkt.alsFunktion(); }

// --- Handlers of the entry fields ----------------------------------------------------------------

void TContestLogStd::eNameChange(QObject* Sender)
{
    (void)Sender;
    if (namechangesperre)
        return;
    inNameChange = true;
    struct Zurueck {
        bool& b;
        ~Zurueck() { b = false; }
    } zurueck{inNameChange};
    const TContestRec& rec = AktContestRec();
    const QString name = editorText(eName);
    auto uebernimm = [](ThpEdit* e, const QString& s) {
        if (editorText(e) != s.toUpper())
            e->SetValue(s);
    };
    if (rec.ZweitRSTr == eRSTName && !name.isEmpty()) {
        uebernimm(eRSTr2, name);
        if (rec.DrittRSTr == eRSTQTH)
            uebernimm(eRSTr3, editorText(eQTH));
    }
    if (rec.DrittRSTr == eRSTName)
        uebernimm(eRSTr3, name);
    if (rec.ViertRSTr == eRSTName)
        uebernimm(eRSTr4, name);
}

void TContestLogStd::emodeChange(QObject* Sender)
{
    (void)Sender;
    if (emode->isHidden())
        return;
    sitzung().setzeBandUndMode(aktBand(), hpstring6(editorText(emode).left(6)));
    QString r = QStringLiteral("599");
    ToModi::Mode59(r, aktMode().str(), false);
    r = r.leftJustified(3, QLatin1Char(' '), true);
    eRSTr1->SetValue(r);
    eRSTs1->SetValue(r);
    lRSTr1->setText(r);
    lRSTs1->setText(r);
}

void TContestLogStd::eFreqChange(QObject* Sender)
{
    (void)Sender;
    // An import run colours the field once, at its end: the records' many
    // frequencies are never shown.
    if (sitzung().adifImportLaeuft())
        return;
    setzeSchriftfarbe(eFreq, FrequenzImContestBereich() ? kEditorNavy : kEditorRot);
}

void TContestLogStd::eRSTs1MouseDown(QObject* Sender)
{
    (void)Sender;
    eRSTs1->selectAll();
}

void TContestLogStd::eRSTr1MouseDown(QObject* Sender)
{
    (void)Sender;
    eRSTr1->selectAll();
}

void TContestLogStd::eRSTr3KeyPress(QObject* Sender, QChar& Key)
{
    (void)Sender;
    const char16_t typ = GetTyp();
    // Blanks may stand inside the exchange only where the contest wants
    // free text.
    if (Key == QLatin1Char(' ') && typ != u'i' && typ != char16_t(20) && typ != u'E')
        Key = QChar(0);
}

} // namespace melvok

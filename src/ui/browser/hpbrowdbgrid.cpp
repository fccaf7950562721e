/*
 * Puts a table grid on top of a data set that holds just a window of the rows. InitBrow creates
 * grid and model and ties the grid's events to handlers, InitDataSource resets the data set, and
 * SetDataQueryPrim opens it, lays out the columns and goes to the wanted record. Keys, clicks and
 * scroll bar moves change the current row in m_daten and then call ZeigeFenster, which tops up the
 * window, resets the model if the window changed and selects the current row. The model borrows
 * the marks in Selektion by pointer, while the owner's scroll bar follows later from a timer.
 */
#include "ui/browser/hpbrowdbgrid.h"

#include "core/services/programmfkt.h"
#include "settings/setups.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/table/dbbase.h"
#include "ui/browser/browrechnen.h"
#include "ui/browser/browtasten.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/mausgrids.h"
#include "ui/forms/vcldocklayout.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace melvok {

// --- The model ---------------------------------------------------------------------

void TBrowDBModell::setSpalten(const QVector<TBrowSpalte>& s)
{
    // Field names are turned into field numbers once here, so data() needs no search by name for
    // each text; a name the data set lacks is kept as -1. The lookup stays inside the reset,
    // because views ask for cells again as soon as it ends.
    beginResetModel();
    m_spalten = s;
    m_feld.clear();
    for (const auto& sp : m_spalten)
        m_feld << (m_daten ? m_daten->findField(sp.feldname) : -1);
    endResetModel();
}

void TBrowDBModell::neuGelesen()
{
    // The columns stay, but their field numbers are looked up again, since the data set may have
    // been opened anew or been given other computed fields since the last lookup.
    beginResetModel();
    m_feld.clear();
    for (const auto& sp : m_spalten)
        m_feld << (m_daten ? m_daten->findField(sp.feldname) : -1);
    endResetModel();
}

int TBrowDBModell::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, hence 0 for a valid parent. Otherwise the number is that of the
    // rows held in the window, not of the whole result, so it changes as the window is refilled.
    if (parent.isValid() || !m_daten)
        return 0;
    return int(m_daten->zeilen().size());
}

int TBrowDBModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_spalten.size());
}

QVariant TBrowDBModell::data(const QModelIndex& index, int role) const
{
    if (!m_daten || !index.isValid() || index.column() >= m_feld.size())
        return QVariant();
    if (role == Qt::DisplayRole) {
        const QVariant v = m_daten->wert(index.row(), m_feld[index.column()]);
        // Null and binary values appear as an empty cell instead of their converted text.
        if (v.isNull() || v.typeId() == QMetaType::QByteArray)
            return QString();
        return v.toString();
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == MarkiertRolle) {
        // An empty selection answers before hrowID is looked up by name, a search that would
        // otherwise run for each cell asked.
        if (!m_selektion || m_selektion->empty())
            return false;
        const int id = m_daten->wert(index.row(), m_daten->findField(QStringLiteral("hrowID"))).toInt();
        return m_selektion->count(id) > 0;
    }
    return QVariant();
}

QVariant TBrowDBModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_spalten.size() ? QVariant(m_spalten[section].titel) : QVariant();
    return QString(); // the indicator column carries no text
}

Qt::ItemFlags TBrowDBModell::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// --- The back end -------------------------------------------------------------------

ThpBrowDBGridCtrl::ThpBrowDBGridCtrl(ThpBrow* aowner) : ThpBrowDBAbfrage(aowner), m_daten(std::make_unique<TBrowDBDaten>()) {}

ThpBrowDBGridCtrl::~ThpBrowDBGridCtrl()
{
    // The grid is created on owner->GridUntergrund and may outlive this object. So the model loses
    // its pointer to m_daten, the resize callback that captures this is cut, and the flag keeps
    // DataSourceDataChange from starting a new timer. The timer has no parent and is therefore
    // deleted by hand.
    statechangenichtbeachten = true;
    if (DataSourceDB)
        DataSourceDB->setDaten(nullptr);
    if (DBControl)
        DBControl->OnViewportResize = nullptr;
    delete m_balkenTimer;
}

void ThpBrowDBGridCtrl::ProtokollDBGrid(const QString& text, const QString& table)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(QStringLiteral("browgrid - ***************** ") + text + QStringLiteral(" - ") + table,
                                 0);
}

void ThpBrowDBGridCtrl::Wartezeit(int ms)
{
    // The grid used to sleep here after every open, refresh and move, which
    // froze the one interface thread for that long each time; the data set
    // is ready when its call returns, so nothing is waited for.
    (void)ms;
}

void ThpBrowDBGridCtrl::InitBrow()
{
    // Methods that need the grid test DBControl first, since they can be called before this has
    // run; SichtbareZeilen, for instance, then assumes 20 rows.
    DBControl = new ThpMouseDBGrid(owner->GridUntergrund);
    DBControl->setObjectName(QStringLiteral("DBControl"));
    setAlign(DBControl, alClient);
    DBControl->setFrameShape(QFrame::StyledPanel);
    DBControl->setAutoFillBackground(true);
    QPalette pal = DBControl->palette();
    pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    DBControl->setPalette(pal);
    // The model is a child of the grid but owns neither rows nor marks, both are borrowed from
    // this object. They are set before setModel, so the grid's first questions already find them.
    DataSourceDB = new TBrowDBModell(DBControl);
    DataSourceDB->setDaten(m_daten.get());
    DataSourceDB->setSelektion(&Selektion);
    DBControl->setModel(DataSourceDB);
    // Each event handler set here does its work inside owner->geschuetzt. The bool it answers is
    // used in OnKeyDown alone, where false swallows the key.
    DBControl->OnMouseDown = [this](QObject* s, int b, unsigned sh, int x, int y) {
        owner->geschuetzt([&] {
            BrowGridMouseDown(s, TMouseButton(b), TShiftState(sh), x, y);
        });
    };
    // Every new size of the grid's rows area (the first layout when shown
    // included) fills the screen.
    DBControl->OnViewportResize = [this](QObject*) { owner->geschuetzt([&] { GridGroesseGeaendert(); }); };
    DBControl->OnMouseMove = [this](QObject* s, unsigned sh, int x, int y) {
        owner->geschuetzt([&] { BrowGridMouseMove(s, TShiftState(sh), x, y); });
    };
    DBControl->OnMouseUp = [this](QObject* s, int b, unsigned sh, int x, int y) {
        owner->geschuetzt([&] {
            owner->BrowGridMouseUp(s, TMouseButton(b), TShiftState(sh), x, y);
        });
    };
    DBControl->OnKeyDown = [this](QObject* s, int& key, unsigned sh) {
        const bool durch = owner->geschuetzt([&] {
            // Two zeros mean different things: a key without a virtual code leaves key as it is
            // for the grid, whereas a code that BrowGridOnKeyDown sets to 0 is used up and is
            // taken from the grid as well.
            std::uint16_t vk = browVirtualKey(key);
            if (vk == 0)
                return;
            owner->BrowGridOnKeyDown(s, vk, TShiftState(sh));
            if (vk == 0)
                key = 0;
        });
        if (!durch)
            key = 0; // shown once, not passed on
    };
    DBControl->OnKeyUp = [this](QObject* s, int& key, unsigned sh) {
        owner->geschuetzt([&] {
            std::uint16_t vk = browVirtualKey(key);
            owner->BrowGridOnKeyUp(s, vk, TShiftState(sh));
        });
    };
    DBControl->OnDblClick = [this](QObject* s) { owner->geschuetzt([&] { owner->BrowGridOnDoubleClick(s); }); };
    DBControl->OnDrawColumnCellNachher = [this](QPainter& p, const QRect& r, int col, int row, const QString& text,
                                                TGridDrawState st) {
        owner->geschuetzt([&] { BrowGridOnDrawColumnCell(p, r, col, row, text, st); });
    };
    DBControl->BrowZeiger = owner;
    DBControl->MarkierteAnzahl = [this]() { return int(Selektion.size()); };
    DBControl->fMouseEnter = [this](QObject* s) { owner->geschuetzt([&] { owner->BrowGridOnMouseEnter(s); }); };
    DBControl->fMouseLeave = [this](QObject* s) { owner->geschuetzt([&] { owner->BrowGridOnMouseLeave(s); }); };
    DBControl->OnMouseWheel = [this](QObject* s, int delta, bool& handled) {
        owner->geschuetzt([&] {
            owner->BrowMouseWheel(s, 0, delta, QPoint(), handled);
        });
    };
}

void ThpBrowDBGridCtrl::InitDataSource(bool reinit)
{
    // DatenquelleNeu closes and clears before it looks for the driver, so when this throws the old
    // statement is already forgotten. On success it has set QTableName, which SetDataQueryPrim
    // needs to open the table.
    if (!DatenquelleNeu(*m_daten, reinit, [this](TBrowDBDaten& d) { BrowGridFDQueryCalcFields(d); }))
        throw std::runtime_error("Die Tabelle der Liste liegt nicht in SQLite");
}

void ThpBrowDBGridCtrl::ReinitFields()
{
    FelderNeu(*m_daten);
}

void ThpBrowDBGridCtrl::Reinit()
{
    owner->AnpassungPanels();
}

void ThpBrowDBGridCtrl::SetHeaderFooterPrim(const QString& AHeader, const QString& AFooter, bool start,
                                            const TCol2key& col2key, const TbrFormat& brFormat, const QString& sFelder,
                                            bool updateerzwingen, bool aktualisierebrowser)
{
    // Without a driver the former header stays in lwHeader, and the grid branch below takes that
    // one over as FDHeader.
    if (owner->PBrowser && owner->PBrowser->UsedDriver) {
        owner->brCol2Key = col2key;
        owner->brFormat = brFormat;
        owner->lwHeader = AHeader;
    }
    if (DBControl) {
        QString felder = sFelder;
        felder.remove(QLatin1Char(' '));
        owner->FDFelder = felder;
        owner->FDHeader = owner->lwHeader;
        // The current key and record are read before the query runs and handed on as its goal, so
        // a list with a new header or order can come back to the record it stood on.
        SetHeaderFooterPrim2(start, owner->GetCurrentKeyStr(), GetCurrentDatRef(), eBrowRefExakt, updateerzwingen,
                             aktualisierebrowser);
    }
    // A footer made of just the character 254 counts as none.
    owner->lwFooter = (AFooter.isEmpty() || AFooter == QString(QChar(254))) ? QString() : AFooter;
}

void ThpBrowDBGridCtrl::SetHeaderFooterPrim2(bool start, const TKeyStr& NewKeyStr, qint64 NewRef,
                                             enumBrowRefMode RefMode, bool updateerzwingen, bool aktualisierebrowser)
{
    if (!DBControl)
        return;
    // The flag holds while the query and the font are worked on. A reported error falls through to
    // the line at the end that lowers it; an exception of another kind skips that line, so its
    // branch lowers the flag itself before passing it on.
    DBControl->nAnpassungDefaultrowheight = true;
    if (aktualisierebrowser) {
        try {
            SetDataQuery(updateerzwingen, NewKeyStr, NewRef, RefMode);
        } catch (const std::exception& e) {
            // The list stays as it was; the operator learns why.
            zeigeDBFehlermeldung(QString::fromUtf8("Die Liste konnte nicht neu gelesen werden; sie zeigt den "
                                                   "vorigen Stand."),
                                 QString::fromUtf8(e.what()));
        } catch (...) {
            DBControl->nAnpassungDefaultrowheight = false;
            throw;
        }
    }
    if (start)
        owner->GridSetFontSettingsX(QStringLiteral("-"), -1, QFont::Normal, false);
    DBControl->nAnpassungDefaultrowheight = false;
    DBControl->viewport()->update();
}

void ThpBrowDBGridCtrl::SetAndUpdateBrowserEx(const TKeyStr& NewKeyStr, qint64 NewRef, enumBrowRefMode RefMode,
                                              bool updateerzwingen)
{
    // With StartOhneAktualisierung set no query runs: the marks are dropped, the font is set and
    // the grid is repainted over the rows it has.
    owner->internselect_LoescheAlleMarker();
    SetHeaderFooterPrim2(true, NewKeyStr, NewRef, RefMode, updateerzwingen, !owner->StartOhneAktualisierung);
}

void ThpBrowDBGridCtrl::SetDataQuery(bool updateerzwingen, const TKeyStr& NewKeyStr, qint64 NewRef,
                                     enumBrowRefMode RefMode)
{
    // A locked table or one outside SQLite ends here without a message. NaechsteAbfrage and
    // SetDataQueryPrim rely on this test, as they follow the driver pointers without checking
    // them.
    if (!SqlZugriff())
        return;
    QString sordert, sorderq;
    TSqlBedingung where;
    // RefMode goes in by reference: a mode waiting in naechsterRefMode replaces the caller's, and
    // SetDataQueryPrim then works with the replaced one.
    NaechsteAbfrage(NewKeyStr, NewRef, RefMode, sordert, sorderq, where);
    SetDataQueryPrim(sordert, sorderq, true, where, owner->FDHeader, updateerzwingen, NewKeyStr, NewRef, RefMode);
    owner->GridSetFontSettingsX(QStringLiteral("-"), -1, QFont::Normal, false);
}

void ThpBrowDBGridCtrl::EnableControls_()
{
    // Runs the remembered statement again. If text, header, limit and grouping are still the same
    // and the data set is open, it is not reopened, and DisableControls_ decides whether the rows
    // are at least refreshed.
    SetDataQueryPrim(lastdataquery_sordert, lastdataquery_sorderq, lastdataquery_orderstandard, lastdataquery_swhere,
                     lastdataquery_fdheader, DisableControls_, lastdataquery_NewKeyStr, lastdataquery_NewRef,
                     lastdataquery_RefMode);
}

// Works in steps: reopen if the statement changed, else refresh if forced, then go to the goal and
// show the window. A NewRef of 1 or more wins over NewKeyStr; with neither, RefMode picks an end
// of the list. A std::exception from these query steps is shown to the operator here and does not
// reach the caller.
void ThpBrowDBGridCtrl::SetDataQueryPrim(const QString& sordert, const QString& sorderq, bool orderstandard,
                                         const TSqlBedingung& swhere, const QString& fdheader, bool updateerzwingen,
                                         const TKeyStr& NewKeyStr, qint64 NewRef, enumBrowRefMode RefMode)
{
    (void)sordert;
    ProtokollDBGrid(QStringLiteral("ThpBrowDBGridCtrl.SetDataQueryPrim in"), QTableName);
    LastResultLocate = false;
    owner->sperrecalcfields = false;
    const bool altSperre = owner->sperreafterscroll;
    // refresh_Position calls ZeigeFenster on its own, which must not fire OnAfterScroll for a
    // half-finished position. The former value is put back before the last ZeigeFenster, so the
    // event comes once at the end, unless the caller holds the lock itself.
    owner->sperreafterscroll = true;
    TdbTreiber* drv = owner->PBrowser->UsedDriver;
    try {
        // The statement as a text for the unchanged test: values are part of
        // it, so another value runs the query again.
        QString werteText;
        for (const QVariant& v : swhere.werte)
            werteText += QLatin1Char('|') + v.toString();
        // If a bound value goes from 5 to 7 while the condition text stays the same, the text ends
        // in |7 instead of |5 and no longer equals altsqltext.
        const QString sqltext = sorderq + swhere.sql + werteText;
        bool neu = false;
        bool aufgefrischt = false;
        // The data set must be open as well: after a failed open the remembered text already
        // matches, and isOpen is what makes the next call try again. A new header alone also
        // counts as a change, because the columns are laid out right after an open.
        const bool unveraendert = m_daten->isOpen() && sqltext == altsqltext && altFDHeader == fdheader
                                  && owner->FDLimit == altlimit && owner->FDGroupBy == altgroupby;
        if (!unveraendert) {
            m_daten->close();
            altsqltext = sqltext;
            altlimit = owner->FDLimit;
            altgroupby = owner->FDGroupBy;
            neu = true;
            TBrowAbfrage a;
            a.tabelle = QTableName;
            a.order = sorderq;
            a.where = swhere;
            a.groupBy = owner->FDGroupBy;
            a.limit = owner->FDLimit;
            a.orderStandard = orderstandard;
            TSqlBedingung statement;
            QString fehler;
            // The finished statement is not read again below. Building it can refuse the query
            // with a reason, while the data set gets table, order and condition singly and pages
            // through them itself.
            if (!browSelectBauen(a, statement, &fehler))
                throw std::runtime_error(fehler.toStdString());
            ProtokollDBGrid(QStringLiteral("dataquery open (TBrowDBDaten) ") + QTableName + QLatin1Char(':') + sorderq
                                + QStringLiteral(" Fi:") + swhere.sql,
                            QTableName);
            // Paged along the order with the logbook's tie rule; the row
            // limit turns it as the whole statement would.
            const QString order = browOrderMitLimit(QTableName, sorderq, 0, orderstandard);
            m_daten->setQuelle(drv->SqLiteTreiber->connection(), QTableName, OrderSpalten(order), swhere,
                               owner->FDGroupBy, owner->FDLimit);
            // Screen and window size are set before open, so that the first read already fits
            // them. With 25 visible rows the window is 2 * 25 + 2 = 52 rows.
            m_daten->setSichtbar(SichtbareZeilen());
            m_daten->setFensterGroesse(2 * SichtbareZeilen() + 2);
            if (!m_daten->open(false))
                throw std::runtime_error(m_daten->lastError().toStdString());
            // Lowered so that the columns are laid out again even under the same header. Despite
            // its name FDQueryBeforeOpen has to run after open, because it reads the field names
            // of the opened data set.
            warbeforeopen = false;
            FDQueryBeforeOpen();
            Wartezeit(50);
        }
        altFDHeader = fdheader;
        if (!neu && updateerzwingen) {
            ProtokollDBGrid(QStringLiteral("DB refresh ") + QTableName, QTableName);
            // A record to go to that is not the current one is read afresh
            // by the move itself; reading the old screen first is wasted.
            const bool sprung = NewRef >= 1 && GetCurrentDatRef() != NewRef
                                && (RefMode == eBrowRefExakt || RefMode == eBrowRefNaechste);
            // Without a record or key to go to, the move below goes to the
            // first or the last row: that read is fresh when the window is
            // marked stale, so the old screen is not read first.
            const bool zuEinemEnde =
                NewRef < 1 && browKeyText(NewKeyStr).isEmpty() && RefMode != eBrowRefNone;
            if (!sprung && !(zuEinemEnde && m_daten->fensterVeraltet()))
                refresh_Position(true);
            // Set even when the read was left out, since in those cases the move below brings the
            // fresh rows.
            aufgefrischt = true;
        }
        bool positioniert = false;
        auto erste = [&]() {
            m_daten->first();
            positioniert = true;
            Wartezeit(50);
        };
        auto letzte = [&]() {
            m_daten->last();
            positioniert = true;
            Wartezeit(50);
        };
        // Taken before the move: a current index of 12 with the top row at 10 gives screen row 2,
        // and locate gets this number to put the found record at the same height.
        const int screenRow = m_daten->aktIndex() >= 0 ? m_daten->aktIndex() - m_daten->obenIndex() : 0;
        bool verfehlt = false;
        const QString keyText = browKeyText(NewKeyStr);
        if (NewRef >= 1) {
            const qint64 akt = GetCurrentDatRef();
            // Standing on the wanted record is enough after an open or a refresh. What still moves
            // is another current record, a call in which nothing was read, or a new query with
            // eBrowRefErste.
            if (akt != NewRef || (!neu && !aufgefrischt) || (neu && RefMode == eBrowRefErste)) {
                switch (RefMode) {
                case eBrowRefErste: erste(); break;
                case eBrowRefLetzte: letzte(); break;
                case eBrowRefExakt:
                case eBrowRefNaechste:
                    LastResultLocate = m_daten->locate(NewRef, screenRow);
                    positioniert = true;
                    // A locate that reports success but leaves another record current counts as a
                    // miss too. LastResultLocate then becomes false and the window is read again
                    // at the end.
                    verfehlt = !LastResultLocate || GetCurrentDatRef() != NewRef;
                    if (verfehlt)
                        LastResultLocate = false;
                    Wartezeit(50);
                    break;
                case eBrowRefNone: break;
                }
            }
        } else if (!keyText.isEmpty()) {
            switch (RefMode) {
            case eBrowRefErste: erste(); break;
            case eBrowRefLetzte: letzte(); break;
            case eBrowRefExakt:
            case eBrowRefNaechste:
                // On the wanted key already, nothing is searched. After a new open positioniert
                // then stays false, which leads to the reread at the end.
                if (owner->GetCurrentKeyStr() == NewKeyStr && m_daten->aktIndex() >= 0)
                    break;
                {
                    QVariantList werte;
                    // A compound key has || between its parts: A||7 gives the two search values A
                    // and 7. An empty part is kept, so the later ones do not slip into its place.
                    for (const QString& t : keyText.split(QStringLiteral("||")))
                        werte << t;
                    m_daten->findNearest(werte);
                    positioniert = true;
                    Wartezeit(50);
                }
                break;
            case eBrowRefNone: break;
            }
        } else {
            // Without record and key the mode picks an end: eBrowRefExakt goes to the first row
            // like eBrowRefErste, eBrowRefNaechste to the last like eBrowRefLetzte. eBrowRefNone
            // moves nothing.
            switch (RefMode) {
            case eBrowRefExakt:
            case eBrowRefErste: erste(); break;
            case eBrowRefLetzte:
            case eBrowRefNaechste: letzte(); break;
            case eBrowRefNone: break;
            }
        }
        if ((neu && !positioniert) || verfehlt)
            refresh_Position(true);
    } catch (const std::exception& e) {
        zeigeDBFehlermeldung(QString::fromUtf8("Die Liste konnte nicht gelesen oder nicht auf den gesuchten "
                                               "Eintrag gestellt werden."),
                             QString::fromUtf8(e.what()));
    }
    owner->sperrecalcfields = false;
    owner->sperreafterscroll = altSperre;
    ZeigeFenster();
    ProtokollDBGrid(QStringLiteral("ThpBrowDBGridCtrl.SetDataQueryPrim out (") + swhere.sql + QLatin1Char(' ')
                        + sorderq + QLatin1Char(')'),
                    QTableName);
}

void ThpBrowDBGridCtrl::FDQueryBeforeOpen()
{
    // A call that comes in while the columns are being laid out does nothing; the running one
    // finishes the work.
    if (inqueryopen)
        return;
    // Under the same header with the columns laid out there is nothing to do. SetDataQueryPrim
    // lowers warbeforeopen beforehand, so this exit is not taken after a fresh open.
    if (owner->FDHeader == altFDHeader && warbeforeopen) {
        warbeforeopen = true;
        return;
    }
    inqueryopen = true;
    ProtokollDBGrid(QStringLiteral("FDQueryBeforeOpen in"), QTableName);
    try {
        altFDHeader = owner->FDHeader;
        // Only the stored fields are passed on. Computed ones left from an earlier header would
        // otherwise be taken for columns of the table and not be listed in calc.
        QStringList gespeichert = m_daten->fieldNames().mid(0, m_daten->storedFieldCount());
        QStringList calc;
        const QVector<TBrowSpalte> spalten = browSpaltenAusHeader(owner->FDHeader, owner->FDFelder, gespeichert, &calc);
        // The old computed fields go before the new ones are added, and the new ones must be there
        // before setSpalten, which looks up each column's field and would note -1 for one still
        // missing.
        m_daten->clearCalcFields();
        FDAnzCalcFields = 0;
        FDCalcFields.clear();
        for (const QString& c : calc) {
            m_daten->addCalcField(c);
            ++FDAnzCalcFields;
            FDCalcFields += QLatin1Char(';') + c;
        }
        // A new heading brings its own widths: the columns of another sort
        // key stand in another order and must not keep the old ones.
        DataSourceDB->setSpalten(spalten);
        SpaltenBreitenSetzen();
    } catch (...) {
        // The columns could not be laid out: the caller shows why.
        inqueryopen = false;
        throw;
    }
    warbeforeopen = true;
    inqueryopen = false;
    ProtokollDBGrid(QStringLiteral("FDQueryBeforeOpen out"), QTableName);
}

// Reads the window again or, without neueinlesen, locates the current record again on its screen
// row. The answer tells whether the same record is current afterwards; it is false, for instance,
// when the record has been deleted and another took its place. With fewer than two rows held
// nothing is compared and the answer is true.
bool ThpBrowDBGridCtrl::refresh_Position(bool neueinlesen)
{
    const bool altSperre = owner->sperreafterscroll;
    owner->sperreafterscroll = true;
    bool result = true;
    if (m_daten->zeilen().size() < 2) {
        if (neueinlesen)
            m_daten->refresh();
        ProtokollDBGrid(QStringLiteral("dataquery refresh out (nur refresh)"), QTableName);
    } else {
        const qint64 h = GetCurrentDatRef();
        ProtokollDBGrid(QStringLiteral("dataquery refresh %1,%2,%3")
                            .arg(m_daten->aktIndex() - m_daten->obenIndex())
                            .arg(m_daten->sichtbar())
                            .arg(h),
                        QTableName);
        // The window is read again around the row, on its screen row (the
        // last grid row stays the last one).
        if (neueinlesen)
            m_daten->refresh();
        else
            m_daten->locate(h, m_daten->aktIndex() - m_daten->obenIndex());
        result = GetCurrentDatRef() == h;
        Wartezeit(50);
        ProtokollDBGrid(QStringLiteral("dataquery refresh out (mit bookmark)"), QTableName);
    }
    // Put back before ZeigeFenster, so that OnAfterScroll fires there unless the caller already
    // held the lock.
    owner->sperreafterscroll = altSperre;
    ZeigeFenster();
    return result;
}

void ThpBrowDBGridCtrl::refresh_Position2()
{
    m_daten->refresh();
    Wartezeit(50);
    ZeigeFenster();
}

qint64 ThpBrowDBGridCtrl::GetCurrentDatRef()
{
    // The record number of the current row. 0 stands for no readable number, which fits the tests
    // for NewRef >= 1 in SetDataQueryPrim.
    const QVariant v = m_daten->fieldValue(QStringLiteral("hrowID"));
    bool ok = false;
    const qint64 r = v.toLongLong(&ok);
    return ok ? r : 0;
}

int ThpBrowDBGridCtrl::GetCurrentRec()
{
    // The answer is a status, not a row number: 0 when the current row has a hrowID of 0 or more,
    // otherwise 1.
    if (m_daten->fieldNames().isEmpty() || m_daten->aktIndex() < 0)
        return 1;
    bool ok = false;
    const qint64 r = m_daten->fieldValue(QStringLiteral("hrowID")).toLongLong(&ok);
    return ok && r >= 0 ? 0 : 1;
}

TBrowDBDaten* ThpBrowDBGridCtrl::GetDataSet()
{
    // Null until InitBrow has made the grid. The data set stays owned by this object, so the
    // pointer must not be deleted or kept longer than it.
    return DBControl ? m_daten.get() : nullptr;
}

QString ThpBrowDBGridCtrl::GetFeldWert(const QString& Feldname)
{
    if (!m_daten->hasField(Feldname))
        return QString();
    return m_daten->fieldValue(Feldname).toString();
}

// Sets the width of each column that has a heading and returns their sum, plus 1 for each and 5 at
// the start. In ebrLayoutLang the width comes from FOnBrowColWidthsEx, else from FOnBrowColWidths,
// and without either from the one remembered in RegArr. A handler's answer of 0 or less keeps the
// default, and other layouts use the default throughout.
int ThpBrowDBGridCtrl::GridResetColwidths()
{
    if (!DBControl || !DataSourceDB)
        return 5;
    const int w = qMax(1, owner->brzBreite());
    const QStringList items = owner->FDHeader.split(QLatin1Char(';'));
    int total = 5;
    QString zeile = QStringLiteral("GRC ") + QString::number(owner->BrowID) + QLatin1Char(':');
    for (int i = 0; i < items.size() && i < DataSourceDB->columnCount(); ++i) {
        // The default width counts the item as written: headings are padded
        // with blanks to the width their values need.
        const QString item = items[i].trimmed();
        // At w = 8 a heading padded to 10 characters gives 8 * 11 = 88 pixels.
        int breite = w * (int(items[i].size()) + 1);
        if (owner->brLayout == ebrLayoutLang && owner->FOnBrowColWidthsEx) {
            const int b = owner->FOnBrowColWidthsEx(i + 1, item);
            if (b > 0)
                breite = b;
        } else if (!owner->FOnBrowColWidths || owner->brLayout != ebrLayoutLang) {
            const int key = owner->GetCurrentKeyNr();
            // The limits on key and i guard the indexes into RegArr.Spalten; outside them the
            // default width stays.
            if (owner->brLayout == ebrLayoutLang && key >= 1 && key <= 60 && i <= 50) {
                const int gemerkt = owner->RegArr.Spalten[std::size_t(key)][std::size_t(i)];
                if (gemerkt > 0 && gemerkt < DBControl->width()) {
                    const double skal = oSetups ? oSetups->getFontSkalFaktor() : 1.0;
                    // A remembered 100 becomes 125 at a font factor of 1.25 and an FScale of 1. An
                    // FScale of 0 means not set and must not make the column vanish.
                    breite = int(std::lround(gemerkt * skal * (owner->FScale == 0 ? 1 : owner->FScale)));
                }
            }
        } else {
            const int b = owner->FOnBrowColWidths(i + 1);
            if (b > 0)
                breite = b;
        }
        DBControl->setColumnWidth(i, breite);
        total += breite + 1;
        zeile += QString::number(breite) + QLatin1Char(';');
    }
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(zeile, 0);
    return total;
}

void ThpBrowDBGridCtrl::SpaltenBreitenSetzen()
{
    if (!DBControl || !DataSourceDB || DataSourceDB->columnCount() == 0)
        return;
    (void)GridResetColwidths();
    // The last column's own width is noted before it is stretched. LetzteSpalteFuellen needs it as
    // the lower limit, so that the column can shrink back when the grid gets narrower.
    m_letzteBasis = DBControl->columnWidth(DataSourceDB->columnCount() - 1);
    LetzteSpalteFuellen();
}

void ThpBrowDBGridCtrl::LetzteSpalteFuellen()
{
    // In the table view the columns fill the grid: the last one takes what
    // the others leave, never less than its own width. Done again on every
    // resize, so a grid laid out after its columns were set fills too.
    if (!DBControl || !DataSourceDB || DataSourceDB->columnCount() == 0 || m_letzteBasis <= 0
        || owner->brLayout != ebrLayoutLang)
        return;
    const int letzte = DataSourceDB->columnCount() - 1;
    int andere = 0;
    for (int i = 0; i < letzte; ++i)
        andere += DBControl->columnWidth(i);
    // In a viewport of 600 pixels with 450 taken by the others the last column gets 150. With 550
    // taken and an own width of 100 it stays at 100, and the columns together are wider than the
    // grid.
    const int rest = DBControl->viewport()->width() - andere;
    DBControl->setColumnWidth(letzte, qMax(m_letzteBasis, rest));
}

int ThpBrowDBGridCtrl::GridSelectAll()
{
    // Marking all rows belongs to the marks; the count is the result's.
    return int(m_daten->recordCount());
}

int ThpBrowDBGridCtrl::SichtbareZeilen() const
{
    if (!DBControl)
        return 20;
    // Whole rows count: 510 pixels at 20 each give 25. The two lower limits prevent a division by
    // zero and keep the answer at 1 or more, even for a grid without height.
    const int h = DBControl->viewport()->height();
    const int rh = qMax(1, DBControl->DefaultRowHeight());
    return qMax(1, h / rh);
}

// Brings the grid in line with m_daten after a move. The order matters: rows are filled in first,
// then the model is reset, and position and selection come after that, because a model reset
// clears the selection.
void ThpBrowDBGridCtrl::ZeigeFenster()
{
    if (!DBControl || !DataSourceDB)
        return;
    // The screen may have grown since the window was read (a larger
    // window or panel, or a grid laid out after the first page): rows are
    // read until it is full again.
    m_daten->setFensterGroesse(2 * SichtbareZeilen() + 2);
    m_daten->fuelleSichtbar(SichtbareZeilen());
    // While fensterStand is the one last shown, a move costs no model reset; only position and
    // selection are set.
    if (m_daten->fensterStand() != m_gezeigt) {
        m_gezeigt = m_daten->fensterStand();
        DataSourceDB->neuGelesen();
    }
    // This is the grid's own bar, which counts rows within the window. The owner's VertScrollBar
    // stands for the whole result and is set by BalkenNachziehen.
    const int oben = m_daten->obenIndex();
    DBControl->verticalScrollBar()->setValue(oben);
    if (m_daten->aktIndex() >= 0) {
        const QModelIndex i = DataSourceDB->index(m_daten->aktIndex(), 0);
        DBControl->selectionModel()->setCurrentIndex(
            i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    DataSourceDataChange();
    // Comes last, when grid and data set agree on the current row.
    if (OnAfterScroll && !owner->sperreafterscroll)
        OnAfterScroll();
}

void ThpBrowDBGridCtrl::GridGroesseGeaendert()
{
    // A size change can arrive before the first open or while data access is locked; no rows may
    // be read then.
    if (m_inGroesse || !DBControl || !DataSourceDB || !m_daten->isOpen() || owner->Datenzugriff_gesperrt)
        return;
    // Showing the filled window can lay the grid out again (its scroll
    // bars); that second size change is taken by this one.
    m_inGroesse = true;
    LetzteSpalteFuellen();
    ZeigeFenster();
    m_inGroesse = false;
}

void ThpBrowDBGridCtrl::DataSourceDataChange()
{
    if (statechangenichtbeachten)
        return;
    // The bar is set after the move, from a zero timer: counting the rows
    // and the current row's number is not part of a page's work.
    if (!m_balkenTimer) {
        m_balkenTimer = new QTimer();
        m_balkenTimer->setSingleShot(true);
        // The owner is the context of the connection, so Qt drops it when the owner is destroyed.
        QObject::connect(m_balkenTimer, &QTimer::timeout, owner, [this]() {
            owner->geschuetzt([this] { BalkenNachziehen(); });
        });
    }
    // Starting a running timer begins its interval anew, so a quick run of moves leads to one
    // update of the bar after the last of them.
    m_balkenTimer->start(BalkenIntervall);
}

void ThpBrowDBGridCtrl::BalkenNachziehen()
{
    if (!owner->VertScrollBar || !m_daten->isOpen())
        return;
    // The count is kept, because OnScroll works out its page step in the icon layout from it
    // without counting again.
    FilterCount = int(m_daten->recordCount());
    const int pos = browScrollPosition(int(m_daten->recNo()), owner->VertScrollBar->maximum(), FilterCount);
    // A negative position leaves the bar where it is.
    if (pos >= 0)
        owner->VertScrollBar->setValue(pos);
}

void ThpBrowDBGridCtrl::FirstPage()
{
    ProtokollDBGrid(QStringLiteral("dataquery first in"), QTableName);
    m_daten->first();
    ZeigeFenster();
    ProtokollDBGrid(QStringLiteral("dataquery first out"), QTableName);
}

void ThpBrowDBGridCtrl::LastPage()
{
    ProtokollDBGrid(QStringLiteral("dataquery last in"), QTableName);
    m_daten->last();
    ZeigeFenster();
    ProtokollDBGrid(QStringLiteral("dataquery last out"), QTableName);
}

void ThpBrowDBGridCtrl::PageDown()
{
    // One row less than the screen holds: with 25 visible rows the move is 24, and at least 1 row
    // on a very low grid.
    const int n = qMax(1, SichtbareZeilen() - 1);
    ProtokollDBGrid(QStringLiteral("MoveBy Pgdwn in (%1)").arg(n), QTableName);
    m_daten->moveBy(n);
    ZeigeFenster();
}

void ThpBrowDBGridCtrl::PageUp()
{
    const int n = qMax(1, SichtbareZeilen() - 1);
    ProtokollDBGrid(QStringLiteral("MoveBy Pgup in (%1)").arg(n), QTableName);
    m_daten->moveBy(-n);
    ZeigeFenster();
}

void ThpBrowDBGridCtrl::LineDown()
{
    m_daten->moveBy(1);
    ZeigeFenster();
}

void ThpBrowDBGridCtrl::LineUp()
{
    m_daten->moveBy(-1);
    ZeigeFenster();
}

// browTastenAktion decides what a key does, and this method carries it out: clear the marks, move,
// mark, then call. The move comes before the marking, so that the marking finds the row just
// reached as the current one.
bool ThpBrowDBGridCtrl::iProcessPostCommand(TShiftState BS, std::uint16_t BK, bool Status)
{
    (void)Status;
    if (!owner->PBrowser)
        return false;
    eBrowTasteShift bs = eBrowTasteShift::Andere;
    // The state is compared as a whole, not bit by bit: Shift together with Ctrl matches none of
    // these and stays Andere.
    if (BS == 0)
        bs = eBrowTasteShift::Keine;
    else if (BS == ssShift)
        bs = eBrowTasteShift::Shift;
    else if (BS == ssCtrl)
        bs = eBrowTasteShift::Ctrl;
    eBrowTaste t = eBrowTaste::Andere;
    switch (BK) {
    case 13: t = eBrowTaste::Enter; break;
    case 33: t = eBrowTaste::PgUp; break;
    case 34: t = eBrowTaste::PgDn; break;
    case 35: t = eBrowTaste::End; break;
    case 36: t = eBrowTaste::Home; break;
    case 37: t = eBrowTaste::Left; break;
    case 38: t = eBrowTaste::Up; break;
    case 39: t = eBrowTaste::Right; break;
    case 40: t = eBrowTaste::Down; break;
    case 46: t = eBrowTaste::Delete; break;
    default: break;
    }
    // The decision needs to know which handlers are set, because the switch on a.aufruf calls them
    // without testing, and an empty std::function throws.
    TBrowTastenLage lage;
    lage.gridFokus = DBControl && DBControl->hasFocus();
    lage.suchfeldFokus = owner->eFooterSuchFeld && owner->eFooterSuchFeld->hasFocus();
    lage.onBrowEnter = bool(owner->FOnBrowEnter);
    lage.onSuchfeldEnter = bool(owner->FOnBrowSuchfeldEnter);
    const TBrowTastenAktion a = browTastenAktion(bs, t, lage);
    // Noted before the calls below, so that a handler they start can already read it.
    owner->brLastComm = std::uint16_t(a.brLastComm);
    using A = TBrowTastenAktion;
    if (a.markerLoeschen)
        owner->internselect_LoescheAlleMarker();
    switch (a.bewegung) {
    case A::Bewegung::Keine: break;
    case A::Bewegung::PageUp: PageUp(); break;
    case A::Bewegung::PageDown: PageDown(); break;
    case A::Bewegung::LineUp: LineUp(); break;
    case A::Bewegung::LineDown: LineDown(); break;
    case A::Bewegung::Erste: owner->FirstPage(); break;
    case A::Bewegung::Letzte: LastPage(); break;
    case A::Bewegung::SpalteLinks:
        // Column 0 is the indicator, so scrolling to the left ends at column 1; to the right it
        // ends at the last column.
        if (DBControl && DBControl->LeftCol() > 1)
            DBControl->SetLeftCol(DBControl->LeftCol() - 1);
        break;
    case A::Bewegung::SpalteRechts:
        if (DBControl && DBControl->LeftCol() < DBControl->ColCount() - 1)
            DBControl->SetLeftCol(DBControl->LeftCol() + 1);
        break;
    }
    if (a.markierung == A::Markierung::Zeile) {
        if (owner->internselect == eInternSelectIntern)
            owner->AddSelectRow_Current(3);
        else if (owner->internselect == eInternSelectdbSelect && owner->Browinternselect)
            owner->Browinternselect->lastaktref = int(GetCurrentDatRef());
    } else if (a.markierung == A::Markierung::Bereich) {
        owner->AddSelectRow_Current(2);
    }
    bool ergebnis = a.ergebnis;
    switch (a.aufruf) {
    case A::Aufruf::Keiner: break;
    case A::Aufruf::BrowEnter: owner->FOnBrowEnter(); break;
    case A::Aufruf::SuchfeldEnter: owner->FOnBrowSuchfeldEnter(); break;
    case A::Aufruf::ProcessPostCommand: {
        const bool r = owner->ProcessPostCommand();
        // The answer of ProcessPostCommand counts only when the action asks for it; otherwise the
        // result browTastenAktion fixed stands.
        if (a.ergebnisVomAufruf)
            ergebnis = r;
        break;
    }
    case A::Aufruf::Loeschen: owner->iLoeschen_Datensatz(); break;
    }
    if (ergebnis && a.suchfeldLeeren && owner->eFooterSuchFeld && !owner->eFooterSuchFeld->text().isEmpty()) {
        // clear() reports the changed text at once. The flag is up for just that time, so that
        // code run by the change can tell it from typing.
        owner->Suchfelddontchange = true;
        owner->eFooterSuchFeld->clear();
        owner->Suchfelddontchange = false;
    }
    return ergebnis;
}

void ThpBrowDBGridCtrl::OnScroll(QObject* Sender, TScrollCode ScrollCode, int& ScrollPos)
{
    // Called for each scroll message, including those of another sender and the closing
    // scEndScroll, which move nothing here.
    if (owner->FOnBrowScroll)
        owner->FOnBrowScroll();
    if (Sender != owner->VertScrollBar || !owner->VertScrollBar)
        return;
    const int max = owner->VertScrollBar->maximum();
    if (ScrollCode == scLineUp || ScrollCode == scLineDown) {
        if (ScrollCode == scLineUp)
            LineUp();
        else
            LineDown();
        // ScrollPos goes back to the bar's present value, since one row is not one step of the
        // bar. The timer started by ZeigeFenster sets the bar afterwards.
        ScrollPos = owner->VertScrollBar->value();
        return;
    }
    if ((ScrollCode == scPageUp || ScrollCode == scPageDown) && owner->brLayout == ebrLayoutIcons) {
        // The rows behind one step of the bar: 1000 rows at a maximum of 100 give 10. FilterCount
        // is the number from the last count; without one, or with a maximum of 0, the page is a
        // single row.
        const int n = FilterCount > 0 && max > 0 ? int(std::lround(double(FilterCount) / max)) : 1;
        m_daten->moveBy(ScrollCode == scPageUp ? -n : n);
        ZeigeFenster();
        return;
    }
    if (ScrollCode == scEndScroll)
        return;
    // Counted anew, because the target is worked out from the bar's position and the number of
    // rows. An empty result has no row to go to.
    FilterCount = int(m_daten->recordCount());
    if (FilterCount <= 0)
        return;
    // Raised for the choice of target and the move, and lowered before ZeigeFenster, which may
    // read further rows.
    owner->sperrecalcfields = true;
    const TBrowScrollZiel z = browScrollZiel(ScrollPos, int(m_daten->recNo()), max, FilterCount);
    switch (z.ziel) {
    case eBrowScrollZiel::Erste:
        ProtokollDBGrid(QStringLiteral("First Scroll in (scrollpos=%1)").arg(ScrollPos), QTableName);
        m_daten->first();
        break;
    case eBrowScrollZiel::Letzte:
        ProtokollDBGrid(QStringLiteral("Last Scroll in (scrollpos=%1)").arg(ScrollPos), QTableName);
        m_daten->last();
        break;
    case eBrowScrollZiel::Schritt:
        ProtokollDBGrid(QStringLiteral("MoveBy Scroll in (aktpos<>scrollpos %1)").arg(z.schritt), QTableName);
        m_daten->moveBy(z.schritt);
        break;
    case eBrowScrollZiel::Keins: break;
    }
    owner->sperrecalcfields = false;
    ZeigeFenster();
}

void ThpBrowDBGridCtrl::BrowGridMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    (void)Sender;
    if (!owner->PBrowser || owner->PBrowser->SperreNachUebernahme || !DBControl)
        return;
    ProtokollDBGrid(QStringLiteral("ThpBrowDBGridCtrl.BrowGridMouseDown"), QTableName);
    inMousedown = true;
    int arow = -1, acol = -1;
    // Grid row 0 is the title line and column 0 the indicator. Grid row 1 is therefore index 0 in
    // the window, hence the arow - 1 further down.
    DBControl->MouseToCell(X, Y, arow, acol);
    ThpBrowSelect* marken = owner->Browinternselect;
    const bool doppel = Shift & ssDouble;
    if (marken && owner->internselect == eInternSelectIntern && !owner->GetEditorModus()) {
        // A plain left click on an unmarked row clears the old marks. On a marked row they stay
        // unless it is a double click, and with Ctrl or Alt held they are not touched here.
        if (Button == mbLeft && !(Shift & (ssAlt | ssCtrl)) && arow >= 1) {
            const int ref = owner->RefAnZelleDBGrid(arow);
            if (!Selektion.count(ref) || doppel)
                marken->LoescheAlleMarker();
        }
        marken->ErstelleImg(X, Y, doppel);
    }
    if (arow == 0) {
        // A click on a title sorts by its column; on the border between two
        // titles it only resizes.
        int r1 = -1, c1 = -1, r2 = -1, c2 = -1;
        // Looks 5 pixels to either side. With a border at 100, a click at 103 finds different
        // columns at 98 and 108 and does not sort; a click at 120 finds the same column at 115 and
        // 125.
        DBControl->MouseToCell(X - 5, Y, r1, c1);
        DBControl->MouseToCell(X + 5, Y, r2, c2);
        if (c1 == c2 && acol >= 1) {
            const int idx = owner->GetCol2KeyVis(acol);
            // A column without a sort key gives a negative index, and the click then changes
            // nothing.
            if (idx >= 0) {
                owner->sortlistitemindexmanuell = idx;
                owner->ResetBrow(std::uint8_t(idx), 0, QString(), QString(), true, true, eBrowRefExakt);
            }
        }
        inMousedown = false;
        return;
    }
    if (arow >= 1 && arow < DBControl->RowCount() && (Shift & ssShift) == 0 && !owner->GetEditorModus()) {
        // A right click that opens a custom context menu leaves the marks alone, but still makes
        // the clicked row the current one.
        const bool popup = Button == mbRight && DBControl->contextMenuPolicy() == Qt::CustomContextMenu;
        if (marken && !popup && (Shift & ssCtrl) && owner->internselect == eInternSelectIntern) {
            // The grid's own multi-select: Ctrl and a click toggle the row.
            const int ref = owner->RefAnZelleDBGrid(arow);
            if (Selektion.count(ref))
                Selektion.erase(ref);
            else if (ref > 0)
                Selektion.insert(ref);
            DBControl->viewport()->update();
        }
        if (marken && !popup) {
            Qt::KeyboardModifiers m;
            if (Shift & ssCtrl)
                m |= Qt::ControlModifier;
            if (Shift & ssAlt)
                m |= Qt::AltModifier;
            marken->MarkiereAktuelleZeile(arow, acol, Button == mbRight ? Qt::RightButton : Qt::LeftButton, m);
        }
        // The row becomes current before the menu opens, so that the menu's entries find the
        // clicked record as the current one.
        m_daten->setAktIndex(arow - 1);
        ZeigeFenster();
        if (Button == mbRight && owner->brRowMenue && !owner->brRowMenue->actions().isEmpty())
            owner->brRowMenue->popup(DBControl->mapToGlobal(QPoint(X, Y)));
        owner->InvalidateBrowserScreen(false);
    }
    inMousedown = false;
}

void ThpBrowDBGridCtrl::BrowGridMouseMove(QObject* Sender, TShiftState Shift, int X, int Y)
{
    (void)Sender;
    (void)Shift;
    if (!DBControl || !m_daten->isOpen())
        return;
    int arow = -1, acol = -1;
    DBControl->MouseToCell(X, Y, arow, acol);
    // The hand shows only over a title whose column has a sort key, and only in the long layout.
    const bool sortierbar = arow == 0 && acol >= 1 && owner->brLayout == ebrLayoutLang && owner->GetCol2KeyVis(acol) >= 0;
    DBControl->viewport()->setCursor(Qt::ArrowCursor);
    DBControl->horizontalHeader()->viewport()->setCursor(sortierbar ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A repeated report of the same point ends here. The cursor is set earlier, since what lies
    // under a resting mouse can change.
    if (X == DBControl->LastMouseX && Y == DBControl->LastMouseY)
        return;
    DBControl->LastMouseX = X;
    DBControl->LastMouseY = Y;
    if (arow > 0 && acol > 0 && arow != DBControl->MouseRow) {
        // Both the row left and the row entered are repainted, as the change of MouseRow concerns
        // the two.
        const int alt = DBControl->MouseRow;
        DBControl->MouseRow = arow;
        DBControl->InvalidateRowGrid(alt);
        DBControl->InvalidateRowGrid(arow);
    }
    // With the left button held the rubber band follows and marks.
    ThpBrowSelect* marken = owner->Browinternselect;
    const bool links = QGuiApplication::mouseButtons() & Qt::LeftButton;
    int l = 0, t = 0, r = 0, b = 0;
    // The band is stretched first, because its bounds in l, t, r and b are what MarkiereUnterMaus
    // gets below.
    if (marken && links && marken->BandAktiv())
        marken->ImgSetBounds(X, Y, l, t, r, b);
    // Marking runs when the mouse enters another cell, not for each pixel it moves.
    if (arow > 0 && acol > 0 && (arow != owner->HintLastRowCol.Row || acol != owner->HintLastRowCol.Col)) {
        owner->HintLastRowCol.Row = std::uint16_t(arow);
        owner->HintLastRowCol.Col = std::uint16_t(acol);
        if (marken && links && marken->BandAktiv())
            marken->MarkiereUnterMaus(l, t, r, b);
    }
}

void ThpBrowDBGridCtrl::BrowGridOnDrawColumnCell(QPainter& p, const QRect& Rect, int DataCol, int row,
                                                 const QString& Text, TGridDrawState State)
{
    (void)row;
    if (!DBControl || DBControl->isHidden())
        return;
    if (owner->FOnDrawColumnCell) {
        // DataCol counts from 1 behind the indicator column, while the column list starts at 0. A
        // column outside the list gives the handler an empty field name.
        const QString feld = DataSourceDB && DataCol >= 1 && DataCol - 1 < DataSourceDB->spalten().size()
                                 ? DataSourceDB->spalten()[DataCol - 1].feldname
                                 : QString();
        owner->FOnDrawColumnCell(p, DBControl, Rect, DataCol, feld, Text, State);
    }
}

// InitDataSource hands this to the data set as its handler for computed fields. The values come
// from the owner's FOnCalcFields; if that is not set, nothing is filled in here.
void ThpBrowDBGridCtrl::BrowGridFDQueryCalcFields(TBrowDBDaten& DataSet)
{
    if (owner->FOnCalcFields)
        owner->FOnCalcFields(DataSet);
}

} // namespace melvok

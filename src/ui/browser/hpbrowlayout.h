#pragma once
// The record browser's footer: building its controls (navigation bar,
// quick-search and sort pictures, sort selector, edit-mode button, search
// extras) and laying them out for the footer's width. The arithmetic is
// browFooterAnpassung (browfooter.h); ThpBrowLayout measures the controls,
// asks it and applies the answer.
//
// ThpBrowLayout reaches its list only through IBrowLayoutZiel, which the
// browser panel implements: the fields every list control has (IhpBrow),
// the footer's controls (TBrowFussTeile) and the few things the footer
// asks of the list or tells it.

#include <QFont>
#include <QSize>
#include <QString>

#include <functional>

class QLabel;
class QObject;
class QMouseEvent;
class QToolBar;
class QToolButton;
class QWidget;

namespace melvok {

class IhpBrow;
class ThpEdit;
class ThpPaintPanel;
class TBildListe;

// What a footer label was last measured with: its size is asked of the
// font engine again only when one of these changed.
struct TBrowLabelMass {
    QString text;
    QFont font;
    bool wortUmbruch = false;
    int rand = 0;
    int einzug = 0;
    QSize groesse;
    bool gemessen = false;
};

// The controls the footer layout builds or places. The browser panel holds
// them as its own public fields.
struct TBrowFussTeile {
    // Search extras (built hidden in the classic look).
    QWidget* shapefootersucheklein = nullptr;
    QToolButton* btnfootersuchereset = nullptr;
    QLabel* lFootersucheanzahl = nullptr;
    QToolButton* btnFootersucheinfo = nullptr;
    ThpPaintPanel* pFootersucheinfo = nullptr;
    QLabel* lFootersucheinfotext = nullptr;
    QLabel* lFootersucheinfodatenschutz = nullptr;
    QToolButton* btnFootersucheinfoschliessen = nullptr;
    // The measuring label of the footer's height.
    QLabel* tlfootersortlist_alt = nullptr;
    QLabel* ImageFooterSchnellsuche_alt = nullptr;
    QLabel* ImageFooterSortierung_alt = nullptr;
    ThpPaintPanel* btnFooterSortListNeuUG = nullptr;
    ThpEdit* eFooterSuchFeld = nullptr;
    QToolBar* ToolbarFooterHR = nullptr;
    // The caption's close button and the footer's second one.
    QToolButton* Closebutton = nullptr;
    QToolButton* Closebutton2 = nullptr;
    QToolButton* btnFooterEdit = nullptr;
    TBrowLabelMass sortLabelMass;
    TBrowLabelMass sortListMass;
};

// The navigation bar's buttons, left to right.
enum class TBrowNavKnopf { Dateianfang, VorigeSeite, VorigerDatensatz, NaechsterDatensatz, NaechsteSeite, Dateiende };

// What the footer needs of its list.
class IBrowLayoutZiel {
public:
    virtual ~IBrowLayoutZiel() = default;
    // The panel the footer belongs to (parent of the search info panel,
    // source of the footer's font, owner of the dock layout).
    virtual QWidget* Panel() = 0;
    // The fields every list control has (footer panel, sort label, sort
    // list, ...), and the footer's own controls.
    virtual IhpBrow& Liste() = 0;
    virtual TBrowFussTeile& Teile() = 0;
    // Runs a handler of a footer control guarded for the list's window.
    virtual bool Geschuetzt(const std::function<void()>& handler) = 0;
    virtual void Trace(const QString& s, int level) const = 0;
    // The list's resize is held (no layout pass then).
    virtual bool KeinResize() const = 0;
    // The navigation bar's own pictures; nullptr for the built-in ones.
    virtual TBildListe* NavBilder() const = 0;
    virtual bool MitSuche() const = 0;
    // The owner takes texts out of cells (the edit-mode button is wanted).
    virtual bool TextausZelleGewollt() const = 0;
    // The sort selector's visibility before it exists.
    virtual bool SortlistVorgabeSichtbar() const = 0;
    // The selected sort entry and its caption.
    virtual int SortIndex() const = 0;
    virtual QString SortEintrag(int i) const = 0;
    virtual int SortEintraege() const = 0;
    // The sort button shows the selected entry.
    virtual void SortSchalterAnpassen() = 0;
    // The painted list's left and right buttons follow its page.
    virtual void ListeLinksRechtsAnpassen() = 0;
    // Clicks of the footer's controls.
    virtual void NavKlick(TBrowNavKnopf knopf, QObject* sender) = 0;
    virtual void SuchfeldGedrueckt(QObject* feld, const QMouseEvent& e) = 0;
    virtual void EditKnopfKlick(QObject* sender) = 0;
    // The search reset button: empties the field, searches again soon.
    virtual void SucheZuruecksetzen() = 0;
};

class ThpBrowLayout {
public:
    explicit ThpBrowLayout(IBrowLayoutZiel& ziel) : m_ziel(ziel) {}

    // Builds the footer's controls that do not exist yet.
    void InitFooterElemente();
    // Lays the footer out for its width; nothing while the list's resize is
    // held, without a scaling window or during a pass already running.
    void AnpassungPanels();
    bool InAnpassung() const { return m_inAnpassung; }

private:
    IBrowLayoutZiel& m_ziel;
    bool m_inAnpassung = false;
};

} // namespace melvok

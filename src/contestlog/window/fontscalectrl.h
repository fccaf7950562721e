#pragma once
// TFontScaleCtrl: the operator's font scale of the log window's entry area.
// It notes the design geometry and font of every control below a container
// once (in design units, so a later screen scale does not mix in), puts
// them back before each scaling, and scales tops, heights and fonts by the
// height factor of the chosen font size. Repeated passes never compound:
// every pass starts from the noted design values.

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <array>
#include <optional>

class QWidget;

namespace melvok {

class ThpForm;
class TdbProjectBase;
class TMultiZellen;

// Which children a reset or scale pass touches and how.
struct TFontScaleAuswahl {
    // Fonts of labels and edits follow (rich edits always do).
    bool schrift = false;
    // Children without a name are left alone.
    bool nurBenannt = false;
    // Controls whose top stays where it is.
    std::array<QWidget*, 2> festOben{};
    // Controls left alone with everything below them.
    std::array<QWidget*, 5> ausgelassen{};
    // Lefts and widths follow too.
    bool linksBreite = false;
};

class TFontScaleCtrl {
public:
    // The controller of the window LEContestForm (its scale converts
    // between design units and pixels).
    explicit TFontScaleCtrl(ThpForm* LEContestForm);

    // Notes every control below container (creation order, depth first);
    // the records are then sorted by their line.
    void NotiereEinWC(QWidget* container);
    bool notiert() const { return tsorigpos.has_value(); }
    void reinit();

    // Every noted child back to its noted values.
    void ResetEinWC(QWidget* container, const TFontScaleAuswahl& wie);
    // Tops and heights times 1 + hoeheFaktor (cut to whole pixels), lefts
    // and widths times 1 + breiteFaktor when asked, fonts times 1 +
    // hoeheFaktor (rounded, halves to even).
    void SetEinWC(QWidget* container, const TFontScaleAuswahl& wie, double breiteFaktor, double hoeheFaktor);

    // The scaled font size: source 0 the window settings, 1 the project;
    // a base of 0 is 10 for an edit and 9 otherwise.
    static int getFSize(int quelle, int basis, TdbProjectBase* project, bool edit);
    // The entry area's height factor for a font size: 80 % of the growth
    // of a 10-point font.
    static double getAfaktor(int groesse);

    // The multiplier cells stand on inhalt as data, not as controls: the
    // passes treat them as one control of the cells' size and font.
    void setzeZellen(QWidget* inhalt, TMultiZellen* zellen);

    // True when c has no record or its height is no longer the noted one.
    bool getGeaendert(const QWidget* c) const;
    bool getGeaendertSpeedbtn(const QWidget* c) const { return getGeaendert(c); }

    // The font-scale dialog for this controller's window; true when it was
    // confirmed.
    bool Einstellung(int kind, TdbProjectBase* project);

    // The record lines ("-name;top;height;left;width;font"), absent until
    // the first noting.
    std::optional<QStringList> tsorigpos;
    QPointer<ThpForm> LEContestForm;

    // The noted values of a control in design units.
    struct Satz {
        int oben = 0, hoehe = 0, links = 0, breite = 0;
        int schrift = 0;
        bool mitSchrift = false;
    };
    std::optional<Satz> satz(const QWidget* c) const;

private:
    // The children a pass walks: the window's components whose parent is
    // container (a scroll area's are those of its content), in creation
    // order.
    std::vector<QWidget*> kinder(const QWidget* container) const;
    void notierePrim(QWidget* container);
    int S(int v) const;
    int D(int v) const;
    int SFont(int v) const;
    int DFont(int v) const;
    // Line position of each name, rebuilt when the list is sorted.
    QHash<QString, int> m_index;
    // The cells, when container is the scroll area they stand in.
    TMultiZellen* zellenIn(const QWidget* container) const;
    QPointer<QWidget> m_zellenInhalt;
    TMultiZellen* m_zellen = nullptr;
    // The cells' noted values (their top and left are the rows' own).
    std::optional<Satz> m_zellenSatz;
};

} // namespace melvok

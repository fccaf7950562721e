#pragma once
// The picture store and the paint helper of the painted panels.
//
// The program's pictures are its own SVG glyphs under src/ui/pictures, one
// file per glyph; the names the windows ask for ("imgbtnclose32",
// "imgbtnclose24g", "imgverlauf", ...) are aliases of the resource file,
// so one glyph serves every size. A picture renders at the size its name
// ends in (else the glyph's own size) and at the device pixel ratio, and is
// cached. Names are found without regard to letter case.

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class QRect;
class QWidget;

namespace melvok {

// Painted-panel patterns (the panels of the controls layer carry one).
enum enumPaintPanelMuster : std::uint8_t {
    ePaintPNone, ePaintPHauptwin, ePaintPHauptwinGrau, ePaintPSeiten, ePaintPSeitenHell,
    ePaintPSeitenHellHell, ePaintPSeitenGrau, ePaintPListItem, ePaintPListItemAktiv,
    ePaintPColorItemLine, ePaintPLinieLinks, ePaintPColorItemVoll, ePaintPColorItemVollFett,
    ePaintPAbgerundetUG, ePaintPAbgerundetUGO, ePaintPAbgerundetUGL, ePaintPAbgerundetUGU,
    ePaintPAbgerundetUGR, ePaintPSeitenAbgerundet, ePaintPSeitenAbgerundetO,
    ePaintPSeitenAbgerundetL, ePaintPSeitenAbgerundetU, ePaintPSeitenAbgerundetR,
    ePaintPSeitenItemVoll, ePaintPSeitenHellItemVoll, ePaintPSeitenLine, ePaintPSeitenHellLine,
    ePaintPSeitenHellAbgerundet, ePaintPSeitenHellAbgerundetO, ePaintPSeitenHellAbgerundetL,
    ePaintPSeitenHellAbgerundetU, ePaintPSeitenHellAbgerundetR, ePaintPSeitenAbgerundetHell,
    ePaintPSeitenAbgerundetHellHell, ePaintPSeitenHellHellAbgerundet
};
inline constexpr int kPaintPanelMusterAnzahl = 35;

// Theme picture of a topic: 43 values; the panels only store it and only
// the first has a name of its own.
enum enumThemaMusterID : std::uint8_t { eThemaMusterIDNone = 0, eThemaMusterIDLetzte = 42 };
inline constexpr int kThemaMusterIDAnzahl = 43;

// An indexed list of pictures of one size (the menu glyph lists).
class TBildListe {
public:
    TBildListe(int breite, int hoehe) : m_breite(breite), m_hoehe(hoehe) {}
    int Width() const { return m_breite; }
    int Height() const { return m_hoehe; }
    int Count() const { return int(m_namen.size()); }
    // Index of the added picture.
    int Add(const QString& name, const QPixmap& bild);
    QPixmap Bild(int index) const;
    QString Name(int index) const;
    // -1 when no picture of that name (letter case ignored) is in the list.
    int IndexOf(const QString& name) const;

private:
    int m_breite;
    int m_hoehe;
    QStringList m_namen;
    std::vector<QPixmap> m_bilder;
};

class TFormBildressourcen {
public:
    TFormBildressourcen();
    virtual ~TFormBildressourcen();
    TFormBildressourcen(const TFormBildressourcen&) = delete;
    TFormBildressourcen& operator=(const TFormBildressourcen&) = delete;

    // Whether a picture of that name exists (letter case ignored).
    bool HatBild(const QString& name) const;
    // The picture at the device pixel ratio of the primary screen, or of
    // dpr when it is above 0. An unknown name gives a null picture and a
    // trace line.
    QPixmap Bild(const QString& name, double dpr = 0) const;
    // The picture at a given logical size.
    QPixmap Bild(const QString& name, int breite, int hoehe, double dpr = 0) const;
    // Logical size the name asks for: the number its name ends in (before a
    // variant "g", "b" or "_xv7"), else the glyph's own size.
    QSize Groesse(const QString& name) const;
    // Every picture name the store carries, in lower case, sorted.
    QStringList Namen() const;
    // Another size of the same picture: alt replaced by neu in name (the
    // last occurrence). When a picture of the new name exists, bild becomes
    // it and the answer is True; otherwise bild stays as it was.
    bool GroesseTauschen(const QString& name, const QString& alt, const QString& neu, QPixmap& bild,
                         double dpr = 0) const;
    // Pictures rendered so far (for checks of the cache).
    int GerenderteBilder() const { return int(m_cache.size()); }

    // Menu glyphs: 18 x 15, and 18 high.
    TBildListe ImageListMenuek{18, 15};
    TBildListe ImageListMenueh{18, 18};

protected:
    explicit TFormBildressourcen(const QString& praefix);

private:
    void ladeNamen(const QString& praefix);
    struct CacheSchluessel {
        QString name; // lower case
        int breite;
        int hoehe;
        double dpr;
        bool operator==(const CacheSchluessel&) const = default;
    };
    friend size_t qHash(const CacheSchluessel& k, size_t seed) noexcept
    {
        return qHashMulti(seed, k.name, k.breite, k.hoehe, k.dpr);
    }
    QHash<QString, QString> m_pfade; // lower-case name -> resource path
    mutable QHash<CacheSchluessel, QPixmap> m_cache;
    mutable QHash<QString, QSize> m_groessen; // lower-case name -> Groesse
};

// The second picture window of the suite; this program keeps no pictures
// in it.
class TFormBildressourcenXE : public TFormBildressourcen {
public:
    TFormBildressourcenXE();
};

class TBildressourcenFkt {
public:
    // The store, made on the first call (with a trace pair) and kept until
    // the objects of the start-up list are freed.
    static TFormBildressourcen* Allg();
    static TFormBildressourcenXE* XE();
    // Frees both stores (the start-up list's end).
    static void Freigeben();
};

class ThpPaintFkt {
public:
    bool forcewechselThemaMuster = false;

    void BerechneRundungRahmen(int& rundung, int& rahmen, const QWidget* tp, enumPaintPanelMuster Muster) const;
    // The pattern painting: this program's panels paint no pattern, so it
    // draws nothing and answers False.
    bool Paint(enumPaintPanelMuster Muster, enumThemaMusterID ThemaMusterID, QWidget* tw, QPainter* twcanvas,
               const QRect* destausschnitt, int destverschiebungx, int destverschiebungy) const;
    // Theme patterns: none in this program.
    void PaintThemaMuster(QWidget* tw, QPainter* twcanvas, const QRect* destausschnitt, int destverschiebungx,
                          int destverschiebungy, enumThemaMusterID musterid, std::uint8_t colornr) const;
};

extern TBildressourcenFkt* oBildressourcenFkt;
extern ThpPaintFkt* oPaintFkt;

} // namespace melvok

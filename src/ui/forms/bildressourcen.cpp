// The picture store, the picture loader and the paint helper.
#include "ui/forms/bildressourcen.h"

#include "core/services/programmfkt.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QSvgRenderer>

#include <cmath>

// The glyphs are compiled into this static library; their resource must be
// registered before the first look-up (outside any namespace).
static void registriereBilderRessource() { Q_INIT_RESOURCE(bilder); }

namespace melvok {

// Allg, XE and Freigeben are static, so the picture stores can be reached while this pointer is
// still null.
TBildressourcenFkt* oBildressourcenFkt = nullptr;
ThpPaintFkt* oPaintFkt = nullptr;

namespace {

// The stores are owned here, not by the loader object; Allg and XE hand out plain pointers that
// stay valid only until Freigeben.
std::unique_ptr<TFormBildressourcen> g_FormBildressourcen;
std::unique_ptr<TFormBildressourcenXE> g_FormBildressourcenXE;

double bildschirmDpr()
{
    // The cast gives null both without an application and with one that is no QGuiApplication; the
    // ratio is then 1.0.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* s = app->primaryScreen())
            return s->devicePixelRatio();
    return 1.0;
}

// The size at the end of a picture name: "imgbtnclose24g" -> 24,
// "imghauptstatistikg36" -> 36, "imgbtnuhr15_xv7" -> 15. Sizes have two
// digits: "imgbtnf832" is the F8 picture at 32, "imgbtnf1124" F11 at 24.
int groesseAusName(const QString& name)
{
    // The end anchor makes the last two digits win: in "imgbtnf832" the try at "83" fails because
    // "2" follows, and "32" matches.
    static const QRegularExpression muster(QStringLiteral("(\\d\\d)(?:g|b|_xv7)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = muster.match(name);
    // 0 means "no size in the name" and sends Groesse to the glyph file instead.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

// --- Picture list ------------------------------------------------------------------

int TBildListe::Add(const QString& name, const QPixmap& bild)
{
    // Names and pictures grow in step, so one index serves both lists, and Count(), which counts
    // names, bounds both.
    m_namen << name;
    m_bilder.push_back(bild);
    return int(m_bilder.size()) - 1;
}

QPixmap TBildListe::Bild(int index) const
{
    // The test for negatives must come before the cast, which would turn -1 into a huge index.
    return index >= 0 && index < Count() ? m_bilder[size_t(index)] : QPixmap();
}

QString TBildListe::Name(int index) const { return index >= 0 && index < Count() ? m_namen[index] : QString(); }

int TBildListe::IndexOf(const QString& name) const
{
    // Add accepts duplicates; the first entry of a name wins here.
    for (int i = 0; i < Count(); ++i)
        if (m_namen[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// --- Store -------------------------------------------------------------------------

TFormBildressourcen::TFormBildressourcen() : TFormBildressourcen(QStringLiteral(":/bilder")) {}

TFormBildressourcen::TFormBildressourcen(const QString& praefix)
{
    // Must run before ladeNamen, which would otherwise find no files under the prefix.
    registriereBilderRessource();
    ladeNamen(praefix);
    // The menu glyph list holds the menu pictures in name order.
    for (const QString& n : Namen())
        if (n.startsWith(QLatin1String("imgmenue")))
            ImageListMenuek.Add(n, Bild(n, ImageListMenuek.Width(), ImageListMenuek.Height()));
}

TFormBildressourcen::~TFormBildressourcen() = default;

void TFormBildressourcen::ladeNamen(const QString& praefix)
{
    QDirIterator it(praefix, QDir::Files);
    while (it.hasNext()) {
        const QString pfad = it.next();
        // The key is the whole file name in lower case, so every look-up has to lower its name
        // too. Of two names that differ only in case, the later one replaces the earlier.
        m_pfade.insert(QFileInfo(pfad).fileName().toLower(), pfad);
    }
}

bool TFormBildressourcen::HatBild(const QString& name) const { return m_pfade.contains(name.toLower()); }

QStringList TFormBildressourcen::Namen() const
{
    QStringList n = m_pfade.keys();
    // A QHash has no fixed key order; sorting keeps the indexes of the menu list the same from run
    // to run.
    n.sort();
    return n;
}

QSize TFormBildressourcen::Groesse(const QString& name) const
{
    // Asked for every time a label shows a picture by its name (the log
    // window's multiplier sign, once a QSO): the answer is kept, as the
    // glyph's size otherwise means parsing its file.
    const QString schluessel = name.toLower();
    if (const auto k = m_groessen.constFind(schluessel); k != m_groessen.constEnd())
        return k.value();
    QSize groesse;
    if (const int g = groesseAusName(name); g > 0) {
        // No check that the picture exists: any name ending in 24 gives 24 x 24, and Bild turns
        // unknown names away later.
        groesse = QSize(g, g);
    } else {
        const auto it = m_pfade.constFind(schluessel);
        if (it == m_pfade.constEnd())
            return QSize();
        groesse = QSvgRenderer(it.value()).defaultSize();
    }
    m_groessen.insert(schluessel, groesse);
    return groesse;
}

QPixmap TFormBildressourcen::Bild(const QString& name, double dpr) const
{
    // An unknown name without digits gives an invalid size of -1 x -1, which the overload below
    // rejects.
    const QSize g = Groesse(name);
    return Bild(name, g.width(), g.height(), dpr);
}

QPixmap TFormBildressourcen::Bild(const QString& name, int breite, int hoehe, double dpr) const
{
    const QString schluessel = name.toLower();
    const auto it = m_pfade.constFind(schluessel);
    if (it == m_pfade.constEnd() || breite <= 0 || hoehe <= 0) {
        programmTrace(QStringLiteral("TFormBildressourcen: kein Bild \"%1\"").arg(name), 0);
        return QPixmap();
    }
    // Settled before the key is built, so a call with 0 and one naming the screen's ratio share a
    // cache entry.
    if (dpr <= 0)
        dpr = bildschirmDpr();
    const CacheSchluessel cacheSchluessel{schluessel, breite, hoehe, dpr};
    const auto c = m_cache.constFind(cacheSchluessel);
    if (c != m_cache.constEnd())
        return c.value();

    QSvgRenderer svg(it.value());
    // Rounded up to whole device pixels: 15 at ratio 1.25 is 18.75 and becomes 19.
    QPixmap bild(QSize(int(std::ceil(breite * dpr)), int(std::ceil(hoehe * dpr))));
    // A new pixmap has undefined content, which would show through wherever the glyph leaves gaps.
    bild.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is changed and copied into the cache.
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing, true);
        svg.render(&p);
    }
    // Set after painting, so the glyph is drawn in raw pixels and only the finished picture
    // reports its logical size.
    bild.setDevicePixelRatio(dpr);
    // Entries stay until the store is destroyed; each new mix of name, size and ratio adds one.
    m_cache.insert(cacheSchluessel, bild);
    return bild;
}

bool TFormBildressourcen::GroesseTauschen(const QString& name, const QString& alt, const QString& neu,
                                          QPixmap& bild, double dpr) const
{
    const int pos = name.lastIndexOf(alt, -1, Qt::CaseInsensitive);
    // An empty alt would count as found and neu would be inserted instead of replacing anything.
    if (pos < 0 || alt.isEmpty())
        return false;
    QString neuName = name;
    neuName.replace(pos, alt.size(), neu);
    // Asked first so that a missing size leaves bild alone and writes no trace line. Example:
    // "imgbtnclose32" with "32" and "24" looks for "imgbtnclose24".
    if (!HatBild(neuName))
        return false;
    bild = Bild(neuName, dpr);
    return true;
}

TFormBildressourcenXE::TFormBildressourcenXE() : TFormBildressourcen(QStringLiteral(":/bilderxe")) {}

// --- Loader --------------------------------------------------------------------------

TFormBildressourcen* TBildressourcenFkt::Allg()
{
    if (!g_FormBildressourcen) {
        programmTrace(QStringLiteral("TBildressourcenFkt.Allg in"), 1);
        g_FormBildressourcen = std::make_unique<TFormBildressourcen>();
        programmTrace(QStringLiteral("TBildressourcenFkt.Allg out"), 2);
    }
    return g_FormBildressourcen.get();
}

TFormBildressourcenXE* TBildressourcenFkt::XE()
{
    if (!g_FormBildressourcenXE) {
        programmTrace(QStringLiteral("TBildressourcenFkt.XE in"), 1);
        g_FormBildressourcenXE = std::make_unique<TFormBildressourcenXE>();
        programmTrace(QStringLiteral("TBildressourcenFkt.XE out"), 2);
    }
    return g_FormBildressourcenXE.get();
}

void TBildressourcenFkt::Freigeben()
{
    // Has to run while the application object still exists, because the stores hold QPixmaps. A
    // later Allg or XE would build a fresh store.
    g_FormBildressourcenXE.reset();
    g_FormBildressourcen.reset();
}

// --- Paint helper ----------------------------------------------------------------------

void ThpPaintFkt::BerechneRundungRahmen(int& rundung, int& rahmen, const QWidget* tp,
                                        enumPaintPanelMuster Muster) const
{
    (void)tp;
    rundung = 4;
    // The frame is 2 wide for the bold colour item and 1 for all other patterns; the panel itself
    // has no influence.
    rahmen = Muster == ePaintPColorItemVollFett ? 2 : 1;
}

bool ThpPaintFkt::Paint(enumPaintPanelMuster Muster, enumThemaMusterID ThemaMusterID, QWidget* tw,
                        QPainter* twcanvas, const QRect* destausschnitt, int destverschiebungx,
                        int destverschiebungy) const
{
    (void)Muster; (void)ThemaMusterID; (void)tw; (void)twcanvas; (void)destausschnitt;
    (void)destverschiebungx; (void)destverschiebungy;
    return false;
}

void ThpPaintFkt::PaintThemaMuster(QWidget* tw, QPainter* twcanvas, const QRect* destausschnitt,
                                   int destverschiebungx, int destverschiebungy, enumThemaMusterID musterid,
                                   std::uint8_t colornr) const
{
    (void)tw; (void)twcanvas; (void)destausschnitt; (void)destverschiebungx; (void)destverschiebungy;
    (void)musterid; (void)colornr;
}

} // namespace melvok

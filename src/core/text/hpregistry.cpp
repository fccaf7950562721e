// Registry strings of the string object: the suite's stored values by
// product and release, kept in two settings files (the user's and the
// machine's) that are searched in that order.
//
// A key path such as "Software\Ostrel\Orvalis\6" becomes the settings group
// "Software/Ostrel/Orvalis/6". Text values are stored as texts; a number
// value is stored as a byte array of its decimal digits so that the file
// keeps the kind of the value ("@ByteArray(3)") and a text reader can tell
// it from a text "3". Every operation opens and closes its own QSettings.

#include "core/text/hpstrings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

namespace melvok {

namespace {

constexpr char kRegistryDateiName[] = "registry.ini";

// The group path of a key path: both separators accepted, empty parts
// dropped, so "Software\Ostrel\Orvalis\" and "Software/Ostrel/Orvalis" meet.
QString registryGruppe(const QString& key)
{
    QString k = key;
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return k.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// A value name as a settings key: the separators of groups may not appear
// in it, and the registry's unnamed default value needs a name.
QString registryWertName(const QString& was)
{
    if (was.isEmpty())
        return QStringLiteral("(Standard)");
    QString n = was;
    n.replace(QLatin1Char('%'), QLatin1String("%25"));
    n.replace(QLatin1Char('/'), QLatin1String("%2F"));
    n.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return n;
}

// The product's key of one release; empty for a prog that is a key path.
QString registryProduktKey(const QString& prog, const QString& release)
{
    if (prog == QLatin1String("XV"))
        return QStringLiteral("Software\\Ostrel\\Orvalis\\") + release;
    if (prog == QLatin1String("QY"))
        return QStringLiteral("Software\\Ostrel\\Tagwell\\") + release;
    if (prog == QLatin1String("QE"))
        return QStringLiteral("Software\\Ostrel\\Cartova\\") + release;
    return {};
}

bool registryIstProdukt(const QString& prog)
{
    return !registryProduktKey(prog, QString()).isEmpty();
}

// Opening a key without creating it: the group exists when it holds any
// value or sub-key (a settings file keeps no empty groups).
bool registryKeyOeffnen(QSettings& s, const QString& gruppe)
{
    if (s.status() != QSettings::NoError)
        return false;
    s.beginGroup(gruppe);
    if (s.allKeys().isEmpty()) {
        s.endGroup();
        return false;
    }
    return true;
}

// The text of a value; a missing value and a number value read as empty.
// A text ends at its first NUL character, as the registry's texts do.
QString registryTextWert(const QSettings& s, const QString& name)
{
    const QVariant v = s.value(name);
    QString text;
    switch (v.typeId()) {
    case QMetaType::QString:
        text = v.toString();
        break;
    case QMetaType::QStringList: // a hand-edited line with commas
        text = v.toStringList().join(QLatin1String(", "));
        break;
    default:
        return {};
    }
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

bool registrySchreibeIn(const QString& datei, const QString& gruppe, const QString& name,
                        const QString& wert, std::int32_t iwert)
{
    QSettings s(datei, QSettings::IniFormat);
    if (s.status() != QSettings::NoError || !s.isWritable())
        return false;
    s.beginGroup(gruppe);
    if (iwert < 1)
        s.setValue(name, wert);
    else
        s.setValue(name, QByteArray::number(iwert));
    s.endGroup();
    s.sync();
    return s.status() == QSettings::NoError;
}

QString registryStandardOrdner(bool maschine)
{
    if (!maschine)
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
               + QStringLiteral("/Ostrel");
    // The machine-wide configuration folder is the last one searched
    // (/etc/xdg unless XDG_CONFIG_DIRS says otherwise).
    const QStringList orte = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    const QString ort = orte.size() > 1 ? orte.last() : QStringLiteral("/etc/xdg");
    return ort + QStringLiteral("/Ostrel");
}

} // namespace

void ToStrings::setRegistryOrdner(const QString& benutzerOrdner, const QString& maschinenOrdner)
{
    m_registryOrdnerBenutzer = benutzerOrdner;
    m_registryOrdnerMaschine = maschinenOrdner;
}

QString ToStrings::registryDateiBenutzer() const
{
    const QString ordner = m_registryOrdnerBenutzer.isEmpty() ? registryStandardOrdner(false)
                                                              : m_registryOrdnerBenutzer;
    return QDir(ordner).filePath(QLatin1String(kRegistryDateiName));
}

QString ToStrings::registryDateiMaschine() const
{
    const QString ordner = m_registryOrdnerMaschine.isEmpty() ? registryStandardOrdner(true)
                                                              : m_registryOrdnerMaschine;
    return QDir(ordner).filePath(QLatin1String(kRegistryDateiName));
}

bool ToStrings::LeseRegistryStringPrim(const QString& key, const QString& was,
                                       QString& ergebnis) const
{
    const QString gruppe = registryGruppe(key);
    const QString name = registryWertName(was);
    {
        QSettings benutzer(registryDateiBenutzer(), QSettings::IniFormat);
        if (registryKeyOeffnen(benutzer, gruppe)) {
            ergebnis = registryTextWert(benutzer, name);
            if (!ergebnis.isEmpty())
                return true;
        }
    }
    QSettings maschine(registryDateiMaschine(), QSettings::IniFormat);
    if (!registryKeyOeffnen(maschine, gruppe))
        return false;
    ergebnis = registryTextWert(maschine, name);
    return !ergebnis.isEmpty();
}

std::uint8_t ToStrings::LeseRegistryString(const QString& prog, const QString& version,
                                           const QString& was, QString& ergebnis) const
{
    if (!registryIstProdukt(prog))
        return LeseRegistryStringPrim(prog, was, ergebnis) ? 1 : 0;
    if (LeseRegistryStringPrim(registryProduktKey(prog, version), was, ergebnis))
        return 1;
    // The release before: a version that is no number reads as 0, so -1.
    const QString vorige = QString::number(StrToInt_(version) - 1);
    if (LeseRegistryStringPrim(registryProduktKey(prog, vorige), was, ergebnis))
        return 2;
    return 0;
}

bool ToStrings::SchreibeRegistryStringPrim(const QString& key, const QString& was,
                                           const QString& wert, std::int32_t iwert) const
{
    const QString gruppe = registryGruppe(key);
    const QString name = registryWertName(was);
    if (registrySchreibeIn(registryDateiBenutzer(), gruppe, name, wert, iwert))
        return true;
    return registrySchreibeIn(registryDateiMaschine(), gruppe, name, wert, iwert);
}

bool ToStrings::SchreibeRegistryString(const QString& prog, const QString& version,
                                       const QString& was, const QString& wert,
                                       std::int32_t iwert) const
{
    const QString key = registryIstProdukt(prog) ? registryProduktKey(prog, version) : prog;
    return SchreibeRegistryStringPrim(key, was, wert, iwert);
}

bool ToStrings::LeseRegistryZahl(const QString& key, const QString& was, std::int32_t& zahl) const
{
    const QString gruppe = registryGruppe(key);
    const QString name = registryWertName(was);
    for (const QString& datei : {registryDateiBenutzer(), registryDateiMaschine()}) {
        QSettings s(datei, QSettings::IniFormat);
        if (!registryKeyOeffnen(s, gruppe))
            continue;
        const QVariant v = s.value(name);
        if (v.typeId() != QMetaType::QByteArray)
            continue;
        bool ok = false;
        const int n = v.toByteArray().toInt(&ok);
        if (ok) {
            zahl = n;
            return true;
        }
    }
    return false;
}

} // namespace melvok

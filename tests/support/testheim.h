#pragma once
// A temporary home folder for a test that opens Qt's own dialogs: they list
// the home folder (the print dialog's output field completes from it) and
// keep their state in the user's settings. While it lives HOME and the XDG
// folders point into it and the user's settings are kept there; at its end
// everything is as before, also when the test failed.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <optional>
#include <utility>

namespace melvok::testsupport {

class TestHeim {
public:
    TestHeim()
    {
        for (std::size_t i = 0; i < namen.size(); ++i) {
            const char* name = namen[i];
            if (qEnvironmentVariableIsSet(name))
                m_vorher[i] = qgetenv(name);
        }
        const QString heim = m_ordner.path();
        qputenv("HOME", QFile::encodeName(heim));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(heim + QStringLiteral("/.config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(heim + QStringLiteral("/.local/share")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(heim + QStringLiteral("/.cache")));
        qputenv("XDG_STATE_HOME", QFile::encodeName(heim + QStringLiteral("/.local/state")));
        setzeEinstellungsOrdner(heim + QStringLiteral("/.config"));
    }
    ~TestHeim()
    {
        for (std::size_t i = 0; i < namen.size(); ++i) {
            if (m_vorher[i])
                qputenv(namen[i], *m_vorher[i]);
            else
                qunsetenv(namen[i]);
        }
        setzeEinstellungsOrdner(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    TestHeim(const TestHeim&) = delete;
    TestHeim& operator=(const TestHeim&) = delete;

    bool isValid() const { return m_ordner.isValid(); }
    QString pfad() const { return m_ordner.path(); }
    QString filePath(const QString& name) const { return m_ordner.filePath(name); }

private:
    static constexpr std::array<const char*, 5> namen = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                                         "XDG_CACHE_HOME", "XDG_STATE_HOME"};
    static void setzeEinstellungsOrdner(const QString& ordner)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ordner);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ordner);
    }

    QTemporaryDir m_ordner;
    std::array<std::optional<QByteArray>, 5> m_vorher;
};

} // namespace melvok::testsupport

#pragma once
// The home a test sees: a temporary folder, never the home or the
// configuration of whoever runs the tests. The program reads its stored
// settings (the registry file), its documents folder and the toolkit its
// own files from the user's folders; a test that read the runner's would
// depend on them and could change them, and tests running side by side
// would share them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

namespace melvok::testsupport {

// The variables that lead to the user's folders (and the machine's
// configuration folders, where the machine-wide settings are read), each
// with its folder under the temporary home.
struct HeimVariable {
    const char* name;
    const char* unter;
};
inline constexpr HeimVariable kHeimVariablen[] = {
    {"HOME", ""},
    {"XDG_CONFIG_HOME", "/.config"},
    {"XDG_DATA_HOME", "/.local/share"},
    {"XDG_CACHE_HOME", "/.cache"},
    {"XDG_STATE_HOME", "/.local/state"},
    {"XDG_CONFIG_DIRS", "/etc-xdg"},
};

// Points the variables of a process to start at the home heim (made when
// missing).
inline void heimUnter(QProcessEnvironment& env, const QString& heim)
{
    QDir().mkpath(heim);
    for (const HeimVariable& v : kHeimVariablen)
        env.insert(QString::fromLatin1(v.name), heim + QString::fromLatin1(v.unter));
}

// Keeps the value of the variable name (or that it is unset) and puts it
// back when the object ends, also when the test failed on the way.
class VariableZurueck {
public:
    explicit VariableZurueck(const char* name) : name_(name), wert_(qgetenv(name)) {}
    ~VariableZurueck()
    {
        if (wert_.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, wert_);
    }
    VariableZurueck(const VariableZurueck&) = delete;
    VariableZurueck& operator=(const VariableZurueck&) = delete;

private:
    const char* name_;
    QByteArray wert_;
};

// Points this process's variables, and so those of every process it starts,
// to the home heim (made when missing); the earlier values come back when
// the object ends, also when the test failed on the way.
class HeimUnter {
public:
    explicit HeimUnter(const QString& heim)
    {
        QDir().mkpath(heim);
        for (const HeimVariable& v : kHeimVariablen) {
            alt_.push_back(std::make_unique<VariableZurueck>(v.name));
            qputenv(v.name, QFile::encodeName(heim + QString::fromLatin1(v.unter)));
        }
    }

private:
    std::vector<std::unique_ptr<VariableZurueck>> alt_;
};

// The home of a test executable's run, made before the application object
// (which reads the toolkit's settings from there already): a temporary
// folder of the run's own. A child the run starts of this executable (a
// death test, a case run as a process of its own) takes over its parent's,
// which the parent clears: a child that is killed, or ends without its
// destructors, leaves nothing behind.
class TestlaufHeim {
public:
    TestlaufHeim()
    {
        const QString geerbt = qEnvironmentVariable(kVariable);
        if (!geerbt.isEmpty() && QFileInfo(geerbt).isDir()) {
            pfad_ = geerbt;
            return;
        }
        ordner_.emplace(QDir::tempPath() + QStringLiteral("/melvok-testheim-XXXXXX"));
        if (!ordner_->isValid())
            return;
        pfad_ = ordner_->path();
        variable_.emplace(kVariable);
        qputenv(kVariable, QFile::encodeName(pfad_));
        heim_.emplace(pfad_);
    }
    // Empty when no temporary folder could be made (fehler() says why).
    [[nodiscard]] const QString& pfad() const { return pfad_; }
    [[nodiscard]] QString fehler() const { return ordner_ ? ordner_->errorString() : QString(); }

private:
    static constexpr const char* kVariable = "MELVOK_TESTLAUF_HEIM";
    QString pfad_;
    std::optional<QTemporaryDir> ordner_;
    std::optional<VariableZurueck> variable_;
    std::optional<HeimUnter> heim_;
};

// A home of one test's own, for a test that opens Qt's own dialogs: they
// list the home folder (the print dialog's output field completes from it)
// and keep their state in the user's settings, which are kept there too
// while it lives. Everything is as before at its end, also when the test
// failed.
class TestHeim {
public:
    TestHeim() : einstellungen_(ordner_.path() + QStringLiteral("/.config")), heim_(ordner_.path()) {}
    TestHeim(const TestHeim&) = delete;
    TestHeim& operator=(const TestHeim&) = delete;

    bool isValid() const { return ordner_.isValid(); }
    QString pfad() const { return ordner_.path(); }
    QString filePath(const QString& name) const { return ordner_.filePath(name); }

private:
    // The user's settings under the folder given; at its end (after the
    // variables are back) under the user's folder again.
    struct Einstellungen {
        explicit Einstellungen(const QString& ordner) { setze(ordner); }
        ~Einstellungen() { setze(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)); }
        Einstellungen(const Einstellungen&) = delete;
        Einstellungen& operator=(const Einstellungen&) = delete;
        static void setze(const QString& ordner)
        {
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ordner);
            QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ordner);
        }
    };

    // In this order: the variables go back first, then the settings' folder.
    QTemporaryDir ordner_;
    Einstellungen einstellungen_;
    HeimUnter heim_;
};

} // namespace melvok::testsupport

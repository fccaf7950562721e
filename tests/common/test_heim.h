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
#include <QProcessEnvironment>
#include <QString>

#include <memory>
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

} // namespace melvok::testsupport

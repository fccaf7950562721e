#pragma once
// The folder under the build folder where a test library's window pictures
// go: fenster/<name> (made when missing).

#include <QDir>
#include <QString>

namespace melvok::testsupport {

inline QString fensterBilderOrdner(const QString& name)
{
    const QString ordner = QStringLiteral(MELVOK_BINARY_DIR) + QStringLiteral("/fenster/") + name;
    QDir().mkpath(ordner);
    return ordner;
}

} // namespace melvok::testsupport

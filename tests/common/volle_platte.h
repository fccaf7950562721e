#pragma once
// A small file system of its own for tests of a full disk: a tmpfs mounted
// on a folder inside a temporary folder the object makes and owns, filled
// on request to its last few blocks by a file of its own. Mounting needs
// root (or the right to mount); where it fails, bereit() is false and
// grund() says why, for the test's GTEST_SKIP. The object unmounts in its
// destructor, on every way out of the test, before its temporary folder
// goes; it never touches anything outside that folder.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace melvok::testsupport {

class VollePlatte {
public:
    // A file system of groesse bytes (rounded up to pages by the kernel);
    // 0: one without a size limit, which reports no size at all. With
    // eintraege, it holds at most that many files and folders, its root
    // among them (tmpfs's nr_inodes), so that a test can use them up.
    explicit VollePlatte(std::int64_t groesse = 1024 * 1024, std::int64_t eintraege = 0) : m_eintraege(eintraege)
    {
        if (!m_dir.isValid()) {
            m_grund = QStringLiteral("no temporary folder");
            return;
        }
        m_pfad = m_dir.filePath(QStringLiteral("platte"));
        if (!QDir().mkpath(m_pfad)) {
            m_grund = QStringLiteral("cannot make the mount point");
            return;
        }
        monte(groesse);
    }
    // Mounted on leer instead, an empty folder the test owns (a fixture's
    // temporary folder, so that all its files land on the small disk);
    // refused when the folder holds anything. eintraege as above.
    VollePlatte(const QString& leer, std::int64_t groesse, std::int64_t eintraege = 0) : m_eintraege(eintraege)
    {
        m_pfad = QDir::cleanPath(leer);
        if (!QDir(m_pfad).exists() || !QDir(m_pfad).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System
                                                             | QDir::NoDotAndDotDot)) {
            m_grund = QStringLiteral("the mount point is no empty folder");
            return;
        }
        monte(groesse);
    }
    ~VollePlatte()
    {
        if (m_gemountet)
            ::umount2(QFile::encodeName(m_pfad).constData(), MNT_DETACH);
    }
    VollePlatte(const VollePlatte&) = delete;
    VollePlatte& operator=(const VollePlatte&) = delete;

private:
    void monte(std::int64_t groesse)
    {
        QByteArray optionen = "size=" + QByteArray::number(qint64(groesse)) + ",mode=0755";
        if (m_eintraege > 0)
            optionen += ",nr_inodes=" + QByteArray::number(qint64(m_eintraege));
        if (::mount("tmpfs", QFile::encodeName(m_pfad).constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                    optionen.constData())
            != 0) {
            m_grund = QStringLiteral("cannot mount a tmpfs (%1); needs root").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_gemountet = true;
    }

public:
    bool bereit() const { return m_gemountet; }
    const QString& grund() const { return m_grund; }
    // The mount point: the small file system's root.
    const QString& pfad() const { return m_pfad; }

    // The bytes free on it (statvfs); -1 when unknown.
    std::int64_t frei() const
    {
        struct statvfs st {};
        if (!m_gemountet || ::statvfs(QFile::encodeName(m_pfad).constData(), &st) != 0)
            return -1;
        return std::int64_t(st.f_bfree) * std::int64_t(st.f_frsize);
    }

    // Fills the file system until at most bleiben bytes are free (0: until a
    // write finds no room). False when it could not.
    bool fuelle(std::int64_t bleiben = 0)
    {
        if (!m_gemountet)
            return false;
        const QByteArray pfad = QFile::encodeName(fuellDatei());
        const int fd = ::open(pfad.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        static const QByteArray nullen(64 * 1024, '\0');
        bool ok = true;
        while (true) {
            const std::int64_t rest = frei() - bleiben;
            if (rest <= 0)
                break;
            const auto stueck = std::size_t(std::min<std::int64_t>(rest, nullen.size()));
            const ssize_t n = ::write(fd, nullen.constData(), stueck);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = errno == ENOSPC;
                break;
            }
        }
        ::close(fd);
        return ok && frei() <= bleiben;
    }
    // The files and folders that may still be made on it (statvfs); -1
    // when unknown.
    std::int64_t freieEintraege() const
    {
        struct statvfs st {};
        if (!m_gemountet || ::statvfs(QFile::encodeName(m_pfad).constData(), &st) != 0)
            return -1;
        return std::int64_t(st.f_ffree);
    }

    // Makes empty files until at most bleiben files or folders can still
    // be made (0: until one finds no entry left), its blocks left free.
    // False when it could not.
    bool fuelleEintraege(std::int64_t bleiben = 0)
    {
        if (!m_gemountet || !QDir().mkpath(eintragsOrdner()))
            return false;
        while (freieEintraege() > bleiben) {
            const QByteArray name = QFile::encodeName(
                eintragsOrdner() + QStringLiteral("/%1").arg(m_gemachteEintraege));
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0)
                return errno == ENOSPC && bleiben == 0;
            ::close(fd);
            ++m_gemachteEintraege;
        }
        return freieEintraege() == bleiben;
    }
    // Frees what fuelle() and fuelleEintraege() took.
    bool leere()
    {
        if (QDir(eintragsOrdner()).exists() && !QDir(eintragsOrdner()).removeRecursively())
            return false;
        m_gemachteEintraege = 0;
        return !QFile::exists(fuellDatei()) || QFile::remove(fuellDatei());
    }
    // The file that fills it: a test leaves it out of what it compares.
    QString fuellDatei() const { return m_pfad + QStringLiteral("/.fuellung"); }
    // The folder of the files that use up its entries; left out alike.
    QString eintragsOrdner() const { return m_pfad + QStringLiteral("/.eintraege"); }

private:
    QTemporaryDir m_dir;
    QString m_pfad;
    QString m_grund;
    bool m_gemountet = false;
    std::int64_t m_eintraege = 0;
    std::int64_t m_gemachteEintraege = 0;
};

// A test fixture Basis (with its temporary folder dir) whose folder lies on
// a small disk of its own of groesse bytes (with eintraege, of at most that
// many files and folders), so that a test can fill it; the test is skipped
// where no disk can be mounted. The disk is emptied before Basis's own
// tear-down runs on it, and unmounted after.
template <class Basis, std::int64_t groesse, std::int64_t eintraege = 0> class AufKleinerPlatte : public Basis {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(this->dir.isValid());
        platte.emplace(this->dir.path(), groesse, eintraege);
        if (!platte->bereit())
            GTEST_SKIP() << platte->grund().toStdString();
        Basis::SetUp();
    }
    void TearDown() override
    {
        if (platte && platte->bereit()) {
            platte->leere();
            Basis::TearDown();
        }
        platte.reset();
    }
    std::optional<VollePlatte> platte;
};

} // namespace melvok::testsupport

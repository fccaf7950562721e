// A station killed right after its row was cleared has its QSO on disk: the
// save road's commit is durable before the row is prepared again, and the
// QSO's protocol line is in the file.
#include "speichern_fixture.h"

#include <QFile>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace melvok::contestlogtest {
namespace {

class AbbruchTest : public contesttest::ContestTest {};

TEST_F(AbbruchTest, QSOSavedBeforeTheKillIsInTheReopenedFile)
{
    int zuKind[2], vonKind[2];
    ASSERT_EQ(::pipe(zuKind), 0);
    ASSERT_EQ(::pipe(vonKind), 0);
    const std::string ordner = dir.path().toStdString();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(zuKind[0], 0);
        ::dup2(vonKind[1], 1);
        ::close(zuKind[1]);
        ::close(vonKind[0]);
        ::execl(MELVOK_CONTESTLOG_STATION, MELVOK_CONTESTLOG_STATION, ordner.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(zuKind[0]);
    ::close(vonKind[1]);
    std::FILE* in = ::fdopen(zuKind[1], "w");
    std::FILE* out = ::fdopen(vonKind[0], "r");
    auto speichere = [&](const char* call, int& logNr) {
        std::fprintf(in, "save %s\n", call);
        std::fflush(in);
        char zeile[64] = {};
        if (!std::fgets(zeile, sizeof zeile, out))
            return false;
        int ok = 0;
        return std::sscanf(zeile, "%d %d", &ok, &logNr) == 2 && ok == 1;
    };
    int logNr = 0;
    const bool erst = speichere("QA1QRP", logNr);
    const bool zweit = speichere("QA2QRP", logNr);
    // Killed the moment it answered: nothing of it closes the database.
    ::kill(pid, SIGKILL);
    int st = 0;
    ::waitpid(pid, &st, 0);
    std::fclose(in);
    std::fclose(out);
    ASSERT_TRUE(erst);
    ASSERT_TRUE(zweit);
    ASSERT_TRUE(WIFSIGNALED(st));

    schliesseDatenbanken();
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    ASSERT_TRUE(kopf.FindeNr(logNr));
    TdbContest qso(kopf.GetQSOTyp(), logNr, eTreiberSQLite);
    EXPECT_EQ(qso.Zaehle({}, QStringLiteral("*")), 2);
    ASSERT_TRUE(qso.FindeCall(QStringLiteral("QA2QRP")));
    EXPECT_EQ(qso.cllfdNummer(), 2);
    EXPECT_EQ(qso.clRSTs(), QStringLiteral("599001"));
    EXPECT_EQ(qso.clPkt(), 1);

    QFile prot(dir.path() + QStringLiteral("/Prot.adi"));
    ASSERT_TRUE(prot.open(QIODevice::ReadOnly));
    EXPECT_EQ(prot.readAll(), QByteArray("<CALL:6>QA1QRP <EOR>\r\n<CALL:6>QA2QRP <EOR>\r\n"));
}

} // namespace
} // namespace melvok::contestlogtest

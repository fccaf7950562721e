#pragma once
// The other station for tests of shared access between real processes: a
// child process (the btree_station helper) that runs engine calls on one file
// block, one command a line, and answers each with its status code and a value.
// The test executable that includes this defines MELVOK_BTREE_STATION.

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace melvok::testsupport {

class Station {
public:
    explicit Station(const std::string& block)
    {
        // A station that died must fail the test, not kill it on the next write.
        std::signal(SIGPIPE, SIG_IGN);
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            ::execl(MELVOK_BTREE_STATION, MELVOK_BTREE_STATION, block.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_in = ::fdopen(toChild[1], "w");
        m_out = ::fdopen(fromChild[0], "r");
    }
    ~Station()
    {
        if (m_in) {
            std::fputs("quit\n", m_in);
            std::fclose(m_in);
        }
        if (m_out)
            std::fclose(m_out);
        if (m_pid > 0) {
            int st = 0;
            ::waitpid(m_pid, &st, 0);
        }
    }
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    // Sends one command; answers the status code and puts the value in value.
    int32_t run(const std::string& cmd, long* value = nullptr)
    {
        if (!m_in || !m_out)
            return -2;
        std::fputs((cmd + "\n").c_str(), m_in);
        std::fflush(m_in);
        char line[256];
        if (!std::fgets(line, sizeof line, m_out))
            return -3;
        std::istringstream in(line);
        long code = -4, v = 0;
        in >> code >> v;
        if (value)
            *value = v;
        return int32_t(code);
    }

private:
    pid_t m_pid = -1;
    std::FILE* m_in = nullptr;
    std::FILE* m_out = nullptr;
};

} // namespace melvok::testsupport

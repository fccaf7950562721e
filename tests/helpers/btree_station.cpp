// A second station for the record-file engine's shared-access tests: runs
// engine calls on one shared block as told line by line on stdin and
// answers each with "<status> <value>" on stdout.

#include "storage/recordfile/engine/btree.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

// Each input line is one engine call on the single handle fb, and its answer goes out before the
// next line is read, so the test can interleave this process's locks with its own. The first word
// picks the call and later words are its arguments; value stays 0 except after open and find. The
// loop ends at quit or at the end of input, and a block still open then is closed before the
// engine is shut down.
int main(int argc, char** argv)
{
    using namespace melvok;
    if (argc < 2) {
        std::cerr << "usage: btree_station <block name>\n";
        return 2;
    }
    const std::string name = argv[1];
    BTInitIsam(2, 32);
    BTSetLockTiming(8, 64, 2);
    IsamFileBlockPtr fb = nullptr;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string cmd;
        in >> cmd;
        long value = 0;
        if (cmd == "open") {
            BTOpenFileBlock(fb, name, false, false, true, false, false);
            value = BTGetInternalDialogID(fb);
        } else if (cmd == "readlock") {
            BTReadLockFileBlock(fb);
        } else if (cmd == "lock") {
            BTLockFileBlock(fb);
        } else if (cmd == "unlock") {
            BTUnLockFileBlock(fb);
        } else if (cmd == "lockrec" || cmd == "unlockrec") {
            int32_t ref = 0;
            in >> ref;
            if (cmd == "lockrec")
                BTLockRec(fb, ref);
            else
                BTUnLockRec(fb, ref);
        } else if (cmd == "addkey") {
            std::string key;
            int32_t ref = 0;
            in >> key >> ref;
            BTAddKey(fb, 1, key, ref);
        } else if (cmd == "find") {
            std::string key;
            int32_t ref = 0;
            in >> key;
            BTFindKey(fb, 1, key, ref);
            value = ref;
        } else if (cmd == "close") {
            BTCloseFileBlock(fb);
        } else if (cmd == "quit") {
            break;
        } else {
            std::cout << "-1 unknown" << std::endl;
            continue;
        }
        // The flush done by endl is needed: stdout is buffered when it is a pipe, and the test
        // would wait for an answer still held here.
        std::cout << BTStatusCode() << ' ' << value << std::endl;
    }
    if (fb)
        BTCloseFileBlock(fb);
    BTExitIsam();
    return 0;
}

// Test stand-in for the program: holds one background query and ends as it is told.
//
//   velmora_query_holder MODE PROGRAM ARGUMENT...
//
// Starts PROGRAM as a background query, prints "group <number>" and then, by MODE:
//   wait    waits for a signal to end it;
//   return  returns from main after a moment, the query still running;
//   exit    calls exit() after a moment, the query still running and never destroyed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/posix/background_query.h"

int main(int argc, char* argv[]) {
    if (argc < 3) {
        return 2;
    }
    velmora::BackgroundQuery::Request request{argv[2], {argv + 3, argv + argc}, "/", false};
    std::unique_ptr<velmora::BackgroundQuery> query = velmora::BackgroundQuery::Start(request);
    if (!query) {
        return 3;
    }
    std::printf("group %d\n", static_cast<int>(query->Group()));
    std::fflush(stdout);
    if (std::strcmp(argv[1], "wait") == 0) {
        for (;;) {
            ::pause();
        }
    }
    ::usleep(300000);
    if (std::strcmp(argv[1], "exit") == 0) {
        // Never destroyed, and still reachable, so that no leak is reported.
        static velmora::BackgroundQuery* const kept = query.release();
        (void)kept;
        std::exit(0);
    }
    return 0;
}

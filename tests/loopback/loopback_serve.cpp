// loopback_serve FOLDER -- COMMAND [ARG...]: serves FOLDER on a free loopback port (see LoopbackServer.h),
// runs COMMAND with TORCHLET_SERVER set to the server's address, and exits with the command's status.
// The first line on standard error names the address, so a caller can recognise it in the output.
#include "LoopbackServer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
        std::fprintf(stderr, "usage: loopback_serve FOLDER -- COMMAND [ARG...]\n");
        return 2;
    }
    LoopbackServer server(argv[1]);
    setenv("TORCHLET_SERVER", server.address().c_str(), 1);
    std::fprintf(stderr, "loopback_serve: TORCHLET_SERVER=%s\n", server.address().c_str());
    std::fflush(stderr);

    pid_t child = 0;
    if (int rc = posix_spawn(&child, argv[3], nullptr, nullptr, argv + 3, environ); rc != 0) {
        std::fprintf(stderr, "loopback_serve: cannot run %s: %s\n", argv[3], std::strerror(rc));
        return 2;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return 2;
    }
    server.stop();
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

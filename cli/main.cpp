#include "cli/cli.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int nExit = RunCli(argc, argv);
    // A script must not take a cut-off listing (a full disk, say) for a complete one.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
    {
        std::fprintf(stderr, "Cannot write the output: %s\n", std::strerror(errno));
        if (nExit == 0)
            nExit = 1;
    }
    return nExit;
}

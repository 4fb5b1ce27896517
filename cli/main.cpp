#include "cli/cli.h"
#include "cli/output.h"
#include "workflow/language.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Messages and help in the user's language; the listing itself stays as it is.
    InstallUserLanguage();
    int nExit = RunCli(argc, argv);
    // A script must not take a cut-off listing (a full disk, say) for a complete one.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
    {
        const std::string strError = std::strerror(errno);
        std::fprintf(stderr, "%s\n",
                     Fill(QCoreApplication::translate("moxtane-cli", "Cannot write the output: %1"),
                          {strError})
                         .c_str());
        if (nExit == 0)
            nExit = 1;
    }
    return nExit;
}

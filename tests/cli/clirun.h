#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <vector>

// Runs the built command (MOXTANE_CLI) as a script would, for the command-line tests.

struct CRun
{
    int nExit = -1;
    std::string strOut;
    std::string strErr;
};

// bNoOverride: the command runs without the capabilities that let root read any
// folder (dropped from the bounding set in the child, so exec cannot give them back).
inline CRun RunCli(const std::vector<std::string>& vecArgs, bool bNoOverride = false,
                   const std::string& strInput = {}, const QProcessEnvironment& environment = {})
{
    QStringList args;
    for (const std::string& strArg : vecArgs)
        args << QString::fromLocal8Bit(strArg.c_str());
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    if (bNoOverride)
        process.setChildProcessModifier(
            []
            {
                prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
                prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
            });
    process.start(MOXTANE_CLI, args);
    if (!strInput.empty())
        process.write(strInput.data(), static_cast<qint64>(strInput.size()));
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    CRun run;
    run.nExit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.strOut = process.readAllStandardOutput().toStdString();
    run.strErr = process.readAllStandardError().toStdString();
    return run;
}

inline std::vector<std::string> Lines(const std::string& strText)
{
    std::vector<std::string> vecLines;
    std::istringstream stream(strText);
    for (std::string strLine; std::getline(stream, strLine);)
        vecLines.push_back(strLine);
    return vecLines;
}

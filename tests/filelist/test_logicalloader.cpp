#include "filelist/logicalloader.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <vector>

namespace
{
// The test runs from the build's program folder, where the library is built.
TEST(LogicalLoader, FindsTheLibraryBesideTheProgram)
{
    EXPECT_TRUE(IsLogicalCompareAvailable());
    const std::optional<int> nResult = LogicalCompareLoaded("file2", "file10");
    ASSERT_TRUE(nResult.has_value());
    EXPECT_LT(*nResult, 0);
    EXPECT_EQ(LogicalCompareLoaded("FILE10", "file10"), 0);
    EXPECT_GT(*LogicalCompareLoaded("b", "a"), 0);
}

// A scan worker may sort while the window sorts: both reach the first load.
TEST(LogicalLoader, ConcurrentCallersAgree)
{
    std::vector<std::thread> threads;
    std::vector<int> results(8, 99);
    for (size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&results, i]
                             { results[i] = LogicalCompareLoaded("x9", "x10").value_or(99); });
    for (std::thread& thread : threads)
        thread.join();
    for (int nResult : results)
        EXPECT_LT(nResult, 0);
}

// Without a usable library (here a damaged file beside the program) the probe says
// no and every comparison reports none, so the sort falls back. A copy of this test
// program runs in a folder of its own, since a loaded library stays loaded.
TEST(LogicalLoaderAbsent, ComparisonFallsBack)
{
    if (qEnvironmentVariableIsSet("MOXTANE_LOGICAL_ABSENT"))
    {
        if (void* pInstalled = dlopen("libQEV_XP.so", RTLD_NOW | RTLD_LOCAL))
        {
            dlclose(pInstalled);
            GTEST_SKIP() << "the library is on the default search path";
        }
        QTemporaryDir emptyDir;
        ASSERT_TRUE(emptyDir.isValid());
        const CLogicalLibrary library = OpenLogicalLibrary(emptyDir.path().toStdString());
        EXPECT_EQ(library.m_pHandle, nullptr);
        EXPECT_EQ(library.m_pCompare, nullptr);
        EXPECT_FALSE(IsLogicalCompareAvailable());
        EXPECT_EQ(LogicalCompareLoaded("file2", "file10"), std::nullopt);
        EXPECT_EQ(LogicalCompareLoaded("file2", "file10"), std::nullopt);
        return;
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString strProgram = dir.filePath(QStringLiteral("copy_of_tests"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/proc/self/exe"), strProgram));
    ASSERT_TRUE(QFile::setPermissions(strProgram, QFile::ReadOwner | QFile::ExeOwner));
    std::ofstream(dir.filePath(QStringLiteral("libQEV_XP.so")).toStdString())
        << "not a shared object";

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MOXTANE_LOGICAL_ABSENT"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(strProgram, {QStringLiteral("--gtest_filter=LogicalLoaderAbsent.*")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QByteArray output = process.readAll();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
    if (output.contains("[  SKIPPED ] 1 test"))
        GTEST_SKIP() << "the library is on the default search path";
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
} // namespace

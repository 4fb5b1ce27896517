/*
 * Runs four test suites in turn under one shared QApplication and returns the sum of their results
 * as the exit code of the process.
 */
#include <QApplication>

int RunMenusTests(int argc, char** argv);
int RunFavouriteCommandsTests(int argc, char** argv);
int RunRenameDialogsTests(int argc, char** argv);
int RunDialogCommandsTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int nFailed = 0;
    nFailed += RunMenusTests(argc, argv);
    nFailed += RunFavouriteCommandsTests(argc, argv);
    nFailed += RunRenameDialogsTests(argc, argv);
    nFailed += RunDialogCommandsTests(argc, argv);
    return nFailed;
}

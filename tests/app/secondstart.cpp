// A second start of the program as far as the application object goes: exits 0 when
// a running copy took the command line, 3 when this copy would have run itself.
#include "app/moxtaneapp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::vector<std::string> vecArgs = CMoxtaneApp::CommandLineBytes(argc, argv);
    CMoxtaneApp theApp;
    return theApp.InitInstance(vecArgs) ? 3 : 0;
}

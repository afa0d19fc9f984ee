// Tintora: a desktop colour picker.
#include "app/ufrmTintora.h"
#include "platform/Application.h"

int main(int argc, char **argv)
{
    using namespace tintora;
    TApplication app;
    Application->Initialize(argc, argv);
    InitializeMainWindowUnit();
    TfrmTintora *frmTintora = nullptr;
    Application->CreateForm(frmTintora);
    Application->Run();
    return 0;
}

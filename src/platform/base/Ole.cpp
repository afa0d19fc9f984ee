#include "Ole.h"

namespace tintora {

namespace {
// Constant-initialised, so that units may count themselves in from their static initialisers
// in any order.
int gOleInitCount = 0;
} // namespace

void ReleaseStgMedium(STGMEDIUM *medium)
{
    if (!medium) return;
    if (medium->pUnkForRelease)
        medium->pUnkForRelease->Release();
    else if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal)
        GlobalFree(medium->hGlobal);
    *medium = STGMEDIUM{TYMED_NULL, nullptr, nullptr};
}

HRESULT OleInitialize(void *)
{
    return gOleInitCount++ == 0 ? S_OK : S_FALSE;
}

void OleUninitialize()
{
    if (gOleInitCount > 0) --gOleInitCount;
}

int OleInitializeCount()
{
    return gOleInitCount;
}

} // namespace tintora

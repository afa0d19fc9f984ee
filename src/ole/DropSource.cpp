#include "ole/DropSource.h"

namespace tintora {

namespace {
// This unit's share of the process's initialisation, as long as the program runs.
TOleUnitInitialization gOleUnit;
} // namespace

TComPtr<TDropSource> TDropSource::Create()
{
    return Construct(new TDropSource);
}

HRESULT TDropSource::QueryContinueDrag(bool escapePressed, DWORD keyState)
{
    // The button is looked at first: a release drops even when Escape came with it.
    if (!(keyState & MK_LBUTTON)) return DRAGDROP_S_DROP;
    if (escapePressed) return DRAGDROP_S_CANCEL;
    return S_OK;
}

HRESULT TDropSource::GiveFeedback(DWORD)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

} // namespace tintora

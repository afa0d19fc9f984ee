/*
 * Serves one text as a data object: the format table is set once the object is built, and each
 * render copies the text into a block of its own.
 */
#include "ole/uOLE2Win.h"

#include <cstring>

namespace tintora {

TComPtr<TTextDataObject> TTextDataObject::Create(std::string text)
{
    return Construct(new TTextDataObject(std::move(text)));
}

void TTextDataObject::AfterConstruction()
{
    TaFormatEtc formats;
    GetFormats(formats);
    SetFormats(formats.data(), static_cast<int>(formats.size()));
}

void TTextDataObject::GetFormats(TaFormatEtc &formats)
{
    formats = {FORMATETC{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}};
}

HRESULT TTextDataObject::RenderData(const FORMATETC &, STGMEDIUM &medium)
{
    TGlobalMemory block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, FText.size() + 1));
    if (!block.Get()) return STG_E_MEDIUMFULL;
    {
        // The inner scope ends the lock before the block is handed over.
        TGlobalLock lock(block.Get());
        if (!lock.Data()) return STG_E_MEDIUMFULL;
        // The block is zero-filled, so the terminating zero byte is already there.
        std::memcpy(lock.Data(), FText.data(), FText.size());
    }
    medium.tymed = TYMED_HGLOBAL;
    // Detach leaves the handle with the medium, so the destructor of block does not free it.
    medium.hGlobal = block.Detach();
    return S_OK;
}

} // namespace tintora

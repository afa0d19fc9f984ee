/*
 * Answers format queries from one table, passes data requests that match it to the subclass's
 * RenderData, and walks the same table through enumerators. Until SetFormats runs, a
 * default-constructed object has an empty table and so refuses each request. GetData goes through
 * QueryGetData first, so a renderer is reached from there only with a format that matched a
 * record. Enumerators share the table by pointer but keep a position of their own. Storing data,
 * rendering into the caller's medium and change notifications are refused.
 */
#include "ole/DataObject.h"

#include <algorithm>

namespace tintora {

namespace {
// This unit's share of the process's initialisation, as long as the program runs.
TOleUnitInitialization gOleUnit;
} // namespace

TDataObject::TDataObject(const FORMATETC *formats, int count)
{
    SetFormats(formats, count);
}

void TDataObject::SetFormats(const FORMATETC *formats, int count)
{
    // A null pointer or a negative count gives an empty table, so the range below is never built
    // from a bad pair.
    count = formats ? std::max(count, 0) : 0;
    FFormats = std::make_shared<const TaFormatEtc>(formats, formats + count);
    FFormatCount = count;
}

HRESULT TDataObject::GetDataHere(const FORMATETC *, STGMEDIUM *)
{
    return E_NOTIMPL;
}

HRESULT TDataObject::QueryGetData(const FORMATETC *format)
{
    if (!format) return E_INVALIDARG;
    // The target device and the index are not compared: every record here is for the screen
    // and for the whole data.
    for (const FORMATETC &offered : *FFormats) {
        // Media are bit sets and one common bit is enough: an offer of TYMED_HGLOBAL meets a
        // request for TYMED_HGLOBAL | TYMED_ISTREAM.
        if (offered.cfFormat == format->cfFormat && offered.dwAspect == format->dwAspect &&
            (offered.tymed & format->tymed) != 0)
            return S_OK;
    }
    return DV_E_FORMATETC;
}

HRESULT TDataObject::GetCanonicalFormatEtc(const FORMATETC *in, FORMATETC *out)
{
    if (!in || !out) return E_INVALIDARG;
    *out = *in;
    out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT TDataObject::SetData(const FORMATETC *, STGMEDIUM *, bool)
{
    return E_NOTIMPL;
}

HRESULT TDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC **enumerator)
{
    if (!enumerator) return E_POINTER;
    *enumerator = nullptr;
    if (direction != DATADIR_GET) return E_NOTIMPL;
    *enumerator = TEnumFormatEtc::Create(FFormats, 0, FFormatCount).Detach();
    return S_OK;
}

HRESULT TDataObject::DAdvise(const FORMATETC *, DWORD, IAdviseSink *, DWORD *)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT TDataObject::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT TDataObject::EnumDAdvise(IEnumSTATDATA **enumerator)
{
    if (enumerator) *enumerator = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT TDataObject::GetData(const FORMATETC *format, STGMEDIUM *medium)
{
    if (!format || !medium) return E_INVALIDARG;
    // No release object is ever set: the receiver frees the memory itself.
    *medium = STGMEDIUM{TYMED_NULL, nullptr, nullptr};
    // Exceptions must not cross the interface into the caller, so they end here as a result code.
    try {
        if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
        return RenderData(*format, *medium);
    } catch (...) {
        ReleaseStgMedium(medium);
        return E_UNEXPECTED;
    }
}

TComPtr<TEnumFormatEtc> TEnumFormatEtc::Create(std::shared_ptr<const TaFormatEtc> formats,
                                               int index, int count)
{
    return Construct(new TEnumFormatEtc(std::move(formats), index, count));
}

TEnumFormatEtc::TEnumFormatEtc(std::shared_ptr<const TaFormatEtc> formats, int index, int count)
    : FFormats(std::move(formats)), FFormatCount(count), FIndex(index)
{
    // Never hand out more than the table holds, whatever count was given.
    const int size = FFormats ? static_cast<int>(FFormats->size()) : 0;
    // The count is clamped first because it bounds the index: a table of 2 with count 5 and index
    // 3 gives 2 and 2, an enumerator already at its end.
    FFormatCount = std::clamp(FFormatCount, 0, size);
    FIndex = std::clamp(FIndex, 0, FFormatCount);
}

HRESULT TEnumFormatEtc::Next(ULONG celt, FORMATETC *records, ULONG *fetched)
{
    if (!records && celt > 0) return E_POINTER;
    ULONG copied = 0;
    while (copied < celt && FIndex < FFormatCount)
        records[copied++] = (*FFormats)[FIndex++];
    if (fetched) *fetched = copied;
    // A short read still delivers what was left: asking for 3 with 2 remaining copies 2 and
    // returns S_FALSE.
    return copied == celt ? S_OK : S_FALSE;
}

HRESULT TEnumFormatEtc::Skip(ULONG celt)
{
    // In 64 bits a celt of 0xFFFFFFFF stays a large positive number and moves the index to the
    // end. Passing this check also means the narrowing below loses nothing.
    if (static_cast<std::int64_t>(celt) > FFormatCount - FIndex) {
        FIndex = FFormatCount;
        return S_FALSE;
    }
    FIndex += static_cast<std::int32_t>(celt);
    return S_OK;
}

HRESULT TEnumFormatEtc::Reset()
{
    FIndex = 0;
    return S_OK;
}

// The copy starts at the current position, not at the beginning, and then advances independently.
HRESULT TEnumFormatEtc::Clone(IEnumFORMATETC **enumerator)
{
    if (!enumerator) return E_POINTER;
    *enumerator = Create(FFormats, FIndex, FFormatCount).Detach();
    return S_OK;
}

} // namespace tintora

// A data object offering a fixed table of formats, and the enumerator of that table.
// Plain C++ on the interfaces of platform/Ole.h.
#pragma once

#include "Ole.h"

#include <memory>
#include <vector>

namespace tintora {

// The program's growable array of format records.
using TaFormatEtc = std::vector<FORMATETC>;

// Offers the formats of its table and leaves the rendering to a subclass.
//
// The table is shared with the enumerators made from it and never changed after construction:
// an enumerator that outlives its data object (a drop target may keep one after the drag) still
// reads a valid table, without keeping the whole data object alive.
class TDataObject : public TInterfacedObject<IDataObject>
{
public:
    HRESULT GetDataHere(const FORMATETC *format, STGMEDIUM *medium) override;
    HRESULT QueryGetData(const FORMATETC *format) override;
    HRESULT GetCanonicalFormatEtc(const FORMATETC *in, FORMATETC *out) override;
    HRESULT SetData(const FORMATETC *format, STGMEDIUM *medium, bool release) override;
    HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC **enumerator) override;
    HRESULT DAdvise(const FORMATETC *format, DWORD advf, IAdviseSink *sink,
                    DWORD *connection) override;
    HRESULT DUnadvise(DWORD connection) override;
    HRESULT EnumDAdvise(IEnumSTATDATA **enumerator) override;
    // Fills medium for a format that QueryGetData accepted.
    virtual HRESULT RenderData(const FORMATETC &format, STGMEDIUM &medium) = 0;
    // The formats this class offers.
    virtual void GetFormats(TaFormatEtc &formats) = 0;
    // Clears medium, checks the format and has RenderData fill it; E_UNEXPECTED when that
    // raises (and whatever it had put into the medium is freed).
    HRESULT GetData(const FORMATETC *format, STGMEDIUM *medium) override;

    int FormatCount() const { return FFormatCount; }

protected:
    // Copies the table.
    TDataObject(const FORMATETC *formats, int count);
    // For classes whose table comes from GetFormats: they call SetFormats once constructed.
    TDataObject() = default;
    void SetFormats(const FORMATETC *formats, int count);

private:
    std::shared_ptr<const TaFormatEtc> FFormats = std::make_shared<const TaFormatEtc>();
    std::int32_t FFormatCount = 0;
};

// Hands out the records of a format table, from FIndex on.
class TEnumFormatEtc : public TInterfacedObject<IEnumFORMATETC>
{
public:
    static TComPtr<TEnumFormatEtc> Create(std::shared_ptr<const TaFormatEtc> formats, int index,
                                          int count);

    HRESULT Next(ULONG celt, FORMATETC *records, ULONG *fetched) override;
    HRESULT Skip(ULONG celt) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumFORMATETC **enumerator) override;

    int Index() const { return FIndex; }

protected:
    TEnumFormatEtc(std::shared_ptr<const TaFormatEtc> formats, int index, int count);

private:
    std::shared_ptr<const TaFormatEtc> FFormats;
    std::int32_t FFormatCount;
    std::int32_t FIndex;
};

} // namespace tintora

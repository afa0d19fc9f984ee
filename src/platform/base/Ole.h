// The object-linking services the drag-and-drop code is written against: reference-counted
// interfaces with interface ids, result codes, the format and medium records, the data object,
// format enumerator and drop source interfaces, and the per-process initialisation count.
// Plain C++, no window system: the drag loop itself is in DragDrop.h.
//
// Result codes and constants carry the numbers Win32 publishes, so that a code seen in
// a trace reads as everyone knows it.
#pragma once

#include "GlobalMemory.h"
#include "Types.h"

#include <atomic>
#include <cstdint>
#include <tuple>
#include <utility>

namespace tintora {

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using LONG = std::int32_t;
using CLIPFORMAT = std::uint16_t;

constexpr HRESULT MakeHResult(std::uint32_t code)
{
    return static_cast<HRESULT>(code);
}
constexpr bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr)
{
    return hr < 0;
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = MakeHResult(0x80004002);
inline constexpr HRESULT E_POINTER = MakeHResult(0x80004003);
inline constexpr HRESULT E_FAIL = MakeHResult(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = MakeHResult(0x8000FFFF);
inline constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057);
inline constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = MakeHResult(0x80040003);
inline constexpr HRESULT DV_E_FORMATETC = MakeHResult(0x80040064);
inline constexpr HRESULT DATA_S_SAMEFORMATETC = MakeHResult(0x00040130);
inline constexpr HRESULT STG_E_MEDIUMFULL = MakeHResult(0x80030070);
inline constexpr HRESULT DRAGDROP_S_DROP = MakeHResult(0x00040100);
inline constexpr HRESULT DRAGDROP_S_CANCEL = MakeHResult(0x00040101);
inline constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = MakeHResult(0x00040102);
inline constexpr HRESULT CO_E_NOTINITIALIZED = MakeHResult(0x800401F0);

// Clipboard formats, aspects, media, directions and effects (the key states MK_* are in
// Types.h).
inline constexpr CLIPFORMAT CF_TEXT = 1;
enum : DWORD {
    DVASPECT_CONTENT = 1,
    DVASPECT_THUMBNAIL = 2,
    DVASPECT_ICON = 4,
    DVASPECT_DOCPRINT = 8
};
enum : DWORD {
    TYMED_NULL = 0,
    TYMED_HGLOBAL = 1,
    TYMED_FILE = 2,
    TYMED_ISTREAM = 4,
    TYMED_ISTORAGE = 8,
    TYMED_GDI = 16,
    TYMED_MFPICT = 32,
    TYMED_ENHMF = 64,
};
enum : DWORD { DATADIR_GET = 1, DATADIR_SET = 2 };
enum : DWORD {
    DROPEFFECT_NONE = 0,
    DROPEFFECT_COPY = 1,
    DROPEFFECT_MOVE = 2,
    DROPEFFECT_LINK = 4,
    DROPEFFECT_SCROLL = 0x80000000,
};

struct GUID
{
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
    friend constexpr bool operator==(const GUID &a, const GUID &b)
    {
        if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i]) return false;
        return true;
    }
};
using IID = GUID;
using REFIID = const IID &;

// The interfaces. Each names its id as IID, so that QueryInterface can be written once.
struct IUnknown
{
    static constexpr IID iid = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    virtual HRESULT QueryInterface(REFIID riid, void **ppvObject) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default; // objects go away through Release only
};

struct DVTARGETDEVICE;

struct FORMATETC
{
    CLIPFORMAT cfFormat;
    DVTARGETDEVICE *ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
};

struct STGMEDIUM
{
    DWORD tymed;
    HGLOBAL hGlobal;
    IUnknown *pUnkForRelease;
};

// Frees what a medium holds: through its release object when it has one, otherwise the
// global memory block itself. The medium is cleared.
void ReleaseStgMedium(STGMEDIUM *medium);

struct IEnumFORMATETC : IUnknown
{
    static constexpr IID iid = {0x00000103, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    virtual HRESULT Next(ULONG celt, FORMATETC *rgelt, ULONG *pceltFetched) = 0;
    virtual HRESULT Skip(ULONG celt) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumFORMATETC **ppenum) = 0;

protected:
    ~IEnumFORMATETC() = default;
};

struct IAdviseSink : IUnknown
{
protected:
    ~IAdviseSink() = default;
};
struct IEnumSTATDATA : IUnknown
{
protected:
    ~IEnumSTATDATA() = default;
};

struct IDataObject : IUnknown
{
    static constexpr IID iid = {0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    virtual HRESULT GetData(const FORMATETC *pformatetcIn, STGMEDIUM *pmedium) = 0;
    virtual HRESULT GetDataHere(const FORMATETC *pformatetc, STGMEDIUM *pmedium) = 0;
    virtual HRESULT QueryGetData(const FORMATETC *pformatetc) = 0;
    virtual HRESULT GetCanonicalFormatEtc(const FORMATETC *pformatectIn,
                                          FORMATETC *pformatetcOut) = 0;
    virtual HRESULT SetData(const FORMATETC *pformatetc, STGMEDIUM *pmedium, bool fRelease) = 0;
    virtual HRESULT EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC **ppenumFormatEtc) = 0;
    virtual HRESULT DAdvise(const FORMATETC *pformatetc, DWORD advf, IAdviseSink *pAdvSink,
                            DWORD *pdwConnection) = 0;
    virtual HRESULT DUnadvise(DWORD dwConnection) = 0;
    virtual HRESULT EnumDAdvise(IEnumSTATDATA **ppenumAdvise) = 0;

protected:
    ~IDataObject() = default;
};

struct IDropSource : IUnknown
{
    static constexpr IID iid = {0x00000121, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    virtual HRESULT QueryContinueDrag(bool fEscapePressed, DWORD grfKeyState) = 0;
    virtual HRESULT GiveFeedback(DWORD dwEffect) = 0;

protected:
    ~IDropSource() = default;
};

// One counted reference to an interface: AddRef when taken, Release when dropped.
template <class T> class TComPtr
{
public:
    TComPtr() = default;
    TComPtr(T *p) : FPtr(p) // takes a reference of its own
    {
        if (FPtr) FPtr->AddRef();
    }
    TComPtr(const TComPtr &other) : TComPtr(other.FPtr) {}
    TComPtr(TComPtr &&other) noexcept : FPtr(std::exchange(other.FPtr, nullptr)) {}
    template <class U> TComPtr(const TComPtr<U> &other) : TComPtr(other.Get()) {}
    ~TComPtr() { Reset(); }
    TComPtr &operator=(TComPtr other) noexcept
    {
        std::swap(FPtr, other.FPtr);
        return *this;
    }
    // Takes over a reference the caller already holds (an out parameter's).
    static TComPtr Attach(T *p)
    {
        TComPtr r;
        r.FPtr = p;
        return r;
    }
    void Reset()
    {
        if (T *p = std::exchange(FPtr, nullptr)) p->Release();
    }
    // For out parameters: drops the current reference and gives the slot to fill.
    T **Put()
    {
        Reset();
        return &FPtr;
    }
    // Hands the reference to the caller (an out parameter), leaving this empty.
    T *Detach() { return std::exchange(FPtr, nullptr); }
    T *Get() const { return FPtr; }
    T *operator->() const { return FPtr; }
    explicit operator bool() const { return FPtr != nullptr; }

private:
    T *FPtr = nullptr;
};

// The base of objects that implement interfaces and free themselves when the last reference
// is released. The count starts at 0; create objects through the classes' Create functions,
// which hold the first reference before AfterConstruction runs (so that code there may take
// and drop references without freeing the object under construction).
template <class... Interfaces> class TInterfacedObject : public Interfaces...
{
public:
    virtual ~TInterfacedObject() = default;
    TInterfacedObject(const TInterfacedObject &) = delete;
    TInterfacedObject &operator=(const TInterfacedObject &) = delete;

    HRESULT QueryInterface(REFIID riid, void **ppvObject) override
    {
        if (!ppvObject) return E_POINTER;
        void *found = nullptr;
        if (riid == IUnknown::iid)
            found = static_cast<IUnknown *>(static_cast<First *>(this));
        else
            ((found = !found && riid == Interfaces::iid ? static_cast<Interfaces *>(this) : found),
             ...);
        *ppvObject = found;
        if (!*ppvObject) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++FRefCount; }
    ULONG Release() override
    {
        const ULONG count = --FRefCount;
        if (count == 0) delete this;
        return count;
    }
    ULONG RefCount() const { return FRefCount; }

protected:
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;

    TInterfacedObject() = default;
    // Runs once the object is fully constructed, so that its virtual functions are those of
    // its actual class.
    virtual void AfterConstruction() {}

    template <class T> static TComPtr<T> Construct(T *object)
    {
        TComPtr<T> p(object);
        static_cast<TInterfacedObject *>(object)->AfterConstruction();
        return p;
    }

private:
    std::atomic<ULONG> FRefCount{0};
};

// The per-process initialisation of these services. Every successful OleInitialize is matched
// by one OleUninitialize; the first call answers S_OK, the further ones S_FALSE.
HRESULT OleInitialize(void *reserved);
void OleUninitialize();
int OleInitializeCount();

// A unit's share of the process's initialisation, held for as long as the program runs: each
// unit that uses these services keeps one.
struct TOleUnitInitialization
{
    TOleUnitInitialization() { OleInitialize(nullptr); }
    ~TOleUnitInitialization() { OleUninitialize(); }
    TOleUnitInitialization(const TOleUnitInitialization &) = delete;
    TOleUnitInitialization &operator=(const TOleUnitInitialization &) = delete;
};

} // namespace tintora

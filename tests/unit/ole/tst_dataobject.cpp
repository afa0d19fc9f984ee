// Data objects, the format enumerator, the drop source, the colour data object, global memory
// and clipboard format numbers: everything of the drag that needs no window system.
#include "ClipboardFormats.h"
#include "GlobalMemory.h"
#include "TestFixture.h"
#include "ole/DataObject.h"
#include "ole/DropSource.h"
#include "ole/uOLE2Color.h"
#include "ole/uOLE2Win.h"

#include <QTest>

#include <cstring>
#include <stdexcept>

using namespace tintora;

namespace {

// Drives the drag's data side through its COM-style interfaces: data objects are queried and asked
// to render, their enumerators are walked and cloned, and the drop source is asked whether to go
// on. dataOf is the usual way to rendered bytes; it builds its request with format(), calls
// GetData, copies the block and releases the medium. The tests share program-wide counts of memory
// blocks, destroyed probes and OLE initialisations, so a test has to give back what it took or a
// later count is off. The rest covers colour conversion, clipboard format numbers and global
// memory itself.
FORMATETC format(CLIPFORMAT cf, DWORD tymed = TYMED_HGLOBAL, DWORD aspect = DVASPECT_CONTENT,
                 LONG lindex = -1)
{
    return FORMATETC{cf, nullptr, aspect, lindex, tymed};
}

// The bytes a GetData call hands over, freed again.
QByteArray dataOf(IDataObject *object, CLIPFORMAT cf, HRESULT *result = nullptr)
{
    FORMATETC f = format(cf);
    STGMEDIUM medium{};
    HRESULT hr = object->GetData(&f, &medium);
    if (result) *result = hr;
    // Only S_OK leaves a block to read; a caller that wants the reason for an empty result passes
    // a result pointer.
    if (hr != S_OK) return {};
    QByteArray bytes;
    {
        TGlobalLock lock(medium.hGlobal);
        // Takes the whole block as a deep copy, its zero byte included, because the block is freed
        // below.
        bytes = QByteArray(static_cast<const char *>(lock.Data()),
                           static_cast<qsizetype>(GlobalSize(medium.hGlobal)));
    }
    // QCOMPARE leaves its function with a plain return, which does not fit one that returns a
    // QByteArray. Inside the lambda a failed check ends just the lambda, and the medium is still
    // released.
    [&] {
        QCOMPARE(medium.tymed, DWORD(TYMED_HGLOBAL));
        // A null pUnkForRelease means the receiver owns the block and ReleaseStgMedium frees it.
        QVERIFY(!medium.pUnkForRelease);
    }();
    ReleaseStgMedium(&medium);
    return bytes;
}

// Counts for the whole program run, so a test sets it to 0 before it relies on it.
int gDestroyed = 0;

// A text object that counts its destruction, or raises while rendering after it has already
// put a block into the medium.
class TProbeDataObject : public TTextDataObject
{
public:
    static TComPtr<TProbeDataObject> Create(bool raise)
    {
        return Construct(new TProbeDataObject(raise));
    }
    ~TProbeDataObject() override { ++gDestroyed; }
    HRESULT RenderData(const FORMATETC &f, STGMEDIUM &medium) override
    {
        // Nobody receives hr after the raise, so freeing the block falls to the GetData that
        // called this; renderFailures counts the blocks to check it.
        HRESULT hr = TTextDataObject::RenderData(f, medium);
        if (FRaise) throw std::runtime_error("render failed");
        return hr;
    }

protected:
    explicit TProbeDataObject(bool raise) : TTextDataObject("probe"), FRaise(raise) {}

private:
    bool FRaise;
};

} // namespace

class OleTest : public QObject
{
    Q_OBJECT

private slots:
    void queryGetData_data()
    {
        QTest::addColumn<bool>("colour"); // the colour object, or a text object
        QTest::addColumn<FORMATETC>("asked");
        QTest::addColumn<HRESULT>("expected");
        QTest::newRow("text, CF_TEXT") << false << format(CF_TEXT) << S_OK;
        // tymed is a set of bits, so one medium in common is enough.
        QTest::newRow("text, memory or stream")
            << false << format(CF_TEXT, TYMED_HGLOBAL | TYMED_ISTREAM) << S_OK;
        QTest::newRow("text, stream only")
            << false << format(CF_TEXT, TYMED_ISTREAM) << DV_E_FORMATETC;
        QTest::newRow("text, icon aspect")
            << false << format(CF_TEXT, TYMED_HGLOBAL, DVASPECT_ICON) << DV_E_FORMATETC;
        QTest::newRow("text, lindex not compared")
            << false << format(CF_TEXT, TYMED_HGLOBAL, DVASPECT_CONTENT, 7) << S_OK;
        QTest::newRow("text, Plx_Color") << false << format(cfColor) << DV_E_FORMATETC;
        QTest::newRow("colour, Plx_Color") << true << format(cfColor) << S_OK;
        QTest::newRow("colour, CF_TEXT") << true << format(CF_TEXT) << S_OK;
        QTest::newRow("colour, unicode text") << true << format(13) << DV_E_FORMATETC;
        // An empty set of media has no bit in common with the offer, although the format itself is
        // offered.
        QTest::newRow("colour, no medium") << true << format(cfColor, TYMED_NULL) << DV_E_FORMATETC;
    }

    // QueryGetData and GetData agree: a format is rendered exactly when it is offered.
    void queryGetData()
    {
        QFETCH(bool, colour);
        QFETCH(FORMATETC, asked);
        QFETCH(HRESULT, expected);
        TComPtr<IDataObject> object =
            colour ? TComPtr<IDataObject>(TOle2DataObjColorPlx::Create(0x00CC9933))
                   : TComPtr<IDataObject>(TTextDataObject::Create("#3399CC"));
        QCOMPARE(object->QueryGetData(&asked), expected);
        // The medium starts with a made-up stream and handle, so the checks below can see whether
        // GetData cleared it; GetData has to overwrite them without using them.
        STGMEDIUM medium{TYMED_ISTREAM, reinterpret_cast<HGLOBAL>(1), nullptr};
        QCOMPARE(object->GetData(&asked, &medium), expected);
        if (expected != S_OK) {
            // The medium is cleared even when nothing is rendered.
            QCOMPARE(medium.tymed, DWORD(TYMED_NULL));
            QVERIFY(!medium.hGlobal);
        }
        // After a refusal the medium is TYMED_NULL and there is nothing to free; after S_OK this
        // frees the rendered block.
        ReleaseStgMedium(&medium);
    }

    void textIsRenderedWithItsZeroByte()
    {
        const std::size_t blocks = GlobalBlocksInUse();
        TComPtr<TTextDataObject> object = TTextDataObject::Create("#3399CC");
        QCOMPARE(dataOf(object.Get(), CF_TEXT), QByteArray("#3399CC\0", 8));
        // Asking twice shows that rendering does not use up the text: seven characters and the
        // zero byte, 8 bytes each time.
        QCOMPARE(dataOf(object.Get(), CF_TEXT), QByteArray("#3399CC\0", 8));
        // The temporary object lives until the end of the full expression, so its raw pointer is
        // good for the whole call.
        QCOMPARE(dataOf(TTextDataObject::Create("").Get(), CF_TEXT), QByteArray("\0", 1));
        QCOMPARE(GlobalBlocksInUse(), blocks);
    }

    void eachGetDataMakesANewBlock()
    {
        TComPtr<TTextDataObject> object = TTextDataObject::Create("x");
        FORMATETC f = format(CF_TEXT);
        STGMEDIUM a{}, b{};
        QCOMPARE(object->GetData(&f, &a), S_OK);
        QCOMPARE(object->GetData(&f, &b), S_OK);
        QVERIFY(a.hGlobal && b.hGlobal && a.hGlobal != b.hGlobal);
        ReleaseStgMedium(&a);
        ReleaseStgMedium(&b);
    }

    void renderFailures()
    {
        const std::size_t blocks = GlobalBlocksInUse();
        HRESULT hr = S_OK;
        // Fails just the next GlobalAlloc. It is set before the object is made, so building the
        // object must not allocate a global block, or the failure would be spent there.
        GlobalAllocFailNext(1);
        dataOf(TTextDataObject::Create("#3399CC").Get(), CF_TEXT, &hr);
        QCOMPARE(hr, STG_E_MEDIUMFULL);
        // The exception must stop inside GetData and come out as an HRESULT, since the caller of a
        // COM method expects no C++ exception.
        dataOf(TProbeDataObject::Create(true).Get(), CF_TEXT, &hr);
        QCOMPARE(hr, E_UNEXPECTED);
        QCOMPARE(GlobalBlocksInUse(), blocks); // the block made before the raise was freed
    }

    void otherMethods()
    {
        TComPtr<TOle2DataObjColorPlx> object = TOle2DataObjColorPlx::Create(0);
        FORMATETC f = format(CF_TEXT);
        // A made-up device pointer, there to show that GetCanonicalFormatEtc puts null in its
        // place and does not just copy the record.
        f.ptd = reinterpret_cast<DVTARGETDEVICE *>(&f);
        STGMEDIUM medium{};
        QCOMPARE(object->GetDataHere(&f, &medium), E_NOTIMPL);
        QCOMPARE(object->SetData(&f, &medium, true), E_NOTIMPL);
        DWORD connection = 0;
        QCOMPARE(object->DAdvise(&f, 0, nullptr, &connection), OLE_E_ADVISENOTSUPPORTED);
        QCOMPARE(object->DUnadvise(connection), OLE_E_ADVISENOTSUPPORTED);
        IEnumSTATDATA *advise = reinterpret_cast<IEnumSTATDATA *>(&f);
        QCOMPARE(object->EnumDAdvise(&advise), OLE_E_ADVISENOTSUPPORTED);
        QVERIFY(!advise);
        FORMATETC canonical{};
        // DATA_S_SAMEFORMATETC is a success code, and the output is still filled in: the format
        // and lindex come across, the device pointer does not.
        QCOMPARE(object->GetCanonicalFormatEtc(&f, &canonical), DATA_S_SAMEFORMATETC);
        QVERIFY(!canonical.ptd);
        QCOMPARE(canonical.cfFormat, CF_TEXT);
        QCOMPARE(canonical.lindex, LONG(-1));
        IEnumFORMATETC *enumerator = reinterpret_cast<IEnumFORMATETC *>(&f);
        QCOMPARE(object->EnumFormatEtc(DATADIR_SET, &enumerator), E_NOTIMPL);
        QVERIFY(!enumerator);
    }

    void enumerator()
    {
        TComPtr<TOle2DataObjColorPlx> object = TOle2DataObjColorPlx::Create(0);
        TComPtr<IEnumFORMATETC> e;
        QCOMPARE(object->EnumFormatEtc(DATADIR_GET, e.Put()), S_OK);
        FORMATETC records[5]{};
        ULONG fetched = 99;
        // Asking for more than is left gives S_FALSE, yet the two records that exist are delivered
        // and counted.
        QCOMPARE(e->Next(5, records, &fetched), S_FALSE);
        QCOMPARE(fetched, ULONG(2));
        QCOMPARE(records[0].cfFormat, cfColor);
        QCOMPARE(records[1].cfFormat, CF_TEXT);
        for (const FORMATETC &r : {records[0], records[1]}) {
            QVERIFY(!r.ptd);
            QCOMPARE(r.dwAspect, DWORD(DVASPECT_CONTENT));
            QCOMPARE(r.lindex, LONG(-1));
            QCOMPARE(r.tymed, DWORD(TYMED_HGLOBAL));
        }
        QCOMPARE(e->Next(1, records, &fetched), S_FALSE);
        QCOMPARE(fetched, ULONG(0));

        QCOMPARE(e->Reset(), S_OK);
        // Skipping past the end stops at the end, as the next call shows; with one record asked
        // for, the count pointer may be null.
        QCOMPARE(e->Skip(3), S_FALSE);
        QCOMPARE(e->Next(1, records, nullptr), S_FALSE);
        QCOMPARE(e->Reset(), S_OK);
        QCOMPARE(e->Skip(2), S_OK);
        QCOMPARE(e->Next(1, records, &fetched), S_FALSE);

        // A clone starts where its original stands and moves on its own.
        QCOMPARE(e->Reset(), S_OK);
        QCOMPARE(e->Skip(1), S_OK);
        TComPtr<IEnumFORMATETC> clone;
        QCOMPARE(e->Clone(clone.Put()), S_OK);
        QCOMPARE(clone->Next(1, records, &fetched), S_OK);
        QCOMPARE(records[0].cfFormat, CF_TEXT);
        QCOMPARE(e->Next(1, records, &fetched), S_OK);
        QCOMPARE(records[0].cfFormat, CF_TEXT);
    }

    // A drop target may keep the enumerator after it released the data object.
    void enumeratorOutlivesItsDataObject()
    {
        gDestroyed = 0;
        TComPtr<TProbeDataObject> object = TProbeDataObject::Create(false);
        TComPtr<IEnumFORMATETC> e;
        QCOMPARE(object->EnumFormatEtc(DATADIR_GET, e.Put()), S_OK);
        // With no reference back, the enumerator must carry its own access to the formats, or the
        // Next call after the Reset below would read a destroyed object.
        QCOMPARE(object->RefCount(), ULONG(1)); // the enumerator holds no reference to it
        object.Reset();
        QCOMPARE(gDestroyed, 1);
        FORMATETC record{};
        ULONG fetched = 0;
        QCOMPARE(e->Next(1, &record, &fetched), S_OK);
        QCOMPARE(record.cfFormat, CF_TEXT);
        TComPtr<IEnumFORMATETC> clone;
        QCOMPARE(e->Clone(clone.Put()), S_OK);
        e.Reset();
        QCOMPARE(clone->Reset(), S_OK);
        QCOMPARE(clone->Next(1, &record, &fetched), S_OK);
        QCOMPARE(record.tymed, DWORD(TYMED_HGLOBAL));
    }

    void referenceCounts()
    {
        gDestroyed = 0;
        // Declared outside the block so that this reference outlives the smart pointer.
        IDataObject *raw = nullptr;
        {
            TComPtr<TProbeDataObject> object = TProbeDataObject::Create(false);
            QCOMPARE(object->RefCount(), ULONG(1));
            QCOMPARE(object->QueryInterface(IDataObject::iid, reinterpret_cast<void **>(&raw)),
                     S_OK);
            QCOMPARE(object->RefCount(), ULONG(2));
            IUnknown *unknown = nullptr;
            QCOMPARE(object->QueryInterface(IUnknown::iid, reinterpret_cast<void **>(&unknown)),
                     S_OK);
            // The count goes from 3 back to 2: one held by object, one by raw.
            QCOMPARE(unknown->Release(), ULONG(2));
            void *other = &raw;
            QCOMPARE(object->QueryInterface(IDropSource::iid, &other), E_NOINTERFACE);
            QVERIFY(!other);
            QCOMPARE(object->QueryInterface(IDataObject::iid, nullptr), E_POINTER);
        }
        QCOMPARE(gDestroyed, 0); // raw still holds it
        // Release returns the count that is left; at 0 the object is gone and raw must not be used
        // again.
        QCOMPARE(raw->Release(), ULONG(0));
        QCOMPARE(gDestroyed, 1);

        TComPtr<TDropSource> source = TDropSource::Create();
        IDropSource *asSource = nullptr;
        QCOMPARE(source->QueryInterface(IDropSource::iid, reinterpret_cast<void **>(&asSource)),
                 S_OK);
        QCOMPARE(source->RefCount(), ULONG(2));
        asSource->Release();
        void *notThere = nullptr;
        QCOMPARE(source->QueryInterface(IDataObject::iid, &notThere), E_NOINTERFACE);
    }

    void queryContinueDrag_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<DWORD>("keys");
        QTest::addColumn<HRESULT>("expected");
        QTest::newRow("button held") << false << DWORD(MK_LBUTTON) << S_OK;
        QTest::newRow("button and shift") << false << DWORD(MK_LBUTTON | MK_SHIFT) << S_OK;
        QTest::newRow("escape while held") << true << DWORD(MK_LBUTTON) << DRAGDROP_S_CANCEL;
        QTest::newRow("released") << false << DWORD(0) << DRAGDROP_S_DROP;
        // A released left button outweighs Escape, so both together drop.
        QTest::newRow("released with escape") << true << DWORD(0) << DRAGDROP_S_DROP;
        // Just the left button keeps this drag going; the right one held alone counts as released.
        QTest::newRow("only the right button") << false << DWORD(MK_RBUTTON) << DRAGDROP_S_DROP;
    }

    void queryContinueDrag()
    {
        QFETCH(bool, escape);
        QFETCH(DWORD, keys);
        QFETCH(HRESULT, expected);
        TComPtr<TDropSource> source = TDropSource::Create();
        QCOMPARE(source->QueryContinueDrag(escape, keys), expected);
        QCOMPARE(source->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
    }

    void swapRedBlue_data()
    {
        // The columns are 64 bits wide so that values such as 0xFF0000FF stay positive; the cast
        // in the test makes them the negative 32-bit number a caller would pass.
        QTest::addColumn<qint64>("colour");
        QTest::addColumn<qint64>("swapped");
        QTest::newRow("sky") << qint64(0x00CC9933) << qint64(0x003399CC);
        QTest::newRow("red") << qint64(0x000000FF) << qint64(0x00FF0000);
        QTest::newRow("blue") << qint64(0x00FF0000) << qint64(0x000000FF);
        QTest::newRow("high byte dropped") << qint64(0xFF0000FF) << qint64(0x00FF0000);
        // The value is not looked up as a system colour: the high byte goes and the low byte 05
        // moves to bits 16 to 23.
        QTest::newRow("system colour bit") << qint64(0x80000005) << qint64(0x00050000);
    }

    void swapRedBlue()
    {
        QFETCH(qint64, colour);
        QFETCH(qint64, swapped);
        QCOMPARE(qint64(SwapRedBlue(static_cast<std::int32_t>(colour))), swapped);
    }

    void colourData_data()
    {
        QTest::addColumn<qint64>("colour");
        QTest::addColumn<QByteArray>("text");
        // In 0x00CC9933 the low byte 0x33 is red, 0x99 green and 0xCC blue, and the text lists
        // them red first.
        QTest::newRow("51 153 204") << qint64(0x00CC9933) << QByteArray("#3399CC");
        QTest::newRow("black") << qint64(0) << QByteArray("#000000");
        QTest::newRow("white") << qint64(0x00FFFFFF) << QByteArray("#FFFFFF");
        QTest::newRow("pure red") << qint64(0x000000FF) << QByteArray("#FF0000");
        QTest::newRow("high byte set") << qint64(0x7FCC9933) << QByteArray("#3399CC");
        QTest::newRow("negative value") << qint64(0xFFCC9933) << QByteArray("#3399CC");
    }

    // Both formats carry the same 8 bytes: the text and a zero byte.
    void colourData()
    {
        QFETCH(qint64, colour);
        QFETCH(QByteArray, text);
        TComPtr<TOle2DataObjColorPlx> object =
            TOle2DataObjColorPlx::Create(static_cast<std::int32_t>(colour));
        QCOMPARE(QByteArray::fromStdString(object->Text()), text);
        QCOMPARE(object->FormatCount(), 2);
        // Adding the char appends one real zero byte, which makes the 7 characters into 8 bytes.
        QCOMPARE(dataOf(object.Get(), cfColor), text + '\0');
        QCOMPARE(dataOf(object.Get(), CF_TEXT), text + '\0');
    }

    // The desktop's drag with the text of the user's form of copy: only the text changes;
    // the program's own format and the desktop's colour stay what they are.
    void desktopColourWithCopyText()
    {
        const TColor sky = 0x00CC9933;
        TComPtr<TOle2DataObjColorDesktop> object =
            TOle2DataObjColorDesktop::Create(sky, "--brand: oklch(64.75% 0.11866 235.02);");
        QCOMPARE(dataOf(object.Get(), CF_TEXT),
                 QByteArray("--brand: oklch(64.75% 0.11866 235.02);") + '\0');
        QCOMPARE(dataOf(object.Get(), cfColor), QByteArray("#3399CC") + '\0');
        QCOMPARE(dataOf(object.Get(), cfXColor), QByteArray::fromStdString(XColorBytes(sky)));
        TComPtr<TOle2DataObjColorDesktop> plain = TOle2DataObjColorDesktop::Create(sky);
        QCOMPARE(dataOf(plain.Get(), CF_TEXT), QByteArray("#3399CC") + '\0');
    }

    void clipboardFormats()
    {
        // Windows numbers registered formats from 0xC000 up, which keeps them apart from
        // predefined ones such as CF_TEXT.
        QVERIFY(cfColor >= 0xC000);
        QCOMPARE(RegisterClipboardFormat("Plx_Color"), cfColor);
        QCOMPARE(RegisterClipboardFormat("PLX_COLOR"), cfColor);
        QCOMPARE(GetClipboardFormatName(cfColor), std::string("Plx_Color"));
        const CLIPFORMAT other = RegisterClipboardFormat("Another");
        QVERIFY(other >= 0xC000 && other != cfColor);
        QCOMPARE(RegisterClipboardFormat(""), CLIPFORMAT(0));
        // CF_TEXT has no registered name but still has a MIME type, while 13 gets an empty one.
        QCOMPARE(GetClipboardFormatName(CF_TEXT), std::string());
        QCOMPARE(ClipboardFormatMimeType(CF_TEXT), std::string("text/plain"));
        QCOMPARE(ClipboardFormatMimeType(cfColor), std::string("Plx_Color"));
        QCOMPARE(ClipboardFormatMimeType(13), std::string());
    }

    // The data object and drop source units each count themselves in once.
    void oleInitialisation()
    {
        // The exact 2 holds only while no other linked unit initialises OLE.
        QCOMPARE(OleInitializeCount(), 2);
        // S_FALSE means already initialised, but the call is still counted and needs its own
        // OleUninitialize.
        QCOMPARE(OleInitialize(nullptr), S_FALSE);
        QCOMPARE(OleInitializeCount(), 3);
        OleUninitialize();
        QCOMPARE(OleInitializeCount(), 2);
    }

    void globalMemory()
    {
        const std::size_t blocks = GlobalBlocksInUse();
        HGLOBAL block = GlobalAlloc(GHND, 8);
        QVERIFY(block);
        QCOMPARE(GlobalSize(block), std::size_t(8));
        char *data = static_cast<char *>(GlobalLock(block));
        QVERIFY(data);
        QCOMPARE(QByteArray(data, 8), QByteArray(8, '\0'));
        // Locks are counted: the second gives the same address, and two unlocks are needed before
        // GlobalUnlock returns false.
        QCOMPARE(static_cast<char *>(GlobalLock(block)), data);
        QCOMPARE(GlobalUnlock(block), true); // still locked once
        QCOMPARE(GlobalUnlock(block), false);
        QCOMPARE(GlobalUnlock(block), false); // not locked at all
        QCOMPARE(GlobalBlocksInUse(), blocks + 1);
        QCOMPARE(GlobalFree(block), HGLOBAL(nullptr));
        QCOMPARE(GlobalBlocksInUse(), blocks);
        // A freed handle is refused, never used.
        QCOMPARE(GlobalFree(block), block);
        // Locking and sizing must check the handle first, since the memory behind it is gone; they
        // answer with null and 0.
        QVERIFY(!GlobalLock(block));
        QCOMPARE(GlobalSize(block), std::size_t(0));
        GlobalAllocFailNext(1);
        QVERIFY(!GlobalAlloc(GHND, 1));
        // Shows that the forced failure was used up by one call, and that a block of 0 bytes still
        // gets a handle of its own.
        HGLOBAL again = GlobalAlloc(GMEM_MOVEABLE, 0);
        QVERIFY(again);
        QCOMPARE(GlobalSize(again), std::size_t(0));
        QCOMPARE(GlobalFree(again), HGLOBAL(nullptr));
    }
};

TINTORA_TEST_APPLESS_MAIN(OleTest)

#include "tst_dataobject.moc"

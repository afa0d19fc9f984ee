// The drag's MIME data rendered from a data object, the drag loop's argument checks and the
// clipboard's text, offscreen. The drag itself between programs is tested end to end.
#include "Clipboard.h"
#include "ClipboardFormats.h"
#include "DragDrop.h"
#include "DragDrop_p.h"
#include "GlobalMemory.h"
#include "TestFixture.h"
#include "ole/DataObject.h"
#include "ole/DropSource.h"
#include "ole/uOLE2Color.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace tintora;

namespace {

// Offers formats the platform cannot carry around one it can.
class TMixedDataObject : public TDataObject
{
public:
    static TComPtr<TMixedDataObject> Create() { return Construct(new TMixedDataObject); }
    HRESULT RenderData(const FORMATETC &, STGMEDIUM &medium) override
    {
        HGLOBAL block = GlobalAlloc(GHND, 3);
        if (!block) return STG_E_MEDIUMFULL;
        std::memcpy(GlobalLock(block), "ab", 2);
        GlobalUnlock(block);
        medium.tymed = TYMED_HGLOBAL;
        medium.hGlobal = block;
        return S_OK;
    }
    void GetFormats(TaFormatEtc &formats) override { formats = table(); }

protected:
    TMixedDataObject() : TDataObject(table().data(), static_cast<int>(table().size())) {}

private:
    // Built on first use, after cfColor has been registered.
    static const TaFormatEtc &table()
    {
        static const TaFormatEtc formats = {
            {13, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},      // no MIME type here
            {cfColor, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM}, // not a memory block
            {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
            {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, // offered once only
        };
        return formats;
    }
};

} // namespace

class OleDragTest : public QObject
{
    Q_OBJECT

private slots:
    void colourMimeData()
    {
        const std::size_t blocks = GlobalBlocksInUse();
        TComPtr<TOle2DataObjColorPlx> object = TOle2DataObjColorPlx::Create(0x00CC9933);
        auto mime = std::make_unique<TOleMimeData>(object.Get());
        QCOMPARE(object->RefCount(), ULONG(2)); // the drag keeps the data object alive
        QCOMPARE(mime->formats(), (QStringList{"Plx_Color", "text/plain"}));
        QVERIFY(mime->hasFormat("Plx_Color"));
        QVERIFY(!mime->hasFormat("text/uri-list"));
        QCOMPARE(mime->data("Plx_Color"), QByteArray("#3399CC\0", 8));
        QCOMPARE(mime->data("text/plain"), QByteArray("#3399CC"));
        QCOMPARE(mime->text(), QStringLiteral("#3399CC"));
        QVERIFY(mime->data("image/png").isEmpty());
        QCOMPARE(GlobalBlocksInUse(), blocks); // every rendered block was freed
        mime.reset();
        QCOMPARE(object->RefCount(), ULONG(1));
    }

    void onlyCarriedFormatsAreOffered()
    {
        TComPtr<TMixedDataObject> object = TMixedDataObject::Create();
        TOleMimeData mime(object.Get());
        QCOMPARE(mime.formats(), QStringList{"text/plain"});
        QCOMPARE(mime.data("text/plain"), QByteArray("ab"));
        GlobalAllocFailNext(1);
        QVERIFY(mime.data("text/plain").isEmpty()); // out of memory: no data, no crash
        QCOMPARE(mime.data("text/plain"), QByteArray("ab"));
    }

    void dragArguments()
    {
        TComPtr<TOle2DataObjColorPlx> object = TOle2DataObjColorPlx::Create(0);
        TComPtr<TDropSource> source = TDropSource::Create();
        DWORD effect = 99;
        QCOMPARE(DoDragDrop(nullptr, source.Get(), DROPEFFECT_COPY, &effect), E_INVALIDARG);
        QCOMPARE(DoDragDrop(object.Get(), nullptr, DROPEFFECT_COPY, &effect), E_INVALIDARG);
        QCOMPARE(DoDragDrop(object.Get(), source.Get(), DROPEFFECT_COPY, nullptr), E_INVALIDARG);
        // Nothing allowed: no drag starts at all.
        QCOMPARE(DoDragDrop(object.Get(), source.Get(), DROPEFFECT_NONE, &effect),
                 DRAGDROP_S_CANCEL);
        QCOMPARE(effect, DWORD(DROPEFFECT_NONE));
        QCOMPARE(object->RefCount(), ULONG(1));
        QCOMPARE(source->RefCount(), ULONG(1));
    }

    void clipboardText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("colour") << QStringLiteral("#FF8000");
        QTest::newRow("Japanese") << QStringLiteral("空色");
        QTest::newRow("empty") << QString();
    }

    void clipboardText()
    {
        QFETCH(QString, text);
        Clipboard()->SetAsText("something else");
        Clipboard()->SetAsText(text.toStdString());
        QCOMPARE(QString::fromStdString(Clipboard()->AsText()), text);
    }
};

TINTORA_TEST_MAIN(OleDragTest)

#include "tst_colourdrag.moc"

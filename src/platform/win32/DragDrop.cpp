#include "DragDrop.h"

#include "ClipboardFormats.h"
#include "DragDrop_p.h"
#include "XColor.h"

#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace tintora {

TOleMimeData::TOleMimeData(IDataObject *dataObject) : FDataObject(dataObject)
{
    if (!FDataObject) return;
    // The formats are read once: a data object's table does not change while it is offered.
    TComPtr<IEnumFORMATETC> formats;
    if (FDataObject->EnumFormatEtc(DATADIR_GET, formats.Put()) != S_OK || !formats) return;
    FORMATETC record{};
    ULONG fetched = 0;
    while (formats->Next(1, &record, &fetched) == S_OK && fetched == 1) {
        // Only memory blocks can be handed to another program here.
        if (!(record.tymed & TYMED_HGLOBAL)) continue;
        const QString mime = QString::fromStdString(ClipboardFormatMimeType(record.cfFormat));
        if (mime.isEmpty()) continue;
        bool known = false;
        for (const TOffered &o : FOffered)
            known = known || o.mimeType == mime;
        if (!known) FOffered.push_back({mime, record});
    }
}

TOleMimeData::~TOleMimeData() = default;

QStringList TOleMimeData::formats() const
{
    QStringList list;
    for (const TOffered &o : FOffered)
        list << o.mimeType;
    return list;
}

bool TOleMimeData::hasFormat(const QString &mimeType) const
{
    return formats().contains(mimeType);
}

QVariant TOleMimeData::retrieveData(const QString &mimeType, QMetaType type) const
{
    // Called from the toolkit's event handling: nothing may escape from here.
    try {
        for (const TOffered &o : FOffered) {
            if (o.mimeType != mimeType) continue;
            FORMATETC asked = o.format;
            asked.tymed = TYMED_HGLOBAL;
            STGMEDIUM medium{};
            if (FDataObject->GetData(&asked, &medium) != S_OK) return {};
            QByteArray bytes;
            if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
                TGlobalLock lock(medium.hGlobal);
                if (lock.Data())
                    bytes = QByteArray(static_cast<const char *>(lock.Data()),
                                       static_cast<qsizetype>(GlobalSize(medium.hGlobal)));
            }
            // The block is ours now: the data object handed it over and sets no release object.
            ReleaseStgMedium(&medium);
            if (o.format.cfFormat == CF_TEXT) {
                const qsizetype end = bytes.indexOf('\0');
                if (end >= 0) bytes.truncate(end);
            }
            // The toolkit renders "application/x-color" for other programs from a colour
            // value: hand it the four 16-bit values as one, each kept exactly.
            if (mimeType == QLatin1String(kXColorMime) && bytes.size() == 8 &&
                type.id() == QMetaType::QColor) {
                const TXColor c = *XColorDecode(std::string_view(bytes.constData(), 8));
                return QColor(QRgba64::fromRgba64(c.Red, c.Green, c.Blue, c.Alpha));
            }
            return bytes;
        }
    } catch (...) {
    }
    return {};
}

namespace {

DWORD keyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    DWORD keys = 0;
    if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
    return keys;
}

DWORD effectOf(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return DROPEFFECT_COPY;
    case Qt::MoveAction:
        return DROPEFFECT_MOVE;
    case Qt::LinkAction:
        return DROPEFFECT_LINK;
    default:
        return DROPEFFECT_NONE;
    }
}

// Lets the drop source decide where the toolkit's drag loop would end the drag on its own:
// on Escape and on a button release. Installed once the loop runs, so that it sees those
// events before the loop's own filter does. An answer that agrees with what the loop would
// do anyway lets the event through; the others take it away.
class TDropSourceFilter : public QObject
{
public:
    explicit TDropSourceFilter(IDropSource *source) : FSource(source) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        try {
            if (e->type() == QEvent::KeyPress) {
                auto *key = static_cast<QKeyEvent *>(e);
                if (key->key() != Qt::Key_Escape || key->isAutoRepeat()) return false;
                const HRESULT hr = FSource->QueryContinueDrag(
                    true, keyState(QGuiApplication::mouseButtons(), key->modifiers()));
                // Cancelling is what the loop does with Escape; a drop cannot be asked of it
                // from a key, so only "go on" keeps the key from it.
                return hr == S_OK;
            }
            if (e->type() == QEvent::MouseButtonRelease) {
                auto *mouse = static_cast<QMouseEvent *>(e);
                const HRESULT hr = FSource->QueryContinueDrag(
                    false, keyState(mouse->buttons(), mouse->modifiers()));
                if (hr == DRAGDROP_S_CANCEL) {
                    QDrag::cancel();
                    return true;
                }
                return hr == S_OK;
            }
        } catch (...) {
        }
        return false;
    }

private:
    IDropSource *FSource;
};

// Refuses the program's own drag in every window of the program, the toolkit's text edits
// (which take any dropped text) included. Installed for as long as one of our drags runs.
class TOwnDragRefusal : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(e);
            if (!IsOwnDrag(drop)) return false;
            drop->setDropAction(Qt::IgnoreAction);
            drop->ignore();
            return true;
        }
        default:
            return false;
        }
    }
};

} // namespace

bool IsOwnDrag(const QDropEvent *e)
{
    // The toolkit names the source object of a drag only when it was started in this process.
    return e && e->source() != nullptr;
}

HRESULT DoDragDrop(IDataObject *dataObject, IDropSource *dropSource, DWORD okEffects, DWORD *effect)
{
    if (!dataObject || !dropSource || !effect) return E_INVALIDARG;
    *effect = DROPEFFECT_NONE;
    if (OleInitializeCount() == 0) return CO_E_NOTINITIALIZED;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return E_UNEXPECTED;
    TComPtr<IDataObject> holdData(dataObject);
    TComPtr<IDropSource> holdSource(dropSource);

    Qt::DropActions allowed;
    if (okEffects & DROPEFFECT_COPY) allowed |= Qt::CopyAction;
    if (okEffects & DROPEFFECT_MOVE) allowed |= Qt::MoveAction;
    if (okEffects & DROPEFFECT_LINK) allowed |= Qt::LinkAction;
    if (!allowed) return DRAGDROP_S_CANCEL;

    // The drag starts from the window under the pointer, where the button went down.
    QObject *from = QApplication::widgetAt(QCursor::pos());
    if (!from) from = QApplication::activeWindow();
    if (!from) from = QCoreApplication::instance();
    // The toolkit owns the drag and frees it (and with it the MIME data and its reference to
    // the data object) once the drop target has its data.
    auto *drag = new QDrag(from);
    drag->setMimeData(new TOleMimeData(dataObject));
    QObject::connect(drag, &QDrag::actionChanged, drag, [source = holdSource](Qt::DropAction a) {
        // The toolkit's own drag cursors are always used, whatever the answer.
        try {
            source->GiveFeedback(effectOf(a));
        } catch (...) {
        }
    });
    TDropSourceFilter filter(dropSource);
    QTimer::singleShot(0, &filter, [&filter] { qApp->installEventFilter(&filter); });
    TOwnDragRefusal refusal;
    qApp->installEventFilter(&refusal);
    const Qt::DropAction action = drag->exec(allowed, Qt::CopyAction);
    qApp->removeEventFilter(&refusal);
    *effect = effectOf(action) & okEffects;
    return *effect != DROPEFFECT_NONE ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
}

} // namespace tintora

/*
 * Turns a control's widget into a drop target by means of an event filter that takes over its drag
 * events. When a drag enters, the filter reads the wanted formats and asks the accept function;
 * the answer is kept in FAccepting and reused for the moves and the drop. The drop reads the data
 * afresh and passes it to the handler with a point in the control's coordinates. Both functions
 * run through SafeCall, and an exception in either counts as a refusal.
 */
#include "DropTarget.h"

#include "XColor.h"
#include "control_p.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace tintora {

// Returns the first match; the pointer is good only while Formats stays unchanged.
const std::string *TDroppedData::Find(const std::string &mimeType) const
{
    for (const auto &f : Formats)
        if (f.first == mimeType) return &f.second;
    return nullptr;
}

namespace {

class TDropFilter : public QObject
{
public:
    TDropFilter(QObject *parent, TControl *control, std::vector<std::string> mimeTypes,
                TDropAccept accept, TDropHandler handler)
        : QObject(parent), FControl(control), FMimeTypes(std::move(mimeTypes)),
          FAccept(std::move(accept)), FHandler(std::move(handler))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // The enter event derives from the move event, so one cast serves both.
            auto *drag = static_cast<QDragMoveEvent *>(e);
            // The data is read once, when the drag comes in; the moves keep that answer.
            if (e->type() == QEvent::DragEnter) FAccepting = offered(drag);
            if (FAccepting && drag->source() == nullptr) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(e);
            if (!FAccepting || drop->source() != nullptr || !drop->mimeData()) {
                drop->ignore();
                return true;
            }
            TDroppedData data = read(drop->mimeData());
            QPoint at = drop->position().toPoint();
            // The event may come from the viewport, whose origin differs from the control's: with
            // the viewport at (2, 2), a drop at (10, 5) is reported as (12, 7).
            if (auto *w = qobject_cast<QWidget *>(watched);
                w && ImplOf(FControl)->widget && w != ImplOf(FControl)->widget)
                at = w->mapTo(ImplOf(FControl)->widget, at);
            bool taken = false;
            SafeCall(FControl, [&] { taken = FHandler(data, at.x(), at.y()); });
            if (taken) {
                drop->setDropAction(Qt::CopyAction);
                drop->accept();
            } else {
                drop->ignore();
            }
            return true;
        }
        default:
            return false;
        }
    }

private:
    // A drag that comes from inside this program has a source here; the toolkit knows none
    // for a drag from another program.
    bool offered(QDropEvent *e) const
    {
        if (e->source() != nullptr || !e->mimeData()) return false;
        const TDroppedData data = read(e->mimeData());
        if (data.Formats.empty()) return false;
        bool ok = false;
        SafeCall(FControl, [&] { ok = FAccept(data); });
        return ok;
    }

    TDroppedData read(const QMimeData *mime) const
    {
        TDroppedData data;
        // Formats follows the order of FMimeTypes, not the order in which the source offers its
        // data.
        for (const std::string &type : FMimeTypes) {
            const QString q = QString::fromStdString(type);
            if (type == "text/plain") {
                if (mime->hasText()) data.Formats.emplace_back(type, mime->text().toStdString());
                continue;
            }
            if (!mime->hasFormat(q)) continue;
            QByteArray bytes = mime->data(q);
            // Four 16-bit channels make the eight bytes. Data of another length with no colour
            // value is passed on as it stands, so accept and handler must check the size.
            if (type == kXColorMime && bytes.size() != 8 && mime->hasColor()) {
                // The toolkit may hand the colour over as a colour value rather than its bytes.
                const QRgba64 c = qvariant_cast<QColor>(mime->colorData()).rgba64();
                data.Formats.emplace_back(
                    type, XColorEncode(TXColor{c.red(), c.green(), c.blue(), c.alpha()}));
                continue;
            }
            data.Formats.emplace_back(type, bytes.toStdString());
        }
        return data;
    }

    TControl *FControl;
    std::vector<std::string> FMimeTypes;
    TDropAccept FAccept;
    TDropHandler FHandler;
    // Set anew at each drag entry; a move or drop relies on the entry before it.
    bool FAccepting = false;
};

} // namespace

void RegisterDropTarget(TControl *control, std::vector<std::string> mimeTypes, TDropAccept accept,
                        TDropHandler handler)
{
    if (!control || !ImplOf(control) || !ImplOf(control)->widget) return;
    QWidget *w = ImplOf(control)->widget;
    // The widget is the filter's parent and deletes it. Registering a control again adds a second
    // filter, which the toolkit runs first; as it consumes the drag events, the latest
    // registration wins.
    auto *filter =
        new TDropFilter(w, control, std::move(mimeTypes), std::move(accept), std::move(handler));
    w->setAcceptDrops(true);
    w->installEventFilter(filter);
    // A scroll area's viewport is a widget of its own that lies under the pointer. It shares the
    // one filter, and with it FAccepting.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
        area->viewport()->setAcceptDrops(true);
        area->viewport()->installEventFilter(filter);
    }
}

} // namespace tintora

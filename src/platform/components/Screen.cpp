/*
 * Builds cursors from text rows, keeps the program's own in a numbered list, and answers questions
 * about monitors from Qt's current screen list. Control code gets a Qt cursor through CursorFor,
 * which looks in the global Screen's list for positive numbers and maps the others to system
 * shapes. Geometry is asked of Qt on each call, so nothing here goes stale when monitors change.
 */
#include "Screen.h"

#include "control_p.h"

#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace tintora {

// May be null: CursorFor tests it before using the list.
TScreen *Screen = nullptr;

struct TCursorHandle
{
    QCursor cursor;
    // Kept beside the QCursor so that CursorHotSpot returns the very numbers the cursor was made
    // with.
    TPoint hotSpot;
};

HCURSOR CreateCursorFromRows(const std::vector<std::string> &rows, int hotX, int hotY)
{
    int h = static_cast<int>(rows.size());
    int w = 0;
    for (const std::string &r : rows)
        w = std::max<int>(w, static_cast<int>(r.size()));
    QImage img(w, h, QImage::Format_ARGB32);
    // The image is as wide as the longest row, so shorter rows, and characters other than 'X' and
    // '.', rely on this fill to be transparent.
    img.fill(Qt::transparent);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            char ch = rows[y][x];
            if (ch == 'X')
                img.setPixel(x, y, qRgba(0, 0, 0, 255));
            else if (ch == '.')
                img.setPixel(x, y, qRgba(255, 255, 255, 255));
        }
    return new TCursorHandle{QCursor(QPixmap::fromImage(img), hotX, hotY), TPoint{hotX, hotY}};
}

TPoint CursorHotSpot(HCURSOR c)
{
    return c ? c->hotSpot : TPoint{};
}

QCursor CursorFor(TCursor c)
{
    if (c > 0 && Screen) {
        // A positive number with nothing registered shows the arrow.
        if (HCURSOR h = Screen->Cursors(c)) return h->cursor;
        return QCursor(Qt::ArrowCursor);
    }
    switch (c) {
    case crCross:
        return QCursor(Qt::CrossCursor);
    case crIBeam:
        return QCursor(Qt::IBeamCursor);
    case crSizeWE:
        return QCursor(Qt::SizeHorCursor);
    case crHourGlass:
        return QCursor(Qt::WaitCursor);
    case crDrag:
        return QCursor(Qt::DragCopyCursor);
    case crNo:
        return QCursor(Qt::ForbiddenCursor);
    case crHandPoint:
        return QCursor(Qt::PointingHandCursor);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

TScreen::TScreen() = default;

// Each entry is deleted, so a handle belongs under one number only.
TScreen::~TScreen()
{
    for (auto &[index, handle] : FCursors)
        delete handle;
}

HCURSOR TScreen::Cursors(TCursor index) const
{
    auto it = FCursors.find(index);
    return it == FCursors.end() ? nullptr : it->second;
}

void TScreen::SetCursors(TCursor index, HCURSOR handle)
{
    auto it = FCursors.find(index);
    // The list owns the old handle and frees it, which leaves other copies of that pointer
    // dangling. Setting the same handle again must not free it.
    if (it != FCursors.end() && it->second != handle) delete it->second;
    FCursors[index] = handle;
}

void TScreen::SetCursor(TCursor c)
{
    if (c == FCursor) return;
    // Qt stacks override cursors. Taking ours off before putting the next one on keeps at most one
    // entry from this object: hourglass, then cross, then crDefault ends with none.
    if (FCursor != crDefault) QGuiApplication::restoreOverrideCursor();
    FCursor = c;
    if (c != crDefault) QGuiApplication::setOverrideCursor(CursorFor(c));
}

namespace {
QList<QScreen *> screens()
{
    return QGuiApplication::screens();
}
} // namespace

TRect TScreen::WorkAreaRect() const
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? FromQRect(s->availableGeometry()) : Rect(0, 0, 1024, 768);
}

TRect TScreen::DesktopRect() const
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? FromQRect(s->virtualGeometry()) : Rect(0, 0, 1024, 768);
}

int TScreen::MonitorCount() const
{
    return static_cast<int>(screens().size());
}

TRect TScreen::MonitorWorkArea(int i) const
{
    auto list = screens();
    return i >= 0 && i < list.size() ? FromQRect(list[i]->availableGeometry()) : WorkAreaRect();
}

TRect TScreen::MonitorBounds(int i) const
{
    auto list = screens();
    // An index out of range, such as the -1 MonitorFromRect gives when there are no screens, falls
    // back to the primary work area.
    return i >= 0 && i < list.size() ? FromQRect(list[i]->geometry()) : WorkAreaRect();
}

int TScreen::MonitorFromRect(const TRect &r) const
{
    auto list = screens();
    if (list.isEmpty()) return -1;
    QRect q = ToQRect(r);
    int best = 0;
    long long bestArea = -1;
    for (int i = 0; i < list.size(); ++i) {
        QRect in = list[i]->geometry().intersected(q);
        long long area = in.isEmpty() ? 0 : static_cast<long long>(in.width()) * in.height();
        // Strictly greater, so on equal overlap the earlier screen wins.
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    if (bestArea > 0) return best;
    // Nowhere on a screen: the nearest one by the distance of the centres.
    QPoint c = q.center();
    long long bestDist = -1;
    for (int i = 0; i < list.size(); ++i) {
        QRect g = list[i]->geometry();
        // Distance from the centre of r to the screen's nearest edge, 0 when the centre lies
        // within its span. For a 1920 by 1080 screen at the origin and a centre of (2000, 500), dx
        // is 2000 - 1919 = 81 and dy is 0, so dist is 6561. Squares are enough for comparing.
        long long dx = std::max({g.left() - c.x(), 0, c.x() - g.right()});
        long long dy = std::max({g.top() - c.y(), 0, c.y() - g.bottom()});
        long long dist = dx * dx + dy * dy;
        if (bestDist < 0 || dist < bestDist) {
            bestDist = dist;
            best = i;
        }
    }
    return best;
}

int TScreen::Width() const
{
    // The primary monitor alone, not the whole desktop; 1024 by 768 stands in when there is no
    // screen, as in the rectangles above.
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

int TScreen::Height() const
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

TPoint GetCursorPos()
{
    QPoint p = QCursor::pos();
    return TPoint{p.x(), p.y()};
}

void SetCursorPos(int x, int y)
{
    QCursor::setPos(x, y);
}

} // namespace tintora

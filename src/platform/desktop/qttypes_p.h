// The library's plain types to and from the toolkit's: rectangles and UTF-8 strings. Private to
// the platform layer (every room above the desktop services uses them too).
#pragma once

#include "Types.h"

#include <QRect>
#include <QString>

#include <string>

namespace tintora {

inline QRect ToQRect(const TRect &r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}
inline TRect FromQRect(const QRect &r)
{
    return Bounds(r.x(), r.y(), r.width(), r.height());
}
inline std::string ToStd(const QString &s)
{
    return s.toStdString();
}
inline QString ToQ(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace tintora

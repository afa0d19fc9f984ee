// For tests only: the toolkit window behind a control, for the tests that drive it with the
// toolkit's own events (QTest key clicks, exposure waits). The program never reaches it.
#pragma once

#include "control_p.h"

namespace tintora {

inline QWidget *WidgetOf(const TControl *c)
{
    return ImplOf(c)->widget.data();
}
inline QWidget *WidgetOf(const TControl &c)
{
    return WidgetOf(&c);
}

} // namespace tintora

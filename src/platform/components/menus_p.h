// Private to the component library: the toolkit menus behind the main menu.
#pragma once

#include "Menus.h"

class QMenuBar;
class QWidget;

namespace tintora {
// The menu bar that shows the menu in a form's window (made on first use).
QMenuBar *MenuBarOf(TMainMenu *menu, QWidget *window);
} // namespace tintora

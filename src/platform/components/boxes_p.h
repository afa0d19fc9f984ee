// Private to the component library: what its boxes (messages, progress) share.
#pragma once

class QWidget;

namespace tintora {

// Tells the tests, under the boxes' logging category, that box is up: once its first paint has
// been handled it shows its text and takes keys, which nothing outside the program can see.
// line is what is said then ("box shown"); it must outlive the box. Does nothing when the
// category is off.
void AnnounceWhenShown(QWidget *box, const char *line);

} // namespace tintora

// The modal drag loop: the data object's formats become the drag's MIME formats and are
// rendered when a drop target asks for them. No window system in this header.
#pragma once

#include "Ole.h"

namespace tintora {

// Runs the drag of dataObject from where the pointer is, while the button that started it is
// held, and returns when it has ended. The drop source decides: its QueryContinueDrag is asked
// when Escape is pressed and when a button is released, and the drag drops, is cancelled or
// goes on as it answers. effect receives the effect the drop target performed (one of
// okEffects, DROPEFFECT_NONE when cancelled or refused).
//
// Answers DRAGDROP_S_DROP when the data was dropped and taken, DRAGDROP_S_CANCEL otherwise,
// E_INVALIDARG for a missing argument, CO_E_NOTINITIALIZED before OleInitialize and
// E_UNEXPECTED when there is no application to drag in.
//
// The loop holds a reference to both objects while it runs; the drag keeps one to the data
// object until the drop target has taken the data, which may be after this returns.
HRESULT DoDragDrop(IDataObject *dataObject, IDropSource *dropSource, DWORD okEffects,
                   DWORD *effect);

} // namespace tintora

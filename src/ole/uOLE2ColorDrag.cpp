#include "DragDrop.h"
#include "ole/DropSource.h"
#include "ole/uOLE2Color.h"

namespace tintora {

void StartColorDrag(TColor colour, const std::string &text)
{
    // Both references are held for the whole loop and dropped however it ends; the drag
    // and the drop target keep their own for as long as they need the data.
    TComPtr<TDropSource> source = TDropSource::Create();
    TComPtr<TOle2DataObjColorDesktop> data = TOle2DataObjColorDesktop::Create(colour, text);
    DWORD effect = DROPEFFECT_NONE;
    DoDragDrop(data.Get(), source.Get(), DROPEFFECT_COPY, &effect);
}

} // namespace tintora

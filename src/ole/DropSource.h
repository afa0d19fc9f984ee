// The drop source of the program's drags: releasing the left button drops, Escape cancels.
#pragma once

#include "Ole.h"

namespace tintora {

class TDropSource : public TInterfacedObject<IDropSource>
{
public:
    static TComPtr<TDropSource> Create();

    HRESULT QueryContinueDrag(bool escapePressed, DWORD keyState) override;
    HRESULT GiveFeedback(DWORD effect) override;

protected:
    TDropSource() = default;
};

} // namespace tintora

// The data object for one text, rendered as a zero-terminated byte string in global memory.
#pragma once

#include "ole/DataObject.h"

#include <string>

namespace tintora {

class TTextDataObject : public TDataObject
{
public:
    static TComPtr<TTextDataObject> Create(std::string text);

    // One new block per call, the text's bytes and a zero byte; the receiver owns it.
    HRESULT RenderData(const FORMATETC &format, STGMEDIUM &medium) override;
    // CF_TEXT on global memory.
    void GetFormats(TaFormatEtc &formats) override;

    const std::string &Text() const { return FText; }

protected:
    explicit TTextDataObject(std::string text) : FText(std::move(text)) {}
    // The table is asked for here, not in the constructor, so that a subclass that replaces
    // GetFormats offers its own table.
    void AfterConstruction() override;

private:
    std::string FText;
};

} // namespace tintora

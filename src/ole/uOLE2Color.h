// The colour data object: one colour as the text "#RRGGBB", offered as the program's own
// format "Plx_Color" and as CF_TEXT, and the colour drag that carries it.
#pragma once

#include "Types.h"
#include "ole/uOLE2Win.h"

#include <cstdint>
#include <string>

namespace tintora {

// The number registered for "Plx_Color", set when the program starts (by this unit's static
// initialisation, before main) and kept for its lifetime. Read it from code that runs in main,
// not from another unit's static initialiser.
extern const CLIPFORMAT cfColor;

// 0x00BBGGRR to 0x00RRGGBB; the highest byte of c is dropped.
std::int32_t SwapRedBlue(TColor c);

class TOle2DataObjColorPlx : public TTextDataObject
{
public:
    // colour is the 0x00BBGGRR colour value.
    static TComPtr<TOle2DataObjColorPlx> Create(TColor colour);

    // "Plx_Color" first, then CF_TEXT, both on global memory.
    void GetFormats(TaFormatEtc &formats) override;

protected:
    explicit TOle2DataObjColorPlx(TColor colour);
};

// The number registered for "application/x-color": the colour as four native-endian unsigned
// 16-bit values, red, green, blue and alpha (0xFFFF full, an 8-bit value v as v * 257), the
// form the desktop's toolkits exchange colours in.
extern const CLIPFORMAT cfXColor;

// The eight bytes of "application/x-color" for a colour value (0x00BBGGRR), opaque.
std::string XColorBytes(TColor colour);

// The colour of the desktop's drags: the program's two formats as TOle2DataObjColorPlx offers
// them, then "application/x-color". A text given replaces "#RRGGBB" as CF_TEXT (the form of
// copy the user chose); "Plx_Color" stays "#RRGGBB", the form the program itself reads.
class TOle2DataObjColorDesktop : public TOle2DataObjColorPlx
{
public:
    static TComPtr<TOle2DataObjColorDesktop> Create(TColor colour, std::string text = {});
    void GetFormats(TaFormatEtc &formats) override;
    HRESULT RenderData(const FORMATETC &format, STGMEDIUM &medium) override;

protected:
    TOle2DataObjColorDesktop(TColor colour, std::string text);

private:
    static HRESULT renderBytes(const std::string &bytes, STGMEDIUM &medium);
    TColor FColour;
    std::string FCopyText;
};

// Runs the drag of one colour value (0x00BBGGRR) and returns when it has ended; the effect is
// not reported. text, when given, is the drag's CF_TEXT. Defined in the drag target
// (tintora_ole_drag), as it needs the window system.
void StartColorDrag(TColor colour, const std::string &text = {});

} // namespace tintora

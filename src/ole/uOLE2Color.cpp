#include "ole/uOLE2Color.h"

#include "platform/ClipboardFormats.h"
#include "platform/SysUtils.h"

#include <cstdio>

namespace tintora {

namespace {

CLIPFORMAT registerColorFormat()
{
    const CLIPFORMAT format = RegisterClipboardFormat("Plx_Color");
    if (format == 0) throw EUserError("uOLE2Color : RegisterClipboardFormat Failed.");
    return format;
}

std::string colorText(TColor colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(SwapRedBlue(colour)));
    return text;
}

} // namespace

// Registered before main runs, as the program's other formats are, before any window exists.
const CLIPFORMAT cfColor = registerColorFormat();

std::int32_t SwapRedBlue(TColor c)
{
    const std::uint32_t shifted = static_cast<std::uint32_t>(c) << 8;
    return static_cast<std::int32_t>(__builtin_bswap32(shifted));
}

TComPtr<TOle2DataObjColorPlx> TOle2DataObjColorPlx::Create(TColor colour)
{
    return Construct(new TOle2DataObjColorPlx(colour));
}

TOle2DataObjColorPlx::TOle2DataObjColorPlx(TColor colour) : TTextDataObject(colorText(colour)) {}

void TOle2DataObjColorPlx::GetFormats(TaFormatEtc &formats)
{
    FORMATETC color{cfColor, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    FORMATETC text = color;
    text.cfFormat = CF_TEXT;
    formats = {color, text};
}

} // namespace tintora

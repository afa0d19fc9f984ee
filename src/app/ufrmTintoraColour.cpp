// The main window's colour editor, built on its panel, and the eyedropper with its magnifier.
#include "Hints.h"
#include "Translate.h"
#include "app/ufrmTintora.h"

#include "KeyState.h"
#include "Magnifier.h"
#include "graphics/DrawFrame.h"

#include <array>

namespace tintora {

void TfrmTintora::buildColourPanel()
{
    ColourEditor = new TColourEditor(this, Panel2);
    ColourEditor->OnChange = [this](TObject *) { contrastColourChanged(); };
    Label1 = ColourEditor->Label1;
    pboxColor = ColourEditor->pboxColor;
    edtRed = ColourEditor->edtRed;
    edtGrn = ColourEditor->edtGrn;
    edtHue = ColourEditor->edtHue;
    edtBri = ColourEditor->edtBri;
    edtY = ColourEditor->edtY;

    ImageSpoit = new TImage(this);
    ImageSpoit->SetName("ImageSpoit");
    ImageSpoit->SetParent(Panel2);
    ImageSpoit->SetBounds(47, 53, 24, 24);
    ImageSpoit->Picture().LoadFromResourceName("SPOIT");
    ImageSpoit->Picture().SetTransparentColor(TColor(0xFF00FF));
    ImageSpoit->SetTransparent(true);
    ImageSpoit->SetVisible(false);

    pnlZoom = new TPanel(this);
    pnlZoom->SetName("pnlZoom");
    pnlZoom->SetParent(Panel2);
    pnlZoom->SetBounds(96, 8, 106, 74);
    pnlZoom->SetBevelOuter(TBevelCut::bvLowered);

    pboxZoom = new TPaintBoxPlx(this);
    pboxZoom->SetName("pboxZoom");
    pboxZoom->SetParent(pnlZoom);
    pboxZoom->SetBounds(1, 1, kMagnifierWidth, kMagnifierHeight);
    pboxZoom->SetOpaque(true);
    pboxZoom->OnPaint = [this](TObject *s) { pboxZoomPaint(s); };
    pboxZoom->OnMouseDown = [this](TObject *s, TMouseButton b, TShiftState sh, int x, int y) {
        pboxZoomMouseDown(s, b, sh, x, y);
    };
    pboxZoom->OnMouseMove = [this](TObject *s, TShiftState sh, int x, int y) {
        pboxZoomMouseMove(s, sh, x, y);
    };

    pboxSpoit->OnPaint = [this](TObject *s) { pboxSpoitPaint(s); };
    pboxSpoit->OnMouseDown = [this](TObject *s, TMouseButton b, TShiftState sh, int x, int y) {
        pboxSpoitMouseDown(s, b, sh, x, y);
    };
    pboxSpoit->OnMouseMove = [this](TObject *s, TShiftState sh, int x, int y) {
        pboxSpoitMouseMove(s, sh, x, y);
    };
    pboxSpoit->OnMouseUp = [this](TObject *s, TMouseButton b, TShiftState sh, int x, int y) {
        pboxSpoitMouseUp(s, b, sh, x, y);
    };
}

void TfrmTintora::CreateZoomPicture()
{
    RecPictureFree(FZoomPicture);
    // The block of device pixels the box shows at the zoom (13 x 9 at 8 x).
    RecPictureCreate(FZoomPicture, TPoint{0, 0}, ZoomColumns(), ZoomRows(), 24, true);
    RecPictureFill(FZoomPicture, GetSysColor(COLOR_BTNFACE));
}

// --- the eyedropper --------------------------------------------------------------------------

void TfrmTintora::pboxSpoitMouseDown(TObject *, TMouseButton, TShiftState, int X, int Y)
{
    // A second button while a pick from a screenshot runs changes nothing.
    if (!Eyedropper().TakesPress()) return;
    if (!FDragging) {
        // What Escape gives back: the colour with all its fields, and the magnifier's picture.
        FBeforePick.values = ColourEditor->Values();
        const std::uint8_t *bits = FZoomPicture.pBits;
        FBeforePick.zoom.assign(bits, bits + FZoomPicture.pBIHeader->biSizeImage);
        FPickPoint = ScreenPixelOfMouse(pboxSpoit, X, Y);
        FKeyGrab = std::make_unique<TKeyGrab>(
            this, [this](int key, TShiftState shift) { pboxSpoitKeyDown(key, shift); });
    }
    FDragging = true;
    FSpoitLeftBox = false;
    HoldWindowPaints(true);
    Screen->SetCursor(crEyedropper);
    pboxSpoit->Repaint();
    Eyedropper().Begin(FPickPoint);
}

TEyedropper &TfrmTintora::Eyedropper()
{
    if (!FEyedropper) {
        TEyedropper::TEvents events;
        events.OnPick = [this](TPoint P, TPickCause Cause) { EyedropperPick(P, Cause); };
        events.OnEnd = [this](bool cancelled) {
            // Escape: everything as before the press, as Escape does during any drag.
            if (cancelled)
                pboxSpoitKeyDown(VK_ESCAPE, TShiftState{});
            else
                SpoitDragEnd();
        };
        events.OnFail = [this](TFreezeError e, const std::string &detail) {
            FrozenPickFailed(e, detail);
        };
        FEyedropper = std::make_unique<TEyedropper>(std::move(events), GetSysColor(COLOR_BTNFACE));
    }
    return *FEyedropper;
}

void TfrmTintora::EyedropperPick(TPoint P, TPickCause Cause)
{
    switch (Cause) {
    case TPickCause::pcPointer:
        QueuePick(P);
        break;
    case TPickCause::pcSession:
        // Paced like every other move; a pick from the screenshot or the full-screen drag is
        // no mere click on the box.
        FSpoitLeftBox = true;
        QueuePick(P);
        break;
    case TPickCause::pcKey:
        FPickPoint = P;
        FPickPending = true;
        FlushPick();
        break;
    }
}

void TfrmTintora::pboxSpoitMouseMove(TObject *, TShiftState, int X, int Y)
{
    if (!FDragging) return;
    // The device pixel under the hot spot, from the event itself: on a scaled screen a
    // client position in the window's units cannot name every pixel.
    if (X < 0 || Y < 0 || X >= pboxSpoit->Width() || Y >= pboxSpoit->Height()) FSpoitLeftBox = true;
    Eyedropper().Move(ScreenPixelOfMouse(pboxSpoit, X, Y));
}

void TfrmTintora::QueuePick(TPoint P)
{
    FPickPoint = P;
    FPickPending = true;
    ShowPick();
}

void TfrmTintora::PickAt(TPoint P)
{
    FPickPoint = P;
    // One capture serves both: the picked pixel is the centre of the magnifier's block, the
    // value the averaging area's (ufrmTintoraPick.cpp).
    FLastPick = CaptureZoom(P);
    const COLORREF picked = FLastPick.Colour;
    // The swatch is painted inside SetColor and the window's other pending paints go with
    // it: the magnifier marked first shares that one flush to the screen. When the colour did
    // not change, Update paints the magnifier alone, at once all the same; otherwise it finds
    // nothing left to do.
    pboxZoom->Invalidate();
    ColourEditor->SetColor(static_cast<int>(picked));
}

void TfrmTintora::ShowPick()
{
    using namespace std::chrono;
    constexpr auto frame = milliseconds(16);
    const auto since = steady_clock::now() - FLastFrame;
    if (since >= frame) {
        FlushPick();
        return;
    }
    if (!FFrameTimer) {
        FFrameTimer = new TTimer(this);
        FFrameTimer->SetEnabled(false);
        FFrameTimer->OnTimer = [this](TObject *) { FlushPick(); };
    }
    if (!FFrameTimer->Enabled()) {
        const auto left = duration_cast<milliseconds>(frame - since).count();
        FFrameTimer->SetInterval(static_cast<unsigned>(std::max<long long>(1, left)));
        FFrameTimer->SetEnabled(true);
    }
}

void TfrmTintora::FlushPick()
{
    if (FFrameTimer) FFrameTimer->SetEnabled(false);
    FLastFrame = std::chrono::steady_clock::now();
    if (FPickPending) {
        FPickPending = false;
        PickAt(FPickPoint);
    }
    // The fields, the swatch and the magnifier in one paint and one flush to the screen;
    // between frames their changes wait (the paints are held while the eyedropper is out).
    pboxZoom->Update();
    if (!FDragging) HoldWindowPaints(false);
}

void TfrmTintora::pboxSpoitKeyDown(int Key, TShiftState Shift)
{
    if (!FDragging) return;
    const int step = (Shift & ssShift) ? 10 : 1;
    switch (Key) {
    case VK_LEFT:
        Eyedropper().Nudge(-step, 0);
        return;
    case VK_RIGHT:
        Eyedropper().Nudge(step, 0);
        return;
    case VK_UP:
        Eyedropper().Nudge(0, -step);
        return;
    case VK_DOWN:
        Eyedropper().Nudge(0, step);
        return;
    case VK_ESCAPE: {
        // Ends the drag as if it had never begun: the colour, its fields and the magnifier.
        if (FBeforePick.zoom.size() == FZoomPicture.pBIHeader->biSizeImage)
            std::copy(FBeforePick.zoom.begin(), FBeforePick.zoom.end(), FZoomPicture.pBits);
        FDragging = false;
        FPickPending = false;
        EndPick();
        ColourEditor->SetValues(FBeforePick.values);
        pboxZoom->Invalidate();
        pboxSpoit->Invalidate();
        return;
    }
    default:
        PickOptionKey(Key); // the averaging area and the zoom
        return;             // held: no other key reaches a control while the eyedropper is out
    }
}

void TfrmTintora::EndPick()
{
    // The last pick on the screen now, and the panel painting as always again.
    FlushPick();
    FKeyGrab.reset();
    Eyedropper().Cancel();
    Screen->SetCursor(crDefault);
}

void TfrmTintora::pboxSpoitMouseUp(TObject *, TMouseButton, TShiftState, int, int)
{
    if (!FDragging) return;
    Eyedropper().End(); // the drag ends when the session says so
}

void TfrmTintora::SpoitDragEnd()
{
    if (!FDragging) return;
    FDragging = false;
    EndPick();
    pboxSpoit->Invalidate();
    TBitmap &picture = ImageSpoit->Picture();
    DrawFrame(picture.Canvas().Handle(), Rect(1, 1, picture.Width() - 1, picture.Height() - 1),
              true);
    ImageSpoit->Invalidate();
    // A click that never left the box picked nothing: it starts the pick by clicks, which
    // says how it is used; where the desktop has none, the box's hint says it.
    if (!FSpoitLeftBox && !Eyedropper().Dragged())
        PostCall([this] {
            if (!StartClickPick()) ShowHintNow(pboxSpoit);
        });
}

void TfrmTintora::pboxSpoitPaint(TObject *)
{
    TCanvas *c = pboxSpoit->Canvas();
    TBitmap &picture = ImageSpoit->Picture();
    picture.Transparent = true;
    c->Draw(0, 0, picture);
    DrawFrame(c->Handle(), Rect(0, 0, pboxSpoit->Width(), pboxSpoit->Height()), !FDragging);
}

// --- the magnifier ---------------------------------------------------------------------------

void TfrmTintora::pboxZoomPaint(TObject *)
{
    // The block enlarged at the chosen zoom, the averaging area outlined.
    DrawMagnifier(pboxZoom->Canvas()->Handle(), Rect(0, 0, pboxZoom->Width(), pboxZoom->Height()),
                  FZoomPicture.hBitmap, MagnifierZoom(), PickAverage());
}

void TfrmTintora::pboxZoomMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X,
                                    int Y)
{
    if (Button == TMouseButton::mbLeft) pboxZoomMouseMove(Sender, Shift, X, Y);
    if (Button == TMouseButton::mbRight && !FDragging) ZoomMenuPopup();
}

void TfrmTintora::pboxZoomMouseMove(TObject *, TShiftState Shift, int X, int Y)
{
    if (!(Shift & ssLeft)) return;
    // What the magnifier shows on the screen is what is picked: the enlarged pixel itself,
    // the device pixel under the hot spot (on a scaled screen a block is several of them,
    // and a position in the window's units may lie in the next block).
    if (!TEyedropper::ScreenReadable()) {
        // The screen cannot be read here: the magnifier's own picture is what it shows.
        int col = 0, row = 0;
        ZoomCellAt(X, Y, col, row);
        const std::uint8_t *px = RecPicturePixel(FZoomPicture, col, row); // blue, green, red
        if (px) ColourEditor->SetColor(static_cast<int>(RGB(px[2], px[1], px[0])));
        return;
    }
    // The averaging area round that pixel, as a pick there gives it.
    FLastPick = Eyedropper().Sample(ScreenPixelOfMouse(pboxZoom, X, Y));
    ShowProfileInUse(FLastPick.Profile);
    ColourEditor->SetColor(static_cast<int>(FLastPick.Colour));
}

void TfrmTintora::mitemZoomClick(TObject *)
{
    const bool v = !pnlZoom->Visible();
    pnlZoom->SetVisible(v);
    sbtnZoom->SetDown(v);
    mitemZoom->SetChecked(v);
}

} // namespace tintora

/*
 * Builds the fixed parts of the main window and handles the two simplest commands, exit and stay
 * on top. InitializeMainWindowUnit registers pictures, icon and cursor by name or number, and the
 * builders later ask for them that way. The constructor then runs the builders in order, each
 * storing its controls in the window's public fields for the following ones to use. Once the
 * controls exist, setMinimumSize measures them and the form's events are attached. A toolbar
 * button and its menu item share one handler, so state such as FStayOnTop is kept in the window
 * and shown on both.
 */
#include "app/ufrmTintora.h"

#include "Application.h"
#include "SysUtils.h"
#include "Translate.h"
#include "resources/Icon.h"
#include "resources/Pictures.h"

#include <algorithm>

namespace tintora {

namespace {
// Null until InitializeMainWindowUnit has run, and EyedropperCursor hands out that null if asked
// earlier.
HCURSOR gEyedropperCursor = nullptr;
} // namespace

void InitializeMainWindowUnit()
{
    // Registration comes before any lookup by name: MAINICON is loaded a few lines down, and
    // toolButton loads its glyphs the same way when the window is built.
    RegisterProgramPictures();
    RegisterProgramIcon();
    // Without an application object only the icon is skipped; the cursor is still made and
    // registered.
    if (Application) {
        TBitmap icon;
        icon.LoadFromResourceName("MAINICON");
        Application->SetIcon(icon);
    }
    gEyedropperCursor =
        CreateCursorFromRows(EyedropperCursorRows(), kEyedropperHotX, kEyedropperHotY);
    // Later code sets the cursor by this number, as StartClickPick does with
    // Screen->SetCursor(crEyedropper), so the handle has to be in the list before the first pick.
    Screen->SetCursors(crEyedropper, gEyedropperCursor);
}

HCURSOR EyedropperCursor()
{
    return gEyedropperCursor;
}

TfrmTintora::TfrmTintora(TComponent *AOwner) : TForm(AOwner)
{
    // The order matters: buildToolbar puts its buttons on the Panel1 that buildFrame makes, and
    // buildClickPick inserts its item into the Show1 menu that buildMenu makes.
    BuildForm([this] {
        SetName("frmTintora");
        SetBounds(333, 123, 509, 288);
        SetCaption("Tintora");
        TForm::SetColor(clBtnFace);
        SetFont(TFont()); // the forms' face: ＭＳ Ｐゴシック, 13 pixels, Shift_JIS
        buildFrame();
        buildToolbar();
        buildMenu();
        buildList();
        buildColourPanel();
        buildCommands();
        buildInterchange();
        buildContrast();
        buildClickPick();
        buildUserForms();
        buildPickOptions();
        // Runs after all the builders because it reads the bounds the controls have at this
        // moment; a control added or moved later does not change the minimum.
        setMinimumSize();
        OnCreate = [this](TObject *s) { FormCreate(s); };
        OnShow = [this](TObject *s) { FormShow(s); };
        OnCloseQuery = [this](TObject *s, bool &c) { FormCloseQuery(s, c); };
        OnClose = [this](TObject *s, TCloseAction &a) { FormClose(s, a); };
        OnDestroy = [this](TObject *s) { FormDestroy(s); };
        // Attached last, so a resize during the building cannot reach FormResize while some
        // control pointers are still null.
        OnResize = [this](TObject *s) { FormResize(s); };
    });
}

TfrmTintora::~TfrmTintora() = default;

void TfrmTintora::setMinimumSize()
{
    // The toolbar and the colour panel are never cut off: the window goes no narrower than
    // the toolbar's buttons beside the panel, and no lower than the panel's lowest field below
    // the separator line. Only the list gets smaller.
    auto extent = [](TWinControl *parent, bool right) {
        // Child positions are relative to the parent, so the result is a width or height inside
        // it; a parent without children gives 0.
        int e = 0;
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl *c = parent->Controls(i);
            e = std::max(e, right ? c->Left() + c->Width() : c->Top() + c->Height());
        }
        return e;
    };
    // One pixel below the lowest field: the design-time window (509 x 288 with a frame of 25
    // pixels in height, as a usual window manager draws it) is not enlarged by its minimum.
    constexpr int margin = 4;
    constexpr int bottomMargin = 1;
    // With pboxSpoit as the rightmost control on Panel1 this is 256 + 24 = 280, plus the margin of
    // 4 and Panel2's 205, so 489 pixels.
    const int width = extent(Panel1, true) + margin + Panel2->Width();
    // The left side needs at least the toolbar's 34 plus 36 pixels for what lies below it, so the
    // height never falls under 2 + 70 = 72 even if Panel2's fields end higher.
    const int height = Bevel2->Height() +
                       std::max(extent(Panel2, false) + bottomMargin, Panel1->Height() + 2 * 18);
    SetMinClientSize(width, height);
}

void TfrmTintora::buildFrame()
{
    // Bevel2 spans the full width, Panel2 keeps its fixed width at the right, and Panel3 takes
    // what is left, so widening the window widens only Panel3. Panel1 lies inside Panel3 and
    // therefore never reaches over Panel2.
    Bevel2 = new TBevel(this);
    Bevel2->SetName("Bevel2");
    Bevel2->SetParent(this);
    Bevel2->SetHeight(2);
    Bevel2->SetShape(TBevelShape::bsTopLine);
    Bevel2->SetAlign(TAlign::alTop);

    Panel2 = new TPanel(this);
    Panel2->SetName("Panel2");
    Panel2->SetParent(this);
    Panel2->SetWidth(205);
    Panel2->SetAlign(TAlign::alRight);
    Panel2->SetBevelOuter(TBevelCut::bvNone);

    Panel3 = new TPanel(this);
    Panel3->SetName("Panel3");
    Panel3->SetParent(this);
    Panel3->SetAlign(TAlign::alClient);
    Panel3->SetBevelOuter(TBevelCut::bvNone);

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(Panel3);
    Panel1->SetHeight(34);
    Panel1->SetAlign(TAlign::alTop);
    Panel1->SetBevelOuter(TBevelCut::bvNone);
    // The buttons and pboxSpoit set only their hint texts and rely on the panel to have them
    // shown.
    Panel1->SetShowHint(true);
}

TSpeedButton *TfrmTintora::toolButton(const char *name, int x, const std::string &hint,
                                      const char *glyph)
{
    auto *b = new TSpeedButton(this);
    b->SetName(name);
    b->SetParent(Panel1);
    b->SetBounds(x, 6, 24, 24);
    b->SetHint(hint);
    TBitmap bmp;
    bmp.LoadFromResourceName(glyph);
    b->SetGlyph(bmp);
    return b;
}

void TfrmTintora::buildToolbar()
{
    // A step of 24 sets a button flush against the one before, and a step of 32 leaves a gap of 8
    // between groups: btnSave ends at 48 and btnCopy starts at 56.
    btnOpen = toolButton("btnOpen", 0, Tr("TfrmTintora", "開く（Ctrl+O)"), "BTN_OPEN");
    btnSave = toolButton("btnSave", 24, Tr("TfrmTintora", "上書保存(Ctrl+S)"), "BTN_SAVE");
    btnCopy = toolButton("btnCopy", 56, Tr("TfrmTintora", "コピー"), "BTN_COPY");
    btnAdd = toolButton("btnAdd", 88, Tr("TfrmTintora", "追加(Ctrl+Ins)"), "BTN_ADD");
    btnDel = toolButton("btnDel", 112, Tr("TfrmTintora", "削除(Ctrl+Del)"), "BTN_DELETE");
    btnUp = toolButton("btnUp", 136, Tr("TfrmTintora", "一行上に移動(Ctrl+U)"), "BTN_UP");
    btnDown = toolButton("btnDown", 160, Tr("TfrmTintora", "一行下に移動(Ctrl+D)"), "BTN_DOWN");
    btnStayOnTop = toolButton("btnStayOnTop", 192, Tr("TfrmTintora", "常に手前に表示"), "BTN_PIN");
    // A group number other than 0 makes the button stay down when clicked, and AllowAllUp lets a
    // second click release it. The zoom button has a different number, so neither releases the
    // other.
    btnStayOnTop->SetGroupIndex(1);
    btnStayOnTop->SetAllowAllUp(true);
    sbtnZoom = toolButton("sbtnZoom", 224, Tr("TfrmTintora", "拡大ウィンドウの表示"), "BTN_ZOOM");
    sbtnZoom->SetGroupIndex(2);
    sbtnZoom->SetAllowAllUp(true);
    // Must agree with the check mark buildMenu gives mitemZoom, as the two are set separately.
    sbtnZoom->SetDown(true);

    pboxSpoit = new TPaintBox(this);
    pboxSpoit->SetName("pboxSpoit");
    pboxSpoit->SetParent(Panel1);
    pboxSpoit->SetBounds(256, 6, 24, 24);
    pboxSpoit->SetHint(Tr("TfrmTintora", "画面へドラッグして色を取得"));

    btnStayOnTop->OnClick = [this](TObject *s) { mitemStayOnTopClick(s); };
    sbtnZoom->OnClick = [this](TObject *s) { mitemZoomClick(s); };
}

TMenuItem *TfrmTintora::menuItem(TMenuItem *parent, const char *name, const std::string &caption,
                                 TShortCut shortcut)
{
    auto *item = new TMenuItem(this);
    item->SetName(name);
    item->SetCaption(caption);
    item->SetShortCut(shortcut);
    // Add appends, so the order of the calls in buildMenu is the order on the screen.
    parent->Add(item);
    return item;
}

void TfrmTintora::buildMenu()
{
    MainMenu = new TMainMenu(this);
    MainMenu->SetName("MainMenu");
    TMenuItem *root = MainMenu->Items();

    File1 = menuItem(root, "File1", Tr("TfrmTintora", "ファイル(&F)"));
    mitemNew =
        menuItem(File1, "mitemNew", Tr("TfrmTintora", "新規作成(&N)"), ShortCut('N', ssCtrl));
    mitemOpen =
        menuItem(File1, "mitemOpen", Tr("TfrmTintora", "開く(&O)..."), ShortCut('O', ssCtrl));
    mitemSave =
        menuItem(File1, "mitemSave", Tr("TfrmTintora", "上書き保存(&S)"), ShortCut('S', ssCtrl));
    mitemSaveAs = menuItem(File1, "mitemSaveAs", Tr("TfrmTintora", "名前をつけて保存(&A)..."),
                           ShortCut('S', ssCtrl | ssShift));
    N2 = menuItem(File1, "N2", "-");
    mitemExit = menuItem(File1, "mitemExit", Tr("TfrmTintora", "終了(&X)"));

    mitemEdit = menuItem(root, "mitemEdit", Tr("TfrmTintora", "編集(&E)"));
    mitemUndo =
        menuItem(mitemEdit, "mitemUndo", Tr("TfrmTintora", "元に戻す(&U)"), ShortCut('Z', ssCtrl));
    mitemRedo =
        menuItem(mitemEdit, "mitemRedo", Tr("TfrmTintora", "やり直し(&R)"), ShortCut('Y', ssCtrl));
    mitemRedo->AddSecondaryShortCut(ShortCut('Z', ssCtrl | ssShift));
    // A colour field or the list's cell editor keeps these keys for its own text; the menu
    // then names that text's undo, and runs it.
    mitemUndo->SetEditCommand(TMenuItem::TEditCommand::ecUndo,
                              Tr("TfrmTintora", "元に戻す - 入力(&U)"));
    mitemRedo->SetEditCommand(TMenuItem::TEditCommand::ecRedo,
                              Tr("TfrmTintora", "やり直し - 入力(&R)"));
    N3 = menuItem(mitemEdit, "N3", "-");
    mitemCopy = menuItem(mitemEdit, "mitemCopy", Tr("TfrmTintora", "コピー(&C)"));
    N1 = menuItem(mitemEdit, "N1", "-");
    mitemInsert = menuItem(mitemEdit, "mitemInsert", Tr("TfrmTintora", "追加(&A)"),
                           ShortCut(VK_INSERT, ssCtrl));
    mitemDelete = menuItem(mitemEdit, "mitemDelete", Tr("TfrmTintora", "削除(&D)"),
                           ShortCut(VK_DELETE, ssCtrl));
    mitem1Up = menuItem(mitemEdit, "mitem1Up", Tr("TfrmTintora", "一行上に移動(&U)"),
                        ShortCut('U', ssCtrl));
    mitem1Down = menuItem(mitemEdit, "mitem1Down", Tr("TfrmTintora", "一行下に移動(&D)"),
                          ShortCut('D', ssCtrl));

    Show1 = menuItem(root, "Show1", Tr("TfrmTintora", "表示(&V)"));
    mitemStayOnTop = menuItem(Show1, "mitemStayOnTop", Tr("TfrmTintora", "常に手前に表示(&S)"));
    // buildClickPick looks up this item's index in Show1 to place its own item directly below.
    mitemZoom = menuItem(Show1, "mitemZoom", Tr("TfrmTintora", "拡大ウィンドウの表示"));
    mitemZoom->SetChecked(true);

    Help1 = menuItem(root, "Help1", Tr("TfrmTintora", "ヘルプ(&H)"));
    mitemAbout = menuItem(Help1, "mitemAbout", Tr("TfrmTintora", "バージョン情報(&A)..."));

    mitemExit->OnClick = [this](TObject *s) { mitemExitClick(s); };
    mitemUndo->OnClick = [this](TObject *s) { mitemUndoClick(s); };
    mitemRedo->OnClick = [this](TObject *s) { mitemRedoClick(s); };
    mitemStayOnTop->OnClick = [this](TObject *s) { mitemStayOnTopClick(s); };
    mitemZoom->OnClick = [this](TObject *s) { mitemZoomClick(s); };

    SetMenu(MainMenu);
}

void TfrmTintora::mitemExitClick(TObject *)
{
    // Close asks OnCloseQuery first, so FormCloseQuery can still keep the window open.
    Close();
}

void TfrmTintora::mitemStayOnTopClick(TObject *)
{
    // The window's own flag is flipped instead of reading the sender, because a click has already
    // changed the button's state but not the menu item's. Both are then set from the flag: from
    // false, a click on either gives true, the button down and the item checked. A caller that
    // wants a certain state must compare StayOnTop() first.
    FStayOnTop = !FStayOnTop;
    if (FStayOnTop) {
        btnStayOnTop->SetDown(true);
        SetWindowTopmost(this, true);
        mitemStayOnTop->SetChecked(true);
    } else {
        btnStayOnTop->SetDown(false);
        mitemStayOnTop->SetChecked(false);
        SetWindowTopmost(this, false);
    }
}

} // namespace tintora

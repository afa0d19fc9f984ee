"""What a save and an open must never lose or hang on, against the real program: the backup of
a list that an export of the same name's stem must leave alone, a text file opened by mistake,
a Save that changes nothing, a list reached through a symbolic link, a private list, and the
last file (or the file named on the command line) being a pipe, a device or a folder.

The document is the last file of the previous run ("LastFile"); rows are added with Ctrl+Ins
and saved with Ctrl+S, palettes exported through File > Export and its dialog."""

import os
import stat
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import faults  # noqa: E402
import harness  # noqa: E402

args = harness.arguments()
PREVIOUS = faults.rows_text(40)
OLDER = faults.rows_text(3, first=100)
ADDED = b"0,0,0,\r\n"  # what Ctrl+Ins adds: the current colour, black, no comment


def open_last(s, path, caption):
    faults.write_settings(s, general={"LastFile": faults.ini_text(path)})
    p = faults.start(s, args.tintora)
    p.wait_main(caption)
    return p


def saves(p, n):
    """Saves n times with Ctrl+S, each once the one before has written the list (the program
    says so also when the file already held it and stays as it was)."""
    for _ in range(n):
        written = p.outer.lines.count("save: written")
        p.key("ctrl+s")
        p.s.wait_for(lambda: p.outer.lines.count("save: written") > written, "the list written",
                     10)


def add_row_and_save(p, caption):
    p.key("ctrl+Insert")
    p.wait_caption(caption.replace(" - Tintora", "(変更) - Tintora"))
    p.key("ctrl+s")
    p.wait_caption(caption)


def other_window(p, known):
    return p.s.wait_for(lambda: ([w for w in p.windows() if w not in known] or [None])[0],
                        "a new window of the program")


def export(p, path, replace):
    """File > Export, the name typed into the dialog, the replace question answered Yes."""
    before = set(p.windows())
    p.key("alt+f")
    p.s.wait_for(lambda: set(p.windows()) - before, "the File menu", timeout=10)
    p.s.xdotool("key", "e")
    dialog = other_window(p, before)
    boxes = len(p.box_texts())
    type_name(p, dialog, path)
    if replace:
        box = other_window(p, before | {dialog})
        p.s.wait_for(lambda: len(p.box_texts()) > boxes, "the replace question")
        p.s.check("上書き" in p.box_texts()[-1], "the replace question: %r" % p.box_texts()[-1])
        p.s.xdotool("windowfocus", "--sync", box)
        p.s.xdotool("key", "y")
    p.s.wait_for(lambda: set(p.windows()) <= before, "the dialog to close")


def backups_of_one_stem(s):
    """An export never touches the backup of the list of the same stem, and keeps a backup of
    its own."""
    folder = os.path.join(s.home, "stem")
    lst, bak = os.path.join(folder, "list1.txt"), os.path.join(folder, "list1.bak")
    gpl = os.path.join(folder, "list1.gpl")
    faults.write(lst, PREVIOUS)
    faults.write(bak, OLDER)
    p = open_last(s, lst, "list1 - Tintora")
    add_row_and_save(p, "list1 - Tintora")
    s.check_equal(faults.read(bak), PREVIOUS, "the list's backup after its save")
    export(p, gpl, replace=False)
    first = s.wait_for(lambda: faults.read(gpl), "the palette to be written")
    p.key("ctrl+Insert")
    export(p, gpl, replace=True)
    s.wait_for(lambda: faults.read(gpl) != first, "the palette to be written again")
    s.check_equal(faults.read(bak), PREVIOUS, "the list's backup after two exports")
    s.check_equal(faults.read(gpl + ".bak"), first, "the palette's own backup")
    p.end()


def text_opened_by_mistake(s):
    """A file of notes opened as the last file: the program asks, No opens nothing and the
    file stays as it is; Yes opens it, and two saves that change nothing leave the file and
    its backup alone."""
    folder = os.path.join(s.home, "notes")
    notes, bak = os.path.join(folder, "notes.txt"), os.path.join(folder, "notes.bak")
    text = b"Meeting notes\r\nBuy milk, eggs\r\nCall the printer\r\n"
    faults.write(notes, text)
    faults.write(bak, OLDER)
    faults.write_settings(s, general={"LastFile": faults.ini_text(notes)})
    p = faults.start(s, args.tintora)
    box = p.wait_box()
    said = p.box_text(0)
    s.check("色の一覧ではないようです" in said and "3 行のうち 3 行" in said,
            "the question names what is wrong: %r" % said)
    p.answer(box, "Return")  # No, the default
    p.wait_main("(無題) - Tintora")
    p.end()
    s.check_equal(faults.read(notes), text, "the notes after No")

    p = faults.start(s, args.tintora)
    box = p.wait_box()
    p.answer(box, "y")
    p.wait_main("notes - Tintora")
    saves(p, 2)
    p.no_box()
    p.end()
    # The list as read writes other bytes than the notes: the first save keeps the notes as
    # the backup, and the second, which writes what the file already holds, keeps it there.
    s.check_equal(faults.read(bak), text, "the backup after two saves")

    # A list saved without a change leaves its backup of the version before.
    lst, lbak = os.path.join(folder, "same.txt"), os.path.join(folder, "same.bak")
    faults.write(lst, PREVIOUS)
    faults.write(lbak, OLDER)
    p = open_last(s, lst, "same - Tintora")
    saves(p, 2)
    p.no_box()
    p.end()
    s.check_equal((faults.read(lst), faults.read(lbak)), (PREVIOUS, OLDER),
                  "list and backup after two saves without a change")


def through_a_link(s):
    """A list that is a symbolic link is saved where the link leads; the link stays."""
    synced = os.path.join(s.home, "synced")
    target = os.path.join(synced, "real.txt")
    link = os.path.join(s.home, "doc.txt")
    faults.write(target, PREVIOUS)
    os.symlink(target, link)
    p = open_last(s, link, "doc - Tintora")
    add_row_and_save(p, "doc - Tintora")
    p.end()
    s.check(os.path.islink(link), "doc.txt is still a link")
    s.check_equal(faults.read(target), PREVIOUS + ADDED, "the link's target after the save")
    s.check_equal(faults.read(os.path.join(synced, "real.bak")), PREVIOUS, "the target's backup")
    s.check(not os.path.exists(os.path.join(s.home, "doc.bak")), "no backup beside the link")


def private_list(s):
    """A list only its owner may read stays so after a save."""
    folder = os.path.join(s.home, "private")
    lst = os.path.join(folder, "secret.txt")
    faults.write(lst, PREVIOUS)
    os.chmod(lst, 0o600)
    p = open_last(s, lst, "secret - Tintora")
    add_row_and_save(p, "secret - Tintora")
    p.end()
    s.check_equal(faults.read(lst), PREVIOUS + ADDED, "the private list after the save")
    s.check_equal(oct(stat.S_IMODE(os.stat(lst).st_mode)), oct(0o600), "its mode")


def not_a_file(s):
    """A pipe, a device or a folder as the last file or on the command line: the program says
    it cannot open it, in words, and starts untitled, every time."""
    fifo = os.path.join(s.home, "f.txt")
    os.mkfifo(fifo)
    folder = os.path.join(s.home, "folder.txt")
    os.makedirs(folder)
    for path, how in ((fifo, "last"), (fifo, "last"), ("/dev/zero", "last"),
                      ("/dev/urandom", "command line"), (folder, "last"), (fifo, "command line")):
        if how == "last":
            faults.write_settings(s, general={"LastFile": faults.ini_text(path)})
            p = faults.start(s, args.tintora)
        else:
            faults.write_settings(s)
            p = faults.start(s, args.tintora, args=[path])
        box = p.wait_box()
        s.check_equal(p.box_text(0), "ファイル %s は開けません: 通常のファイルではありません "
                      "(フォルダ、デバイスまたはパイプ)" % path, "the box for %s (%s)" % (path, how))
        p.answer(box, "Return")
        p.wait_main("(無題) - Tintora")
        p.no_box()
        p.end()


def import_file(p, path):
    """File > Import, the name typed into the dialog."""
    before = set(p.windows())
    p.key("alt+f")
    p.s.wait_for(lambda: set(p.windows()) - before, "the File menu", timeout=10)
    p.s.xdotool("key", "i")
    dialog = other_window(p, before)
    type_name(p, dialog, path)
    return before


def type_name(p, dialog, path):
    """The name typed into the file dialog's name field and Return. Under a full parallel
    suite the first keys now and then reach the dialog before its field takes them: typed
    again then."""
    dx, dy, dw, dh = p.s.geometry(dialog)
    name_field = (dx + dw // 2, dy + dh - 53)
    p.s.wait_for(lambda: p.s.pixel(*name_field) == (255, 255, 255), "the dialog to paint")
    for attempt in range(3):
        p.s.click(*name_field)
        p.s.focus(dialog)
        p.s.xdotool("key", "ctrl+a")
        p.s.type(path)
        p.s.key("Return")
        try:
            p.s.wait_for(lambda: dialog not in p.windows() or len(p.windows()) > 2,
                         "the dialog to close", timeout=5)
            return
        except harness.Failure:
            if attempt == 2:
                raise


def imports(s):
    """Palettes a user meets: a GIMP palette with one bad line imports the rest and says which
    line was skipped and why; a style sheet's ordinary rules give their colours named by the
    selector; a name of 10 MB is cut to a readable length and the window answers; a palette
    of more colours than an import takes, and a style sheet without a colour, are refused in
    words. What was imported is read back from the saved list."""
    folder = os.path.join(s.home, "imports")
    lst = os.path.join(folder, "mix.txt")
    faults.write(lst, b"")
    gpl = os.path.join(folder, "bad line.gpl")
    faults.write(gpl, b"GIMP Palette\n10 20 30 first\n300 0 0 x\n40 50 60 last\n")
    css = os.path.join(folder, "site.css")
    faults.write(css, b"h1 { color: #ff0000 }\n.nav a { background: rgb(0, 0, 255); }\n")
    named = os.path.join(folder, "long name.gpl")
    faults.write(named, b"GIMP Palette\n1 2 3 " + b"n" * (10 << 20) + b"\n")
    many = os.path.join(folder, "many.hex")
    faults.write(many, b"ff8000\n" * 100001)
    noise = os.path.join(folder, "noise.css")
    faults.write(noise, bytes(range(256)) * 64 + b"\0" * 4096 + b"(" * 100000)
    p = open_last(s, lst, "mix - Tintora")
    told = len(p.box_texts())
    import_file(p, gpl)
    box = p.wait_box()
    s.check_equal(p.box_text(told), "%s から 2 色を読み込みました。読めなかった 1 行は飛ばしました: / "
                  "行 3: 赤、緑、青 (0～255) と名前の行として読めません" % gpl, "the GPL box")
    p.answer(box, "Return")
    import_file(p, css)
    import_file(p, named)
    for path, said in ((many, "%s: 色が多すぎます: 読み込めるのは 100000 色までです." % many),
                       (noise, "%s: パレットの色が見つかりません." % noise)):
        told = len(p.box_texts())
        import_file(p, path)
        box = p.wait_box()
        s.check_equal(p.box_text(told), said, "the box of %s" % os.path.basename(path))
        p.answer(box, "Return")
    p.key("ctrl+s")
    p.wait_caption("mix - Tintora")
    p.no_box()
    p.end()
    s.check_equal(faults.read(lst), b"10,20,30,first\r\n40,50,60,last\r\n255,0,0,h1\r\n"
                  b'0,0,255,".nav a background"\r\n1,2,3,' + b"n" * 255 + "…".encode("cp932")
                  + b"\r\n", "the list after the imports")


def long_last_file(s):
    """A "LastFile" of 10 MB: a box of a readable size says the file cannot be opened and
    closes at Return; the program starts untitled."""
    faults.write_settings(s, general={"LastFile": faults.ini_text("/" + "a" * (10 << 20))})
    p = faults.start(s, args.tintora)
    box = p.wait_box(timeout=30)
    said = p.box_text(0)
    s.check(len(said) < 400 and "10485761 バイトの名前" in said, "the box's text: %r" % said[:400])
    p.answer(box, "Return")
    p.wait_main("(無題) - Tintora")
    p.end()


def read_fails(s):
    """A list whose reading fails midway (EIO injected into its reads): the box names the
    file, and the program starts untitled."""
    lst = os.path.join(s.home, "worn", "disk.txt")
    faults.write(lst, PREVIOUS)
    faults.write_settings(s, general={"LastFile": faults.ini_text(lst)})
    p = faults.start(s, args.tintora, ["-P", lst, "-e", "inject=read:error=EIO"])
    box = p.wait_box()
    s.check_equal(p.box_text(0), "読み込みに失敗しました: %s を開けませんでした" % lst,
                  "the box of the failed read")
    p.answer(box, "Return")
    p.wait_main("(無題) - Tintora")
    p.end()
    s.check_equal(faults.read(lst), PREVIOUS, "the list after the failed read")


def long_comment(s):
    """A list whose comment is 10 MB: the window answers its keys, and a save keeps the whole
    comment. (How fast it answers is a figure for a benchmark, not for this test.)"""
    lst = os.path.join(s.home, "long", "long.txt")
    comment = b"c" * (10 << 20)
    faults.write(lst, b"1,2,3," + comment + b"\r\n")
    p = open_last(s, lst, "long - Tintora")
    for key in ("Down", "ctrl+Insert"):
        p.key(key)
    # A hang check, not a measure: the bound is far above any drawing time.
    p.wait_caption("long(変更) - Tintora", timeout=60)
    p.key("ctrl+s")
    p.wait_caption("long - Tintora", timeout=10)
    p.end()
    s.check(faults.read(lst) == b"1,2,3," + comment + b"\r\n" + ADDED,
            "the saved list keeps the whole comment")


def test(s):
    only = os.environ.get("TINTORA_NOTHINGLOST_ONLY")
    for case in (backups_of_one_stem, text_opened_by_mistake, through_a_link, private_list,
                 not_a_file, imports, long_last_file, read_fails, long_comment):
        if not only or case.__name__ == only:
            case(s)


if not args.tintora:
    sys.exit("test_nothinglost.py needs --tintora PATH")
harness.run(test)

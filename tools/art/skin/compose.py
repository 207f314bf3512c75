#!/usr/bin/env python3
"""Composes the skin's previews as the board view draws them: the start
position in 2D and in 3D (pieces scaled by depth, reflections and shadows
clipped to the board's outline), the preview strip BOARDPREVIEW, contact
sheets for people to look at, and the resource script of the module.

Usage: compose.py WORK SKIN_DIR SHEETS_DIR
"""
import json
import math
import os
import subprocess
import sys

WORDS = ["PESHKA", "HORSE", "SLON", "LADYA", "FERS", "KOROL"]
BACK_RANK = [4, 2, 3, 5, 6, 3, 2, 4]          # piece types a..h, 1 pawn .. 6 king
COLOUR = ["-strip", "-type", "TrueColor", "-sampling-factor", "1x1", "-quality", "90"]
PREVIEW_BG = "rgb(20,38,48)"


def im(*args):
    subprocess.run(["convert", *args], check=True)


def read_board_text(skin):
    lines = open(os.path.join(skin, "BOARD.txt"), "rb").read().decode("ascii").split("\r\n")
    first = lines[0].split()
    corners = [(int(first[i]), int(first[i + 1])) for i in range(2, 10, 2)]
    near, far = float(first[10]), float(first[11])
    outline = [int(v) for v in lines[2].split()[1:9]]
    cells = [(w[0], int(w[1]), int(w[2])) for w in (l.split() for l in lines[5:69])]
    vol = open(os.path.join(skin, "VOLUME.txt"), "rb").read().decode("ascii").split("\r\n")
    pnear, pfar = (float(v) for v in vol[0].split())
    anchors = [int(v) for v in vol[1].split()[6:12]]
    return corners, near, far, outline, cells, pnear, pfar, anchors


class Motion:
    """Depth mapping: Distance(t) is the share of the picture's height from the
    far edge at depth t; Time is its inverse (stable for any start, end > 0)."""

    def __init__(self, start, end):
        self.s, self.e, self.m = start, end, (start + end) / 2

    def distance(self, t):
        return ((self.e - self.s) * t * t / 2 + self.s * t) / self.m

    def time(self, x):
        a = self.e - self.s
        return 2 * x * self.m / (self.s + math.sqrt(self.s * self.s + 2 * a * x * self.m))


def start_position():
    """(square row 1..8 from the top on an unturned board, column 1..8, colour, type)."""
    out = []
    for c in range(8):
        out.append((1, c + 1, 0, BACK_RANK[c]))
        out.append((2, c + 1, 0, 1))
        out.append((7, c + 1, 1, 1))
        out.append((8, c + 1, 1, BACK_RANK[c]))
    return out


def rgba_sprites(work, skin):
    """Pictures with their masks as alpha, as the board view builds them."""
    for w in WORDS:
        for l in "BW":
            im(os.path.join(skin, "%sV%s.jpg" % (l, w)), os.path.join(skin, "MV%s.jpg" % w),
               "-alpha", "off", "-compose", "CopyOpacity", "-composite",
               os.path.join(work, "v_%s%s.png" % (l, w)))
            im(os.path.join(skin, "%sR%s.jpg" % (l, w)),
               "(", os.path.join(skin, "MR%s.jpg" % w), "-evaluate", "multiply", "%.4f" % (100 / 255), ")",
               "-alpha", "off", "-compose", "CopyOpacity", "-composite",
               os.path.join(work, "r_%s%s.png" % (l, w)))
            im(os.path.join(skin, "%sP%s.jpg" % (l, w)), os.path.join(skin, "MP%s.jpg" % w),
               "-alpha", "off", "-compose", "CopyOpacity", "-composite",
               os.path.join(work, "p_%s%s.png" % (l, w)))
        im(os.path.join(skin, "SH%s.jpg" % w), "-negate", "-evaluate", "multiply", "%.4f" % (110 / 255),
           "(", "+clone", "-fill", "black", "-colorize", "100", ")", "+swap",
           "-alpha", "off", "-compose", "CopyOpacity", "-composite",
           os.path.join(work, "s_%s.png" % w))


def size_of(path):
    out = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                         capture_output=True, text=True).stdout.split()
    return int(out[0]), int(out[1])


def compose_3d(work, skin, out, turned, marks=()):
    corners, near, far, outline, cells, pnear, pfar, anchors = read_board_text(skin)
    fl, fr, nl, nr = corners
    motion = Motion(far, near)
    ax, ay, rx, ry, sx_, sy_ = anchors
    under, over = [], []
    pieces = sorted(start_position())
    if turned:
        pieces = sorted((9 - r, 9 - c, col, t) for r, c, col, t in pieces)
    for r, c, col, t in pieces:
        d = motion.distance((r - 0.5) / 8)
        y = fl[1] + (nl[1] - fl[1]) * d
        xl = fl[0] * (1 - d) + nl[0] * d
        xr = fr[0] * (1 - d) + nr[0] * d
        x = int(xl + (c - 0.5) * (xr - xl) / 8)
        y = int(y)
        u = motion.time((y - fl[1]) / (nl[1] - fl[1]))
        s = pfar + (pnear - pfar) * u
        l = "W" if col else "B"
        w = WORDS[t - 1]
        for kind, name, axx, ayy, layer in [("s", "s_%s.png" % w, sx_, sy_, under),
                                            ("r", "r_%s%s.png" % (l, w), rx, ry, under),
                                            ("v", "v_%s%s.png" % (l, w), ax, ay, over)]:
            path = os.path.join(work, name)
            pw, ph = size_of(path)
            bw, bh = int(pw * s), int(ph * s)
            layer += ["(", path, "-resize", "%dx%d!" % (bw, bh), ")",
                      "-geometry", "%+d%+d" % (x - int(axx * s), y - int(ayy * s)), "-composite"]
    board = os.path.join(skin, "BOARD3D_.jpg" if turned else "BOARD3D.jpg")
    clip = os.path.join(work, "outline.png")
    im("-size", "520x520", "xc:none", "-fill", "white", "-draw",
       "polygon %d,%d %d,%d %d,%d %d,%d" % tuple(outline), clip)
    layer = os.path.join(work, "under.png")
    im("-size", "520x520", "xc:none", *under, clip, "-compose", "DstIn", "-composite", layer)
    marks_args = []
    for index, picture in marks:
        name, x, y = cells[index]
        marks_args += ["(", os.path.join(skin, "HL3D%d.jpg" % picture), "-crop",
                       "%dx%d+%d+%d" % (*size_of(os.path.join(skin, name + ".jpg")), x, y), "+repage",
                       os.path.join(skin, name + ".jpg"), "-alpha", "off", "-compose", "CopyOpacity",
                       "-composite", ")", "-compose", "over", "-geometry", "+%d+%d" % (x, y), "-composite"]
    im(board, *marks_args, layer, "-compose", "over", "-composite", *over, out)


def compose_2d(work, skin, out):
    args = []
    for r, c, col, t in start_position():
        path = os.path.join(work, "p_%s%s.png" % ("W" if col else "B", WORDS[t - 1]))
        args += [path, "-geometry", "+%d+%d" % (20 + 60 * (c - 1), 20 + 60 * (r - 1)), "-composite"]
    im(os.path.join(skin, "BOARD2D.jpg"), "-compose", "over", *args, out)


def board_preview(work, skin, p2d, p3d):
    """The skins dialog's 363 x 121 strip: the flat board, the board in
    perspective and a close look at White's pieces. The crops follow the
    board down its picture by the lens shift, as far as the picture goes."""
    geo = json.load(open(os.path.join(work, "geometry.json")))
    size, shift = geo["size"], geo["lens_shift"]
    whole_y = min(55 + shift, size - 420)
    close_y = min(290 + shift, size - 182)
    out = os.path.join(skin, "BOARDPREVIEW.jpg")
    im("-size", "363x121", "xc:" + PREVIEW_BG,
       "(", p2d, "-filter", "Lanczos", "-resize", "121x121!", ")", "-geometry", "+0+0", "-composite",
       "(", p3d, "-crop", "520x420+0+%d" % whole_y, "+repage", "-filter", "Lanczos", "-resize", "150x121!",
       ")", "-geometry", "+125+0", "-composite",
       "(", p3d, "-crop", "126x182+197+%d" % close_y, "+repage", "-filter", "Lanczos", "-resize", "84x121!",
       ")", "-geometry", "+279+0", "-composite", *COLOUR, out)


def far_rank_clear(work, skin, previews):
    """The top row where a composed start position differs from its bare board
    picture, for each preview (unturned, turned): the far rank's pieces must
    leave the chat window's rows untouched. Stops the build otherwise."""
    chat_rows = json.load(open(os.path.join(work, "geometry.json")))["chat_rows"]
    tops = []
    for composed, board in previews:
        box = subprocess.run(["convert", composed, os.path.join(skin, board), "-compose", "difference",
                              "-composite", "-colorspace", "Gray", "-threshold", "2%", "-format", "%@",
                              "info:"], check=True, capture_output=True, text=True).stdout
        tops.append(int(box.split("+")[2]))
    print("far rank's pieces start at row %s (the chat window covers rows 0 to %d)"
          % (" and ".join(map(str, tops)), chat_rows - 1))
    if min(tops) < chat_rows:
        sys.exit("compose.py: a piece on the far rank reaches under the chat window")


def sheets(work, skin, dest):
    mont = ["montage", "-background", "#3a3a3a", "-fill", "#e0e0e0", "-font", "DejaVu-Sans",
            "-pointsize", "10"]
    names3d = []
    for l in "WB":
        names3d += [os.path.join(work, "v_%s%s.png" % (l, w)) for w in WORDS]
    for l in "WB":
        names3d += [os.path.join(work, "r_%s%s.png" % (l, w)) for w in WORDS]
    flat = os.path.join(work, "sheet3d_items")
    os.makedirs(flat, exist_ok=True)
    items = []
    for path in names3d:
        o = os.path.join(flat, os.path.basename(path))
        im("-size", "%dx%d" % size_of(path), "xc:#8a6a48", path, "-compose", "over", "-composite", o)
        items.append(o)
    for w in WORDS:
        items.append(os.path.join(skin, "MV%s.jpg" % w))
    for w in WORDS:
        items.append(os.path.join(skin, "MR%s.jpg" % w))
    subprocess.run(mont + ["-label", "%t", *items, "-tile", "6x", "-geometry", "+6+6",
                           os.path.join(dest, "skin-sheet-3d.png")], check=True)
    items = [os.path.join(skin, "SH%s.jpg" % w) for w in WORDS]
    items += [os.path.join(skin, "%s.jpg" % n) for n in ["HL2D1", "HL2D2", "HL2D3", "HL2DMASK"]]
    for l in "WB":
        for w in WORDS:
            o = os.path.join(flat, "p_%s%s.png" % (l, w))
            im("-size", "60x60", "xc:#e6cc9a", os.path.join(work, "p_%s%s.png" % (l, w)),
               "-compose", "over", "-composite", o)
            items.append(o)
    items += [os.path.join(skin, "MP%s.jpg" % w) for w in WORDS]
    subprocess.run(mont + ["-label", "%t", *items, "-tile", "6x", "-geometry", "+6+6",
                           os.path.join(dest, "skin-sheet-flat.png")], check=True)
    boards = [os.path.join(skin, n + ".jpg") for n in
              ["BOARD3D", "BOARD3D_", "BOARD2D", "BOARD2D_", "HL3D1", "HL3D2", "HL3D3", "BOARDPREVIEW"]]
    subprocess.run(mont + ["-label", "%t", *boards, "-tile", "4x", "-geometry", "200x200+6+6",
                           os.path.join(dest, "skin-sheet-boards.png")], check=True)
    # Every 3D cell mask over the board, in alternating colours: shows that the
    # cells the board view uses fall on the squares of the picture.
    corners, near, far, outline, cells, *_ = read_board_text(skin)
    args = []
    for i, (name, x, y) in enumerate(cells):
        colour = "#ff3020" if (i // 8 + i) % 2 == 0 else "#20a0ff"
        m = os.path.join(skin, name + ".jpg")
        args += ["(", "-size", "%dx%d" % size_of(m), "xc:" + colour, m, "-alpha", "off",
                 "-compose", "CopyOpacity", "-composite", ")", "-compose", "over",
                 "-geometry", "+%d+%d" % (x, y), "-composite"]
    im(os.path.join(skin, "BOARD3D.jpg"), *args, "-fill", "none", "-stroke", "yellow", "-draw",
       "polygon %d,%d %d,%d %d,%d %d,%d" % tuple(outline), os.path.join(dest, "skin-cells.png"))


def resource_script(skin):
    pics = sorted(f[:-4] for f in os.listdir(skin) if f.endswith(".jpg"))
    with open(os.path.join(skin, "skin01.rc"), "w") as f:
        f.write("// The default skin module: the three skin texts and every picture they name.\n")
        for t in ["BOARD", "PLAIN", "VOLUME"]:
            f.write('%-13s TXT  "%s.txt"\n' % (t, t))
        for p in pics:
            f.write('%-13s jpeg "%s.jpg"\n' % (p, p))


def in_main_window(dest, board, out):
    """The composed board inside the interface's own preview of the main
    window, where the board view sits at (148, 35) on the face."""
    window = os.path.join(dest, "preview", "main-window.png")
    if os.path.exists(window):
        im(window, board, "-geometry", "+148+35", "-composite", out)


def clean_pngs(paths):
    """Drop the time stamps ImageMagick writes, so a rebuild gives the same files."""
    for path in paths:
        im(path, "-strip", "-define", "png:exclude-chunks=date,time", path)


def main(work, skin, dest):
    rgba_sprites(work, skin)
    p2d = os.path.join(dest, "skin-preview-2d.png")
    p3d = os.path.join(dest, "skin-preview-3d.png")
    compose_2d(work, skin, p2d)
    compose_3d(work, skin, p3d, False)
    compose_3d(work, skin, os.path.join(dest, "skin-preview-3d-turned.png"), True,
               marks=[(1 * 8 + 3, 3), (3 * 8 + 3, 2), (5 * 8 + 5, 1)])
    far_rank_clear(work, skin, [(p3d, "BOARD3D.jpg"),
                                (os.path.join(dest, "skin-preview-3d-turned.png"), "BOARD3D_.jpg")])
    board_preview(work, skin, p2d, p3d)
    in_main_window(dest, p3d, os.path.join(dest, "skin-main-window-3d.png"))
    in_main_window(dest, p2d, os.path.join(dest, "skin-main-window-2d.png"))
    sheets(work, skin, dest)
    clean_pngs(os.path.join(dest, f) for f in sorted(os.listdir(dest))
               if f.startswith("skin-") and f.endswith(".png"))
    resource_script(skin)


if __name__ == "__main__":
    main(*sys.argv[1:4])

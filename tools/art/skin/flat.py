#!/usr/bin/env python3
"""The skin's flat pictures: 2D pieces from the chess glyphs of DejaVu Sans,
the highlight pictures and their masks (one 2D mask, one mask per 3D cell).

Usage: flat.py WORK SKIN_DIR   (WORK holds geometry.json)
"""
import json
import os
import subprocess
import sys

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
COLOUR = ["-strip", "-type", "TrueColor", "-sampling-factor", "1x1", "-quality", "90"]
MASK = ["-strip", "-colorspace", "Gray", "-type", "Grayscale", "-quality", "95"]
WORDS = ["PESHKA", "HORSE", "SLON", "LADYA", "FERS", "KOROL"]
# White's outline glyphs and Black's solid ones, pawn to king.
WHITE_GLYPHS = ["\u2659", "\u2658", "\u2657", "\u2656", "\u2655", "\u2654"]
BLACK_GLYPHS = ["\u265f", "\u265e", "\u265d", "\u265c", "\u265b", "\u265a"]
# Highlight colours: 1 refused drop (red), 2 allowed drop and moves (green),
# 3 the picked-up piece (blue).
HL_COLOURS = [("#ff5a3c", "#c01e10"), ("#7cf070", "#1e9a2a"), ("#74c8ff", "#1c64d0")]
SQ = 60          # 2D square, pixels
UP = 4           # drawn at UP times the size and reduced


def im(*args):
    subprocess.run(["convert", *args], check=True)


def glyph(out, ch, height):
    """The glyph trimmed to its ink, scaled to height pixels (at most 54 wide),
    centred across and standing on a common base line 5 pixels above the
    square's bottom edge."""
    n = SQ * UP
    im("-size", "900x900", "xc:white", "-font", FONT, "-pointsize", "600", "-fill", "black",
       "-gravity", "center", "-annotate", "+0+0", ch, "-trim", "+repage",
       "-resize", "%dx%d" % (54 * UP, height * UP), "-background", "white",
       "-gravity", "south", "-extent", "%dx%d" % (n, n - 5 * UP),
       "-gravity", "north", "-extent", "%dx%d" % (n, n), out)


def pieces_2d(work, skin):
    # The font draws every piece equally tall; on the board they rise from the
    # pawn to the king.
    heights = [40, 47, 48, 43, 50, 52]
    for word, wch, bch, height in zip(WORDS, WHITE_GLYPHS, BLACK_GLYPHS, heights):
        wg = os.path.join(work, "glyph_w_%s.png" % word)
        bg = os.path.join(work, "glyph_b_%s.png" % word)
        glyph(wg, wch, height)
        glyph(bg, bch, height)
        # The mask is the outline glyph with its inside filled: flood the outside
        # from a corner, everything not reached belongs to the piece.
        inside = os.path.join(work, "inside_%s.png" % word)
        im(wg, "-threshold", "60%", "-fill", "red", "-draw", "color 0,0 floodfill",
           "-fill", "white", "+opaque", "red", "-fill", "black", "-opaque", "red",
           "-morphology", "Dilate", "Disk:1.5", inside)
        im(inside, "-filter", "box", "-resize", "%dx%d" % (SQ, SQ), *MASK,
           os.path.join(skin, "MP%s.jpg" % word))
        # White: ivory, lit from the upper left, with dark brown lines.
        im("-size", "%dx%d" % (SQ * UP, SQ * UP), "radial-gradient:#fffaf0-#d9c39a",
           "-distort", "SRT", "%d,%d 1.6 0 %d,%d" % (SQ * UP // 2, SQ * UP // 2, SQ * UP // 3, SQ * UP // 3),
           "(", wg, "+level-colors", "#2b1a0e,white", ")", "-compose", "multiply", "-composite",
           "-filter", "box", "-resize", "%dx%d" % (SQ, SQ), *COLOUR,
           os.path.join(skin, "WP%s.jpg" % word))
        # Black: ebony with warm light lines where the glyph has its inner strokes.
        im(bg, "-threshold", "60%", "-fill", "black", "-draw", "color 0,0 floodfill",
           "+level-colors", "#1d140e,#c9b48e",
           "(", "-size", "%dx%d" % (SQ * UP, SQ * UP), "radial-gradient:#ffffff-#9a9a9a",
           "-distort", "SRT", "%d,%d 1.6 0 %d,%d" % (SQ * UP // 2, SQ * UP // 2, SQ * UP // 3, SQ * UP // 3), ")",
           "-compose", "multiply", "-composite",
           "-filter", "box", "-resize", "%dx%d" % (SQ, SQ), *COLOUR,
           os.path.join(skin, "BP%s.jpg" % word))


def highlights(work, skin, geo):
    size = geo["size"]
    for i, (light, dark) in enumerate(HL_COLOURS, 1):
        im("-size", "%dx%d" % (SQ, SQ), "radial-gradient:%s-%s" % (light, dark), *COLOUR,
           os.path.join(skin, "HL2D%d.jpg" % i))
        # The 3D cells take their part of a whole-board picture: lighter towards
        # the viewer, as the board is lit from the front.
        im("-size", "%dx%d" % (size, size), "gradient:%s-%s" % (dark, light), *COLOUR,
           os.path.join(skin, "HL3D%d.jpg" % i))
    # 2D mask: a bright rounded rim and a gentle fill, so the square's wood shows.
    n = SQ * UP
    im("-size", "%dx%d" % (n, n), "xc:black",
       "-fill", "white", "-draw", "roundrectangle 6,6 %d,%d 26,26" % (n - 7, n - 7),
       "-fill", "gray45", "-draw", "roundrectangle 24,24 %d,%d 14,14" % (n - 25, n - 25),
       "-blur", "0x5", "-filter", "box", "-resize", "%dx%d" % (SQ, SQ), *MASK,
       os.path.join(skin, "HL2DMASK.jpg"))
    # 3D masks: each cell's quadrilateral with the same rim, shrunk towards its
    # middle for the fill. The rim is thinner where the squares are smaller.
    for cell in geo["cells"]:
        w, h = cell["w"], cell["h"]
        poly = cell["poly"]
        cx = sum(p[0] for p in poly) / 4
        cy = sum(p[1] for p in poly) / 4
        width = max(p[0] for p in poly) - min(p[0] for p in poly)
        height = max(p[1] for p in poly) - min(p[1] for p in poly)
        rim = 4.0 * width / 56

        def scaled(k):
            fx = 1 - 2 * k * rim / width
            fy = 1 - 2 * k * rim / height
            return " ".join("%.2f,%.2f" % ((cx + (x - cx) * fx) * UP, (cy + (y - cy) * fy) * UP)
                            for x, y in poly)

        im("-size", "%dx%d" % (w * UP, h * UP), "xc:black",
           "-fill", "white", "-draw", "polygon " + scaled(0.35),
           "-fill", "gray45", "-draw", "polygon " + scaled(1.0),
           "-blur", "0x%.1f" % (rim * 1.1), "-filter", "box", "-resize", "%dx%d!" % (w, h), *MASK,
           os.path.join(skin, cell["name"] + ".jpg"))


def main(work, skin):
    geo = json.load(open(os.path.join(work, "geometry.json")))
    pieces_2d(work, skin)
    highlights(work, skin, geo)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])

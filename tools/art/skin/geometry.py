#!/usr/bin/env python3
"""Board geometry of the default skin, computed from the board camera.

Writes camera.inc for the POV-Ray scenes and geometry.json for the picture
scripts, and the three skin texts (BOARD, PLAIN, VOLUME) with CR LF line ends.
Board units: a square is 1, the playing area spans x, z in [-4, 4], a1 at the
near left, the surface at y = 0. Picture coordinates: pixels, origin top-left.
"""
import json
import math
import os
import sys

SIZE = 520                 # every board picture is SIZE x SIZE
ELEVATION = 55.0           # board camera, degrees above the table
DISTANCE = 18.0            # from the point looked at, board units
LOOK_Z = -0.45               # point looked at: (0, 0, LOOK_Z)
ANGLE = 32.5               # horizontal field of view, degrees
FRAME_3D = 0.42            # frame width around the squares in the 3D picture

# Framing. In a network game the chat window covers the 3D view's rows 0 to
# CHAT_ROWS - 1, so the board sits low in its picture: the tallest pieces on
# the far rank start CLEARANCE rows below the chat window. The camera keeps its
# direction and its view of the board; the picture is moved down as a shifted
# lens would move it (it is the top SIZE rows of a render taller by twice the
# shift, whose axis runs through its middle), so the board keeps its size and
# its look.
CHAT_ROWS = 124
CLEARANCE = 6
PIECE_RISE = 58            # queen's and king's tops above the foot, sprite pixels at scale 1

PIECE_WORDS = ["PESHKA", "HORSE", "SLON", "LADYA", "FERS", "KOROL"]
PIECE_NAMES = ["pawn", "knight", "bishop", "rook", "queen", "king"]

# 3D sprites: the piece picture, its reflection and its shadow, with the pixel
# that stands on the square's centre.
SPRITE_W, SPRITE_H, SPRITE_AX, SPRITE_AY = 60, 84, 30, 62
REFL_AX, REFL_AY = 30, 22
SHADOW_W, SHADOW_H, SHADOW_AX, SHADOW_AY = 128, 64, 26, 24


def lens_shift():
    """Rows by which the picture lies below the camera's axis: the least that
    brings the far rank's tallest piece down to CHAT_ROWS + CLEARANCE."""
    far_y = project((0, 0, 4), 0)[1]
    near_y = project((0, 0, -4), 0)[1]
    board_far, _ = fit_far_scale(0)
    top = far_rank_top(far_y, near_y, board_far, far_width_ratio())
    return max(0, math.ceil(CHAT_ROWS + CLEARANCE - top))


def far_rank_top(far_y, near_y, board_far, piece_far):
    """Top row of the tallest piece on the far rank, placed and scaled as the
    board view does it (the depth mapping's row centre, the sprite scale there)."""
    fy, ny = int(round(far_y)), int(round(near_y))
    d = distance(1 / 16, board_far, 1.0)
    y = int(fy + (ny - fy) * d)
    scale = piece_far + (1 - piece_far) * time_of((y - fy) / (ny - fy), board_far, 1.0)
    return y - PIECE_RISE * scale


def far_width_ratio():
    """Width of the far edge of the squares over the near one's."""
    fl, fr, nl, nr = [project(p, 0) for p in [(-4, 0, 4), (4, 0, 4), (-4, 0, -4), (4, 0, -4)]]
    return (fr[0] - fl[0]) / (nr[0] - nl[0])


def render_height(shift):
    return SIZE + 2 * shift


def camera():
    el = math.radians(ELEVATION)
    loc = (0.0, DISTANCE * math.sin(el), LOOK_Z - DISTANCE * math.cos(el))
    at = (0.0, 0.0, LOOK_Z)
    return loc, at


def sub(a, b):
    return tuple(a[i] - b[i] for i in range(3))


def dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def unit(a):
    n = math.sqrt(dot(a, a))
    return tuple(x / n for x in a)


def project(p, shift):
    """Pixel position of a board point, as POV-Ray's perspective camera maps it
    (left-handed axes, sky y, right = x with length 1, square pixels) in the
    picture whose top row is the render's, shift rows above its axis row."""
    loc, at = camera()
    d = unit(sub(at, loc))
    r = unit(cross((0, 1, 0), d))
    u = cross(d, r)
    v = sub(p, loc)
    pd, pr, pu = dot(v, d), dot(v, r), dot(v, u)
    ld = 0.5 / math.tan(math.radians(ANGLE) / 2)
    return ((0.5 + pr / pd * ld) * SIZE, (0.5 - pu / pd * ld) * SIZE + shift)


def distance(t, start, end):
    """Fraction of the board's picture height from the far edge at depth t (0 far, 1 near)."""
    mean = (start + end) / 2
    return ((end - start) * t * t / 2 + start * t) / mean


def time_of(x, start, end):
    """Depth t at which distance(t, start, end) is x."""
    mean = (start + end) / 2
    return 2 * x * mean / (start + math.sqrt(start * start + 2 * (end - start) * x * mean))


def fit_far_scale(shift):
    """Board scale at the far edge (near edge = 1) that makes the depth mapping
    follow the camera's true row edges and row centres most closely."""
    y0 = project((0, 0, 4), shift)[1]
    y8 = project((0, 0, -4), shift)[1]
    samples = []
    for k in range(17):
        t = k / 16
        y = project((0, 0, 4 - 8 * t), shift)[1]
        samples.append((t, (y - y0) / (y8 - y0)))
    best = None
    far = 0.40
    while far < 1.0:
        err = sum((distance(t, far, 1.0) - d) ** 2 for t, d in samples)
        if best is None or err < best[0]:
            best = (err, far)
        far += 0.0005
    return best[1], math.sqrt(best[0] / len(samples)) * (y8 - y0)


def sprite_elevation():
    """The sprites' camera: the board camera sees the near rank from about 64
    degrees and the far rank from about 46; the near ranks' 60 keeps the feet
    matching the squares there and the pieces upright enough further back."""
    return 60.0


def crlf(lines):
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def main(work, skin_dir):
    loc, at = camera()
    shift = lens_shift()
    height = render_height(shift)
    with open(os.path.join(work, "camera.inc"), "w") as f:
        f.write("// Written by geometry.py: the perspective board camera, for a render\n")
        f.write("// %d x %d whose top %d rows are the board picture.\n" % (SIZE, height, SIZE))
        f.write("#declare FrameWidth = %.4f;\n" % FRAME_3D)
        f.write("#declare BoardCamera = camera { perspective location <%.6f, %.6f, %.6f> "
                "look_at <%.6f, %.6f, %.6f> right x up y * %.6f angle %.4f }\n"
                % (loc + at + (height / SIZE, ANGLE)))

    corner = [project(p, shift) for p in [(-4, 0, 4), (4, 0, 4), (-4, 0, -4), (4, 0, -4)]]
    fl, fr, nl, nr = [(int(round(x)), int(round(y))) for x, y in corner]
    board_far, fit_error = fit_far_scale(shift)
    piece_far = far_width_ratio()
    ppu = (corner[3][0] - corner[2][0]) / 8
    top = far_rank_top(corner[0][1], corner[2][1], board_far, piece_far)

    e = 4 + FRAME_3D
    outline = [project(p, shift) for p in [(-e, 0, e), (e, 0, e), (e, 0, -e), (-e, 0, -e)]]
    outline = [(min(SIZE - 1, max(0, int(round(x)))), min(SIZE - 1, max(0, int(round(y))))) for x, y in outline]

    # Cells: the depth mapping the board view uses, so the marks sit where it
    # puts the pieces. Row edge k at y = far.y + (near.y - far.y) * Distance(k / 8).
    cells = []
    for r in range(8, 0, -1):           # bottom row first
        for c in range(1, 9):
            pts = []
            for k, col in [(r - 1, c - 1), (r - 1, c), (r, c), (r, c - 1)]:
                d = distance(k / 8, board_far, 1.0)
                y = fl[1] + (nl[1] - fl[1]) * d
                xl = fl[0] * (1 - d) + nl[0] * d
                xr = fr[0] * (1 - d) + nr[0] * d
                pts.append((xl + col * (xr - xl) / 8, y))
            x0 = int(math.floor(min(p[0] for p in pts))) - 1
            y0 = int(math.floor(min(p[1] for p in pts))) - 1
            x1 = int(math.ceil(max(p[0] for p in pts))) + 1
            y1 = int(math.ceil(max(p[1] for p in pts))) + 1
            x0, y0 = max(0, x0), max(0, y0)
            x1, y1 = min(SIZE, x1), min(SIZE, y1)
            cells.append({"name": "CELL%02d" % len(cells), "x": x0, "y": y0,
                          "w": x1 - x0, "h": y1 - y0,
                          "poly": [(px - x0, py - y0) for px, py in pts]})

    geo = {"size": SIZE, "render_height": height, "lens_shift": shift,
           "chat_rows": CHAT_ROWS, "piece_rise": PIECE_RISE,
           "corners": [fl, fr, nl, nr], "outline": outline,
           "board_far": board_far, "piece_far": piece_far, "ppu": ppu,
           "elevation": sprite_elevation(), "cells": cells,
           "sprite": [SPRITE_W, SPRITE_H, SPRITE_AX, SPRITE_AY],
           "reflection_anchor": [REFL_AX, REFL_AY],
           "shadow": [SHADOW_W, SHADOW_H, SHADOW_AX, SHADOW_AY],
           "words": PIECE_WORDS}
    with open(os.path.join(work, "geometry.json"), "w") as f:
        json.dump(geo, f, indent=1)

    board = ["board3d BOARD3D %d %d %d %d %d %d %d %d 1.0 %.4f" % (fl + fr + nl + nr + (board_far,)),
             "board2d BOARD2D 20 20 500 500",
             "outline %d %d %d %d %d %d %d %d" % tuple(v for p in outline for v in p),
             "hl2d HL2D1 HL2D2 HL2D3 HL2DMASK",
             "hl3d HL3D1 HL3D2 HL3D3"]
    board += ["%s %d %d" % (c["name"], c["x"], c["y"]) for c in cells]
    plain, volume = [], ["1.0 %.4f" % piece_far]
    for colour, letter in [("b", "B"), ("w", "W")]:
        for name, word in zip(PIECE_NAMES, PIECE_WORDS):
            plain.append("%s%s %sP%s MP%s" % (colour, name, letter, word, word))
            volume.append("%s%s %sV%s MV%s %sR%s MR%s SH%s %d %d %d %d %d %d" % (
                colour, name, letter, word, word, letter, word, word, word,
                SPRITE_AX, SPRITE_AY, REFL_AX, REFL_AY, SHADOW_AX, SHADOW_AY))
    for name, lines in [("BOARD", board), ("PLAIN", plain), ("VOLUME", volume)]:
        with open(os.path.join(skin_dir, name + ".txt"), "wb") as f:
            f.write(crlf(lines))
    print("corners %s %s %s %s, board far %.4f (fit %.2f px), piece far %.4f, %.1f px/square, "
          "sprite elevation %.1f, lens shift %d rows, far rank tops out at row %.1f"
          % (fl, fr, nl, nr, board_far, fit_error, piece_far, ppu, geo["elevation"], shift, top))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])

"""Drawing helpers of the interface art: textures, panels, engraved text and the
JPEG writers. Everything goes through ImageMagick's `convert` with fixed seeds,
so the same sources always give the same bytes."""

import os
import subprocess

CONVERT = '/usr/bin/convert' if os.path.exists('/usr/bin/convert') else 'convert'
MONTAGE = '/usr/bin/montage' if os.path.exists('/usr/bin/montage') else 'montage'

FONTS = '/usr/share/fonts/truetype'
SERIF = FONTS + '/liberation/LiberationSerif-Regular.ttf'
SERIF_B = FONTS + '/liberation/LiberationSerif-Bold.ttf'
SERIF_I = FONTS + '/liberation/LiberationSerif-Italic.ttf'
SERIF_BI = FONTS + '/dejavu/DejaVuSerif-BoldItalic.ttf'
TITLE = FONTS + '/dejavu/DejaVuSerif-Bold.ttf'
GLYPHS = FONTS + '/dejavu/DejaVuSans.ttf'
PIECES = FONTS + '/freefont/FreeSerif.ttf'
DIGITS = FONTS + '/dejavu/DejaVuSansCondensed-Bold.ttf'
SANS_B = FONTS + '/dejavu/DejaVuSans-Bold.ttf'

# House palette: oxblood leather, walnut, brass and gilt lettering.
LEATHER_DARK = '#241409'
LEATHER_LIGHT = '#6a3d24'
WOOD_DARK = '#24130a'
WOOD_LIGHT = '#5e341b'
GOLD = '#d6ae62'          # gilt lettering at rest
GOLD_DIM = '#a9844a'      # engraved labels of buttons at rest
GOLD_LIT = '#fff0c2'      # lit or pressed lettering
GLOW = '#ffb43c'
INK = '#0d0806'           # inside of recessed displays
BRASS_DARK = '#5a3e17'
BRASS = '#b88a3e'
BRASS_LIGHT = '#f2d48a'

# Colours the layouts give to edits, lists and captions (red, green, blue).
EDIT_TEXT = (240, 216, 160)
EDIT_BACK = (22, 14, 9)
LIST_FLAG = (150, 128, 96)
LIST_SELECT = (92, 52, 26)
CAPTION = (255, 214, 120)


def hexrgb(c):
    return '#%02x%02x%02x' % c


def run(*args):
    """Runs one ImageMagick command; any failure stops the build."""
    cmd = [CONVERT] + [str(a) for a in args]
    subprocess.run(cmd, check=True)


def offset(dx, dy):
    return '%+d%+d' % (dx, dy)


def centred(w, h, cx, cy):
    """Offset for -gravity center that puts the centre of a text at (cx, cy)."""
    return offset(round(cx - w / 2), round(cy - h / 2))


def leather(path, w, h, seed, dark=LEATHER_DARK, light=LEATHER_LIGHT, grain=1.0, relief=1.0):
    """Pebbled leather: shaded fine noise for the grain, a soft plasma for the
    uneven tanning, a vignette towards the edges."""
    run('-size', '%dx%d' % (w, h), '-seed', seed, 'xc:', '+noise', 'Random',
        '-channel', 'G', '-separate', '+channel', '-blur', '0x%.1f' % (1.1 * grain),
        '-shade', '120x50', '-auto-level', '-level', '18%,82%',
        '+level', '%d%%,%d%%' % (50 - 50 * relief, 50 + 50 * relief),
        '(', '-size', '%dx%d' % (w // 8, h // 8), '-seed', seed + 1, 'plasma:grey40-grey70',
        '-colorspace', 'Gray', '-blur', '0x3', '-resize', '%dx%d!' % (w, h), ')',
        '-compose', 'multiply', '-composite',
        '-auto-level', '-level', '0%,115%',
        '+level-colors', '%s,%s' % (dark, light),
        '(', '-size', '%dx%d' % (w, h), 'radial-gradient:white-#8a8a8a', '-resize', '%dx%d!' % (w, h), ')',
        '-compose', 'multiply', '-composite', '+repage', '-depth', '8', path)


def wood(path, w, h, seed, vertical=False, dark=WOOD_DARK, light=WOOD_LIGHT):
    """Walnut with a long grain: noise stretched along the grain and waved."""
    gw, gh = (w, h) if not vertical else (h, w)
    run('-size', '%dx%d' % (max(gw // 40, 4), gh + 8), '-seed', seed, 'xc:', '+noise', 'Random',
        '-channel', 'R', '-separate', '+channel', '-blur', '0x0.6',
        '-resize', '%dx%d!' % (gw, gh + 8), '-wave', '%dx%d' % (3, gw // 2),
        '-crop', '%dx%d+0+6' % (gw, gh), '+repage', '-resize', '%dx%d!' % (gw, gh),
        '-sigmoidal-contrast', '3x50%', '+level-colors', '%s,%s' % (dark, light),
        *(['-rotate', '90'] if vertical else []), '+repage', '-depth', '8', path)


def text(t, cx, cy, size, fill, font=SERIF_B, w=800, h=600, kern=0.0, shadow='#000000b0', light=None):
    """Arguments that draw a centred gilt text with a drop shadow (and an
    optional highlight above it, for letters cut into the surface)."""
    a = ['-font', font, '-pointsize', size, '-kerning', kern, '-gravity', 'center']
    if shadow:
        a += ['-fill', shadow, '-annotate', centred(w, h, cx + 1, cy + 1), t]
    if light:
        a += ['-fill', light, '-annotate', centred(w, h, cx - 1, cy - 1), t]
    a += ['-fill', fill, '-annotate', centred(w, h, cx, cy), t]
    return a


def rule(x0, y, x1, color=BRASS, shade='#00000090'):
    """A tooled line: a gilt hairline with its dark groove below."""
    return ['-stroke', 'none', '-fill', shade, '-draw', 'rectangle %d,%d %d,%d' % (x0, y + 1, x1, y + 1),
            '-fill', color, '-draw', 'rectangle %d,%d %d,%d' % (x0, y, x1, y)]


def frame(x0, y0, x1, y1, color=BRASS, shade='#000000a0'):
    """A tooled border (inclusive corners): gilt line with a dark line inside."""
    return ['-fill', 'none', '-strokewidth', 1,
            '-stroke', shade, '-draw', 'rectangle %d,%d %d,%d' % (x0 + 1, y0 + 1, x1 + 1, y1 + 1),
            '-stroke', color, '-draw', 'rectangle %d,%d %d,%d' % (x0, y0, x1, y1), '-stroke', 'none']


def recess(x0, y0, x1, y1, fill=INK, depth=2):
    """A display window cut into the face: rectangle (x0, y0)-(x1, y1), right
    and bottom exclusive, filled dark, with a bevel of `depth` pixels outside
    it (shadow above and left, light below and right) and a brass edge."""
    a = ['-stroke', 'none']
    for i in range(depth, 0, -1):
        a += ['-fill', '#00000070', '-draw', 'rectangle %d,%d %d,%d' % (x0 - i, y0 - i, x1 - 1 + i, y0 - 1),
              '-draw', 'rectangle %d,%d %d,%d' % (x0 - i, y0 - i, x0 - 1, y1 - 1 + i),
              '-fill', '#e9c07a40', '-draw', 'rectangle %d,%d %d,%d' % (x0 - i + 1, y1, x1 - 1 + i, y1 - 1 + i),
              '-draw', 'rectangle %d,%d %d,%d' % (x1, y0 - i + 1, x1 - 1 + i, y1 - 1 + i)]
    a += ['-fill', fill, '-draw', 'rectangle %d,%d %d,%d' % (x0, y0, x1 - 1, y1 - 1)]
    return a


def jpeg(src, dst, mask=False):
    """Baseline JPEG: colour pictures at quality 90 with full-resolution
    chroma (4:4:4), masks as one grey channel at quality 95."""
    if mask:
        run(src, '-strip', '-colorspace', 'Gray', '-type', 'Grayscale', '-quality', 95, dst)
    else:
        run(src, '-strip', '-alpha', 'off', '-type', 'TrueColor', '-sampling-factor', '1x1',
            '-quality', 90, dst)

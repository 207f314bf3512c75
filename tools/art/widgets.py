"""The pictures of controls: menu items cut from their face, push-button
plates, check boxes, radio items, piece tiles, thumbs and the turn plates."""

import art
from art import run, text

WORK = '.work'


def wp(name):
    return '%s/%s.png' % (WORK, name)


def crop(base, x, y, w, h):
    return [base, '-crop', '%dx%d+%d+%d' % (w, h, x, y), '+repage']


def glow_text(w, h, t, size, font, cx=None, cy=None, kern=0.0, radius=2.2):
    """A blurred gold halo of a text, to be screened over a picture."""
    cx = w / 2 if cx is None else cx
    cy = h / 2 if cy is None else cy
    return ['(', '-size', '%dx%d' % (w, h), 'xc:black', '-font', font, '-pointsize', size, '-kerning', kern,
            '-gravity', 'center', '-fill', art.GLOW, '-annotate', art.centred(w, h, cx, cy), t,
            '-blur', '0x%.1f' % radius, ')', '-compose', 'screen', '-composite', '-compose', 'over']


def menu_item(base, out_rest, out_lit, x, y, w, h, label, size=11, font=art.SERIF_B, kern=1.2):
    """A main-window item: the face itself with its name engraved (rest) or
    lit in gold (pressed, checked, full glow)."""
    cy = h / 2 + 0.5
    run(*crop(base, x, y, w, h), *text(label, w / 2, cy, size, art.GOLD_DIM, font, w, h, kern), out_rest)
    run(*crop(base, x, y, w, h), *glow_text(w, h, label, size, font, cy=cy, kern=kern),
        *text(label, w / 2, cy, size, art.GOLD_LIT, font, w, h, kern, shadow='#00000080'), out_lit)


def arrow_item(base, out_rest, out_lit, x, y, w, h, label, left):
    """Undo and redo: a small arrowhead beside the word."""
    def arrow(color):
        ax = 7 if left else w - 7
        d = -1 if left else 1
        pts = '%d,%d %d,%d %d,%d' % (ax + 4 * d, h / 2, ax - 3 * d, h / 2 - 5, ax - 3 * d, h / 2 + 5)
        return ['-stroke', 'none', '-fill', '#000000a0', '-draw', 'translate 1,1 polygon ' + pts,
                '-fill', color, '-draw', 'polygon ' + pts]
    tx = w / 2 + (6 if left else -6)
    cy = h / 2 + 0.5
    run(*crop(base, x, y, w, h), *arrow(art.GOLD_DIM), *text(label, tx, cy, 10, art.GOLD_DIM, art.SERIF_B, w, h, 0.3),
        out_rest)
    run(*crop(base, x, y, w, h), *glow_text(w, h, label, 10, art.SERIF_B, cx=tx, cy=cy),
        *arrow(art.GOLD_LIT), *text(label, tx, cy, 10, art.GOLD_LIT, art.SERIF_B, w, h, 0.3, shadow='#00000080'),
        out_lit)


def plate_base(out, w, h, seed, pressed=False):
    """A leather push-button plate with a brass rim, raised or pressed in."""
    tex = out[:-4] + '_tex.png'
    art.leather(tex, w, h, seed, '#2c180c', '#7a4828', grain=0.8)
    hi, lo = ('#00000090', '#ffe0a040') if pressed else ('#ffe0a050', '#000000a0')
    run(tex, *(['-modulate', '80,100'] if pressed else []),
        '-fill', 'none', '-strokewidth', 1,
        '-stroke', '#120a05', '-draw', 'roundrectangle 0,0 %d,%d 4,4' % (w - 1, h - 1),
        '-stroke', art.BRASS, '-draw', 'roundrectangle 1,1 %d,%d 4,4' % (w - 2, h - 2),
        '-stroke', hi, '-draw', 'line 3,2 %d,2' % (w - 4), '-draw', 'line 2,3 2,%d' % (h - 4),
        '-stroke', lo, '-draw', 'line 3,%d %d,%d' % (h - 3, w - 4, h - 3), '-draw', 'line %d,3 %d,%d' % (w - 3, w - 3, h - 4),
        '-stroke', 'none', out)


def plate(out_rest, out_lit, w, h, label, size=14, seed=5, font=art.SERIF_B, kern=1.0):
    """A self-contained push button, usable on any face."""
    b0, b1 = out_rest[:-4] + '_b0.png', out_rest[:-4] + '_b1.png'
    plate_base(b0, w, h, seed)
    plate_base(b1, w, h, seed, pressed=True)
    cy = h / 2 + 0.5
    run(b0, *text(label, w / 2, cy, size, art.GOLD, font, w, h, kern), out_rest)
    run(b1, *glow_text(w, h, label, size, font, cy=cy + 1, kern=kern, radius=2.5),
        *text(label, w / 2 + 1, cy + 1, size, art.GOLD_LIT, font, w, h, kern), out_lit)


def check_box(out_off, out_on, s=22):
    """A brass-rimmed box with a gilt tick when checked; it fills its picture
    to the edge so that it sits on any face."""
    box = ['-size', '%dx%d' % (s, s), 'xc:%s' % art.BRASS_DARK,
           '-fill', art.BRASS, '-draw', 'rectangle 0,0 %d,%d' % (s - 1, s - 1),
           '-fill', art.BRASS_LIGHT, '-draw', 'rectangle 0,0 %d,0' % (s - 1), '-draw', 'rectangle 0,0 0,%d' % (s - 1),
           '-fill', art.BRASS_DARK, '-draw', 'rectangle 1,%d %d,%d' % (s - 1, s - 1, s - 1),
           '-draw', 'rectangle %d,1 %d,%d' % (s - 1, s - 1, s - 1),
           '-fill', '#2a1a0e', '-draw', 'rectangle 3,3 %d,%d' % (s - 4, s - 4),
           '-fill', art.INK, '-draw', 'rectangle 4,4 %d,%d' % (s - 4, s - 4)]
    run(*box, out_off)
    tick = 'M %d,%d L %d,%d L %d,%d' % (6, s // 2, s // 2 - 2, s - 7, s - 6, 6)
    run(*box, '(', '-size', '%dx%d' % (s, s), 'xc:black', '-fill', 'none', '-stroke', art.GLOW, '-strokewidth', 4,
        '-draw', 'path "%s"' % tick, '-blur', '0x1.5', ')', '-compose', 'screen', '-composite', '-compose', 'over',
        '-fill', 'none', '-stroke', art.GOLD_LIT, '-strokewidth', 2.6, '-draw', 'path "%s"' % tick, out_on)


def radio_item(base, out_off, out_on, x, y, w, h, label, size=15, font=art.SERIF_B, out_marked=None, square=False):
    """A choice on a face: a round brass socket with a lit gem when chosen,
    and its label; cut from the face so that it blends in."""
    r = min(8, h // 2 - 2)
    cx, cy = r + 3, h // 2

    def socket(lit):
        if square:
            a = ['-stroke', 'none', '-fill', '#000000a0',
                 '-draw', 'rectangle %d,%d %d,%d' % (cx - r + 1, cy - r + 1, cx + r + 1, cy + r + 1),
                 '-fill', art.BRASS, '-draw', 'rectangle %d,%d %d,%d' % (cx - r, cy - r, cx + r, cy + r),
                 '-fill', art.INK, '-draw', 'rectangle %d,%d %d,%d' % (cx - r + 2, cy - r + 2, cx + r - 2, cy + r - 2)]
            if lit:
                a += ['-fill', 'none', '-stroke', art.GOLD_LIT, '-strokewidth', 2.2,
                      '-draw', 'path "M %d,%d L %d,%d L %d,%d"' % (cx - 4, cy, cx - 1, cy + 4, cx + 5, cy - 5),
                      '-stroke', 'none']
            return a
        a = ['-stroke', 'none', '-fill', '#000000a0', '-draw', 'circle %d,%d %d,%d' % (cx + 1, cy + 1, cx + 1 + r, cy + 1),
             '-fill', art.BRASS, '-draw', 'circle %d,%d %d,%d' % (cx, cy, cx + r, cy),
             '-fill', art.INK, '-draw', 'circle %d,%d %d,%d' % (cx, cy, cx + r - 2, cy)]
        if lit:
            a += ['-fill', '#ffb43c', '-draw', 'circle %d,%d %d,%d' % (cx, cy, cx + r - 4, cy),
                  '-fill', '#fff4d0', '-draw', 'circle %d,%d %d,%d' % (cx - 1, cy - 1, cx + r - 7, cy - 1)]
        return a
    tx = 2 * r + 12      # the label starts right of the socket

    def label_args(fill, shadow=True):
        a = ['-font', font, '-pointsize', size, '-gravity', 'West']
        if shadow:
            a += ['-fill', '#000000b0', '-annotate', art.offset(tx + 1, round(cy + 0.5 - h / 2) + 1), label]
        return a + ['-fill', fill, '-annotate', art.offset(tx, round(cy + 0.5 - h / 2)), label]

    def glow():
        return ['(', '-size', '%dx%d' % (w, h), 'xc:black', *label_args(art.GLOW, False), '-blur', '0x2.0', ')',
                '-compose', 'screen', '-composite', '-compose', 'over']
    run(*crop(base, x, y, w, h), *socket(False), *label_args(art.GOLD_DIM), out_off)
    run(*crop(base, x, y, w, h), *glow(), *socket(True), *label_args(art.GOLD_LIT), out_on)
    if out_marked:
        run(*crop(base, x, y, w, h), *socket(False), *label_args('#6a5538'), out_marked)


PIECE_GLYPH = {'K': 0, 'Q': 1, 'R': 2, 'B': 3, 'N': 4, 'P': 5}


def piece_args(kind, white, cx, cy, size, w, h):
    """Draws a diagram piece: ivory with a dark outline, or ebony with a light
    rim so that it reads on dark leather too. `size` is about the height."""
    outline = chr(0x2654 + PIECE_GLYPH[kind])
    solid = chr(0x265A + PIECE_GLYPH[kind])
    pt = size * 1.45
    off = art.centred(w, h, cx, cy)
    sh = art.centred(w, h, cx + 1.5, cy + 1.5)
    a = ['-font', art.PIECES, '-pointsize', '%.1f' % pt, '-gravity', 'center',
         '-fill', '#00000090', '-annotate', sh, solid]
    if white:
        a += ['-fill', '#f3e6c8', '-annotate', off, solid, '-fill', '#2a1a10', '-annotate', off, outline]
    else:
        a += ['-fill', '#b09a78', '-annotate', off, outline, '-fill', '#1b120c', '-annotate', off, solid]
    return a


def piece_tile(base, out_off, out_on, x, y, w, h, kind, white, out_marked=None):
    """A piece of a palette or of the promotion choice: the piece on the face,
    lit from below with a gold ring when chosen, faded when none is left."""
    size = h * 0.8
    cx, cy = w / 2, h / 2 + 1

    def ring(color, width):
        return ['-fill', 'none', '-stroke', color, '-strokewidth', width,
                '-draw', 'roundrectangle 1,1 %d,%d 5,5' % (w - 2, h - 2), '-stroke', 'none']
    cushion = ['(', '-size', '%dx%d' % (w, h), 'radial-gradient:#4a3018-black', ')', '-compose', 'screen', '-composite',
               '-compose', 'over']
    run(*crop(base, x, y, w, h), *cushion, *ring('#00000060', 1), *piece_args(kind, white, cx, cy, size, w, h), out_off)
    run(*crop(base, x, y, w, h),
        '(', '-size', '%dx%d' % (w, h), 'radial-gradient:#a0641e-black', ')', '-compose', 'screen', '-composite',
        '-compose', 'over', *ring(art.GOLD_LIT, 2), *piece_args(kind, white, cx, cy, size, w, h), out_on)
    if out_marked:
        run(*crop(base, x, y, w, h), *cushion, *piece_args(kind, white, cx, cy, size, w, h),
            '(', '+clone', '-fill', '#24140a', '-colorize', '100', ')', '-compose', 'blend',
            '-define', 'compose:args=45', '-composite', '-compose', 'over', out_marked)


def thumb(out, w, h, vertical=True):
    """A brass slider thumb with grip lines."""
    a = ['-size', '%dx%d' % (w, h), 'gradient:%s-%s' % (art.BRASS_LIGHT, art.BRASS_DARK)]
    if vertical:
        a += ['-rotate', '0']
    a += ['-fill', 'none', '-stroke', '#2a1806', '-draw', 'rectangle 0,0 %d,%d' % (w - 1, h - 1),
          '-stroke', '#fff0c080', '-draw', 'line 1,1 %d,1' % (w - 2), '-draw', 'line 1,1 1,%d' % (h - 2)]
    for i in range(-1, 2):
        yy = h // 2 + 3 * i
        if 3 < yy < h - 3 and w > 6:
            a += ['-stroke', '#3a2208', '-draw', 'line 3,%d %d,%d' % (yy, w - 4, yy),
                  '-stroke', '#ffe7a860', '-draw', 'line 3,%d %d,%d' % (yy + 1, w - 4, yy + 1)]
    run(*a, '-stroke', 'none', out)

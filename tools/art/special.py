"""The pictures that are not controls of a layout: the digit font, the turn
animation, the turn plates, thumbs, icons, bitmap 145, the splash pictures,
and the contact sheets and preview for people to look at."""

import os
import subprocess
from concurrent.futures import ThreadPoolExecutor

import art
import screens
import widgets
from art import run, text

# Digit font: each character's glyph starts at its x in the strip; a glyph
# is as wide as the distance to the next start less one free column.
DIGIT_CHARS = [('A', 0), ('B', 10), ('C', 20), ('D', 30), ('E', 40), ('F', 49), ('G', 57), ('H', 67),
               ('1', 76), ('2', 84), ('3', 93), ('4', 102), ('5', 111), ('6', 120), ('7', 128), ('8', 137),
               ('9', 146), ('0', 155), ('-', 164), (':', 171), ('O', 178), ('*', 186)]
DIGIT_W, DIGIT_H = 195, 16
ANIM_AT = (2, 43)
ANIM_SIZE = (136, 52)
TURN_AT = (25, 193)
TURN_SIZE = (100, 40)
THUMBS = {('chess', 'SCROLL_BAR'): (14, 26), ('chess', 'SLIDER_CHAT'): (12, 22), ('server', 'scroll'): (13, 26)}


def textures():
    for t in screens.TEXTURES:
        t()
    bx0, by0, bx1, by1 = screens.BOARD
    art.wood('.work/wood_frame.png', bx1 - bx0 + 18, by1 - by0 + 17, 77)


def emblem(base, out_rest, out_lit, x, y, w, h, label):
    """The website button: a brass seal with a knight and the word."""
    def seal(lit):
        c = art.BRASS_LIGHT if lit else art.BRASS
        a = ['-stroke', 'none', '-fill', '#00000090', '-draw', 'circle 25,29 25,52',
             '-fill', art.BRASS_DARK, '-draw', 'circle 24,28 24,51',
             '-fill', c, '-draw', 'circle 24,28 24,49',
             '-fill', '#3a2410', '-draw', 'circle 24,28 24,46',
             '-fill', 'none', '-stroke', c, '-strokewidth', 1, '-draw', 'circle 24,28 24,43', '-stroke', 'none',
             '-font', art.GLYPHS, '-pointsize', 30, '-gravity', 'center',
             '-fill', art.GOLD_LIT if lit else art.GOLD, '-annotate', art.centred(w, h, 24, 29), '\u265e']
        return a
    run(*widgets.crop(base, x, y, w, h), *seal(False),
        *text('VISIT', 73, 21, 9, art.GOLD_DIM, art.SERIF_B, w, h, 1.5),
        *text(label, 73, 34, 9, art.GOLD_DIM, art.SERIF_B, w, h, 0.5), out_rest)
    run(*widgets.crop(base, x, y, w, h), '-modulate', '120,110',
        *widgets.glow_text(w, h, label, 9, art.SERIF_B, cx=73, cy=34),
        *seal(True), *text('VISIT', 73, 21, 9, art.GOLD_LIT, art.SERIF_B, w, h, 1.5),
        *text(label, 73, 34, 9, art.GOLD_LIT, art.SERIF_B, w, h, 0.5), out_lit)


def label_picture(src, out, x, y, w, h, label, size):
    """A picture cut from the face with a label written on it (or bare, for
    the frames of edits that only some pages hold)."""
    a = widgets.crop(src, x, y, w, h)
    if label:
        a += widgets.glow_text(w, h, label, size, art.SERIF_B, radius=3.0) if size >= 18 else []
        a += text(label, w / 2, h / 2 + 0.5, size, art.GOLD_LIT if size >= 18 else art.GOLD, art.SERIF_B, w, h)
    run(*a, out)


def digits(colour, mask):
    """The strip: a warm amber gradient as colour, the glyph shapes as mask."""
    run('-size', '%dx%d' % (DIGIT_W, DIGIT_H), 'gradient:#fff1c4-#f0a23a', colour)
    a = ['-size', '%dx%d' % (DIGIT_W, DIGIT_H), 'xc:black', '-font', art.DIGITS, '-pointsize', 14,
         '-fill', 'white', '-gravity', 'center']
    starts = [x for _, x in DIGIT_CHARS] + [DIGIT_W]
    for i, (ch, x0) in enumerate(DIGIT_CHARS):
        gw = starts[i + 1] - x0 - 1
        cx = x0 + gw / 2
        a += ['-annotate', art.centred(DIGIT_W, DIGIT_H, cx, DIGIT_H / 2 + 0.5), ch]
    # keep every glyph inside its own columns
    a += ['-fill', 'black', '-stroke', 'none']
    for i in range(len(DIGIT_CHARS)):
        col = starts[i + 1] - 1
        a += ['-draw', 'line %d,0 %d,%d' % (col, col, DIGIT_H - 1)]
    run(*a, mask)


def digits_text():
    lines = ['digits digits_'] + ['%s %d' % (c, x) for c, x in DIGIT_CHARS]
    return '\r\n'.join(lines)      # no line break after the last number


def anim_frames(pngs):
    face = screens.MAIN.face_path()
    ax, ay = ANIM_AT
    w, h = ANIM_SIZE
    for i, out in enumerate(pngs):
        lit = i
        a = widgets.crop(face, ax, ay, w, h)
        a += widgets.glow_text(w, h, screens.THINK, 10, art.SERIF_B, cx=68, cy=20, kern=2.5, radius=2.0)
        a += text(screens.THINK, 68, 20, 10, art.GOLD, art.SERIF_B, w, h, 2.5, shadow=None)
        for k, (cx, cy) in enumerate(screens.LAMPS):
            a += screens.lamp(cx - ax, cy - ay, k == lit)
        cx, cy = screens.LAMPS[lit]
        a += ['(', '-size', '%dx%d' % (w, h), 'xc:black', '-fill', art.GLOW,
              '-draw', 'circle %d,%d %d,%d' % (cx - ax, cy - ay, cx - ax + 5, cy - ay), '-blur', '0x3', ')',
              '-compose', 'screen', '-composite', '-compose', 'over']
        run(*a, out)


TURNS = [('whiteai', True, 'COMPUTER'), ('blackai', False, 'COMPUTER'), ('whitepl', True, 'PLAYER'),
         ('blackpl', False, 'PLAYER'), ('whitenet', True, 'NETWORK'), ('blacknet', False, 'NETWORK')]


def turn_plate(out, white, who):
    face = screens.MAIN.face_path()
    x, y = TURN_AT
    w, h = TURN_SIZE
    a = widgets.crop(face, x, y, w, h)
    a += ['-stroke', 'none', '-fill', '#00000080', '-draw', 'circle 21,21 21,39',
          '-fill', art.BRASS, '-draw', 'circle 20,20 20,38',
          '-fill', '#d8c49c' if not white else '#3a2414', '-draw', 'circle 20,20 20,36']
    a += widgets.piece_args('K', white, 20, 20, 26, w, h)
    a += text('WHITE' if white else 'BLACK', 70, 14, 11, art.GOLD_LIT, art.SERIF_B, w, h, 1.5)
    a += text(who.lower(), 70, 28, 11, art.GOLD, art.SERIF_I, w, h, 0.5)
    run(*a, out)


def icon_send(out):
    b = art.hexrgb(screens.CHAT_BACK)
    run('-size', '10x12', 'xc:%s' % b, '-fill', '#e8d09a', '-stroke', 'none', '-draw', 'rectangle 0,3 9,10',
        '-fill', 'none', '-stroke', '#6a4a22', '-draw', 'path "M 0,3 L 5,7 L 9,3"', out)


def icon_game(out):
    b = art.hexrgb(screens.CHAT_BACK)
    run('-size', '10x12', 'xc:%s' % b, '-font', art.GLYPHS, '-pointsize', 12, '-gravity', 'center',
        '-fill', '#ffc862', '-annotate', '+0+0', '\u265f', out)


def register(P):
    P.add('chess', ['digits', 'digits_'], ('digits',), lambda p: digits(p[0], p[1]))
    P.pics[('chess', 'DIGITS_')] = P.pics[('chess', 'DIGITS_')][:2] + (True,) + P.pics[('chess', 'DIGITS_')][3:]
    P.add('chess', ['anim002', 'anim003', 'anim004'], ('anim',), anim_frames)
    for name, white, who in TURNS:
        P.add('chess', [name], ('turn', name), lambda p, white=white, who=who: turn_plate(p[0], white, who))
    for (prog, name), (w, h) in THUMBS.items():
        P.add(prog, [name], ('thumb', w, h), lambda p, w=w, h=h: widgets.thumb(p[0], w, h))
    P.add('chess', ['sendmessage'], ('icon', 'send'), lambda p: icon_send(p[0]))
    P.add('chess', ['netgame'], ('icon', 'game'), lambda p: icon_game(p[0]))


def texts():
    anim = 'animation %d %d\r\n' % ANIM_AT + ''.join('%s\r\n' % n for n in ('anim002', 'anim003', 'anim004', 'anim003'))
    return [('chess', 'DIGITS', 'layouts/chess/digits.txt', digits_text()),
            ('chess', 'ANIM', 'layouts/chess/anim.txt', anim)]


def extra_files(res):
    """Bitmap 145: the move list's scroll thumb, a 13 x 4 brass bar, stored as
    a plain 24-bit Windows bitmap file."""
    os.makedirs(os.path.join(res, 'ui/chess'), exist_ok=True)
    rel = 'ui/chess/bitmap145.bmp'
    run('-size', '13x4', 'gradient:%s-%s' % (art.BRASS_LIGHT, art.BRASS_DARK), '-fill', '#2a1806',
        '-draw', 'point 0,0', '-draw', 'point 12,0', '-draw', 'point 0,3', '-draw', 'point 12,3',
        '-strip', '-type', 'TrueColor', 'BMP3:' + os.path.join(res, rel))
    return [('chess', 'BITMAP', '#145', rel)]


def splashes(res):
    """The two pictures shown for three seconds each as the game starts
    ("splash2.jpg", then "splash1.jpg"), files beside the program: a POV-Ray
    still life with the title on it."""
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(res, 'beside')
    os.makedirs(out, exist_ok=True)
    w, h = 600, 400

    def render(view):
        # one thread per render: POV-Ray's threads share out the picture differently from run to run
        subprocess.run(['povray', '-D', '+WT1', '+A0.2', '+AM2', '+R2', '-J', '+W%d' % w, '+H%d' % h,
                        '+I' + os.path.join(here, 'pov', 'splash.pov'), 'Declare=VIEW=%d' % view,
                        '+O.work/splash_scene%d.png' % view],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with ThreadPoolExecutor(max_workers=2) as ex:
        list(ex.map(render, (1, 2)))
    for view, name, title, size, sub in ((1, 'splash1', 'TARSELLON', 46, 'CHESS'),
                                         (2, 'splash2', 'A Game', 32, 'OF CHESS')):
        scene = '.work/splash_scene%d.png' % view
        cx, cy = (300, 52) if view == 1 else (140, 64)
        a = [scene, '-alpha', 'off',
             '(', '-size', '%dx%d' % (w, h), 'radial-gradient:white-#303030', ')', '-compose', 'multiply', '-composite',
             '-compose', 'over']
        a += widgets.glow_text(w, h, title, size, art.TITLE, cx=cx, cy=cy, kern=6 if view == 1 else 1.5, radius=6)
        a += text(title, cx, cy, size, art.GOLD, art.TITLE, w, h, 6 if view == 1 else 1.5)
        if sub:
            a += text(sub, cx, cy + 40, 14, art.GOLD_DIM, art.SERIF_B, w, h, 12)
        a += ['-fill', 'none', '-stroke', art.BRASS, '-draw', 'rectangle 6,6 %d,%d' % (w - 7, h - 7),
              '-stroke', '#00000080', '-draw', 'rectangle 7,7 %d,%d' % (w - 8, h - 8), '-stroke', 'none']
        png = '.work/%s.png' % name
        run(*a, png)
        art.jpeg(png, os.path.join(out, name + '.jpg'))


def digit_text_args(x, y, t):
    """Composites a text in the digit font at (x, y), as the program draws it."""
    starts = [x0 for _, x0 in DIGIT_CHARS] + [DIGIT_W]
    a = ['-gravity', 'NorthWest']
    for ch in t.upper():
        idx = [i for i, (c, _) in enumerate(DIGIT_CHARS) if c == ch]
        if not idx:
            x += 6
            continue
        i = idx[0]
        gw = starts[i + 1] - starts[i] - 1
        g = '%dx%d+%d+0' % (gw, DIGIT_H, starts[i])
        a += ['(', '.work/pic_chess_digits.png', '-crop', g, '+repage',
              '(', '.work/pic_chess_digits_.png', '-crop', g, '+repage', ')',
              '-alpha', 'off', '-compose', 'CopyOpacity', '-composite', ')',
              '-compose', 'over', '-geometry', '+%d+%d' % (x, y), '-composite']
        x += gw + 1
    return a


SKIN = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'resources', 'skin', 'skin01')
SKIN_WORD = {'P': 'PESHKA', 'N': 'HORSE', 'B': 'SLON', 'R': 'LADYA', 'Q': 'FERS', 'K': 'KOROL'}


def skin_piece(kind, white, x, y, size=None):
    """Composites a 2D piece of the default skin with its mask at (x, y)."""
    word = SKIN_WORD[kind]
    c = os.path.join(SKIN, '%sP%s.jpg' % ('W' if white else 'B', word))
    m = os.path.join(SKIN, 'MP%s.jpg' % word)
    scale = ['-resize', '%dx%d' % (size, size)] if size else []
    return ['(', c, '(', m, ')', '-alpha', 'off', '-compose', 'CopyOpacity', '-composite', *scale, ')',
            '-compose', 'over', '-geometry', '+%d+%d' % (x, y), '-composite']


POSITION = ['rnbqkb.r', 'pppp.ppp', '.....n..', '....p...', '....P...', '.....N..', 'PPPP.PPP', 'RNBQKB.R']


def preview_board_3d(out):
    """The default skin's 3D board with its carved pieces and their shadows,
    placed by the board's own geometry as the board view places them."""
    board = open(os.path.join(SKIN, 'BOARD.txt')).read().split('\n')[0].split()
    fl, fr, nl, nr = [(int(board[i]), int(board[i + 1])) for i in (2, 4, 6, 8)]
    near_b, far_b = float(board[10]), float(board[11])
    vol = [l.split() for l in open(os.path.join(SKIN, 'VOLUME.txt')).read().split('\n') if l.strip()]
    near_p, far_p = float(vol[0][0]), float(vol[0][1])
    sprites = {}
    for i, l in enumerate(vol[1:13]):
        white = i >= 6
        sprites[('W' if white else 'B') + 'PNBRQK'[i % 6]] = l
    mean = (near_b + far_b) / 2

    def depth(t):
        return (far_b * t + (near_b - far_b) * t * t / 2) / mean
    a = ['-gravity', 'NorthWest', os.path.join(SKIN, 'BOARD3D.jpg')]
    for r, row in enumerate(POSITION):
        t = (r + 0.5) / 8
        y = fl[1] + (nl[1] - fl[1]) * depth(t)
        k = (y - fl[1]) / (nl[1] - fl[1])
        xl = fl[0] + (nl[0] - fl[0]) * k
        xr = fr[0] + (nr[0] - fr[0]) * k
        sc = far_p + (near_p - far_p) * (r + 0.5) / 8
        for c, p in enumerate(row):
            if p == '.':
                continue
            x = xl + (xr - xl) * (c + 0.5) / 8
            l = sprites[('W' if p.isupper() else 'B') + p.upper()]
            pic, mask, shadow = (os.path.join(SKIN, n + '.jpg') for n in (l[1], l[2], l[5]))
            ax, ay, sx, sy = int(l[6]), int(l[7]), int(l[10]), int(l[11])
            for src, alpha, px, py, shade in ((None, shadow, sx, sy, True), (pic, mask, ax, ay, False)):
                wh = subprocess.run(['identify', '-format', '%w %h', alpha], capture_output=True, text=True).stdout.split()
                w, h = int(int(wh[0]) * sc), int(int(wh[1]) * sc)
                if shade:
                    layer = ['(', '-size', '%sx%s' % tuple(wh), 'xc:black', '(', alpha, '-negate', '-evaluate',
                             'multiply', '0.43', ')', '-alpha', 'off', '-compose', 'CopyOpacity', '-composite']
                else:
                    layer = ['(', src, '(', alpha, ')', '-alpha', 'off', '-compose', 'CopyOpacity', '-composite']
                a += layer + ['-resize', '%dx%d!' % (w, h), ')', '-compose', 'over',
                              '-geometry', '+%d+%d' % (x - int(px * sc), y - int(py * sc)), '-composite']
    run(*a, out)


def have_skin_board():
    return os.path.exists(os.path.join(SKIN, 'BOARD2D.jpg'))


def preview_board(out):
    """The default skin's 2D board and pieces when they are there, else a
    plain stand-in drawn here (the preview only)."""
    if os.path.exists(os.path.join(SKIN, 'BOARD2D.jpg')):
        a = ['-gravity', 'NorthWest', os.path.join(SKIN, 'BOARD2D.jpg')]
        for r, row in enumerate(POSITION):
            for c, p in enumerate(row):
                if p != '.':
                    a += skin_piece(p.upper(), p.isupper(), 20 + 60 * c, 20 + 60 * r)
        run(*a, out)
        return
    a = ['-size', '520x520', 'xc:#2a170c']
    for r in range(8):
        for c in range(8):
            col = '#d8b684' if (r + c) % 2 == 0 else '#83502c'
            a += ['-fill', col, '-draw', 'rectangle %d,%d %d,%d' % (20 + 60 * c, 20 + 60 * r, 79 + 60 * c, 79 + 60 * r)]
    start = ['rnbqkbnr', 'pppppppp', '', '', '', '', 'PPPPPPPP', 'RNBQKBNR']
    game = {(4, 4): 'P', (6, 4): None, (3, 4): 'p', (1, 4): None, (5, 5): 'N', (7, 6): None}
    for r, row in enumerate(start):
        for c, p in enumerate(row):
            if (r, c) in game:
                continue
            a += widgets.piece_args(p.upper(), p.isupper(), 50 + 60 * c, 51 + 60 * r, 46, 520, 520)
    for (r, c), p in game.items():
        if p:
            a += widgets.piece_args(p.upper(), p.isupper(), 50 + 60 * c, 51 + 60 * r, 46, 520, 520)
    run(*a, out)


def palette(src, dst):
    """Sheets are stored with 255 colours, undithered: a third of the size."""
    run(src, '+dither', '-colors', 255, '-define', 'png:exclude-chunks=date,time', '+set', 'date:create',
        '+set', 'date:modify', 'PNG8:' + dst)


def dialog_previews():
    """Every dialog as it opens over the main window: the face at its place,
    its controls at rest, edits and lists in their colours, a soft shadow."""
    from elements import Button, Edit, Image, ListBox, Static
    out = []
    seen = set()
    for lay in screens.LAYOUTS:
        if lay.name == 'BUTTONS' or lay.program != 'chess':
            continue
        key = (lay.face.name, tuple(e.line() for e in lay.elements))
        if key in seen:
            continue
        seen.add(key)
        a = [screens.MAIN.face_path(), '-fill', '#00000060', '-draw', 'rectangle 0,0 799,599',
             '-gravity', 'NorthWest', lay.face.face_path(), '-geometry', '+%d+%d' % (lay.x, lay.y), '-composite']
        for e in lay.elements:
            if isinstance(e, Button):
                if e.name in ('REPLY',):
                    continue
                pic = '.work/pic_chess_%s_.png' % e.name.lower()
                a += [pic, '-geometry', '+%d+%d' % (lay.x + e.x, lay.y + e.y), '-composite']
            elif isinstance(e, Image) and e.name != 'SAVE_MSG':
                a += ['.work/pic_chess_%s.png' % e.name.lower(), '-geometry', '+%d+%d' % (lay.x + e.x, lay.y + e.y),
                      '-composite']
            elif isinstance(e, Edit):
                l, t, r, b = e.rect
                a += ['-fill', art.hexrgb(e.back), '-draw', 'rectangle %d,%d %d,%d' % (lay.x + l, lay.y + t, lay.x + r - 1, lay.y + b - 1)]
                sample = {'NAME': 'Guest', 'IP1': '127.0.0.1', 'FOLDER': 'MP3/GUITAR/', 'PLY': '4',
                          'MINUTES': '30', 'EDIT1': 'Opening study'}.get(e.name, '')
                if sample:
                    a += ['-font', art.SERIF, '-pointsize', int((b - t) * 0.6 * 96 / 72 * 0.75),
                          '-fill', art.hexrgb(e.text), '-annotate', '+%d+%d' % (lay.x + l + 3, lay.y + t + 2), sample]
            elif isinstance(e, ListBox):
                l, t, r, b = e.rect
                a += ['-fill', art.hexrgb(e.back), '-draw', 'rectangle %d,%d %d,%d' % (lay.x + l, lay.y + t, lay.x + r - 1, lay.y + b - 1)]
                a += ['.work/pic_chess_%s.png' % e.thumb.lower(), '-geometry',
                      '+%d+%d' % (lay.x + (e.bar[0] + e.bar[2]) // 2 - 7, lay.y + e.bar[1]), '-composite']
                for i, row in enumerate(['127.0.0.1', 'chess.example.org']):
                    a += ['-font', art.SANS_B, '-pointsize', 11, '-fill', art.hexrgb(e.text),
                          '-annotate', '+%d+%d' % (lay.x + l + 3, lay.y + t + 2 + 16 * i), row]
            elif isinstance(e, Static):
                l, t, r, b = e.rect
                msg = {'MESSAGE': 'Check!', 'NET_ERROR': 'Cannot reach the server', 'NET_NEW': 'Guest offers a game'}
                a += ['-gravity', 'North', '-font', art.SERIF_B, '-pointsize', 13, '-fill', art.hexrgb(e.colour),
                      '-annotate', '%+d%+d' % (lay.x + (l + r) // 2 - 400, lay.y + t + 5), msg.get(lay.name, ''),
                      '-gravity', 'NorthWest']
        png = '.work/dialog_%s.png' % lay.name.lower()
        run(*a, png)
        out.append((lay.name, png))
    return out


def sheets(P, res):
    """Contact sheets of every picture and a preview of the main window as the
    program composes it."""
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'preview')
    os.makedirs(out, exist_ok=True)
    png = ['-depth', '8', '-define', 'png:exclude-chunks=date,time', '+set', 'date:create', '+set', 'date:modify']
    board = '.work/preview_board.png'
    preview_board(board)
    a = [screens.MAIN.face_path(), board, '-geometry', '+148+35', '-composite']
    for e in screens.MAIN_LAYOUT.elements:
        if hasattr(e, 'look') and e.name not in ('ACCEPT', 'ANOTHER'):
            # the pointer rests on NEW GAME: it shows lit
            state = '' if e.name == 'NEW_GAME' else '_'
            a += ['.work/pic_chess_%s%s.png' % (e.name.lower(), state), '-geometry', '+%d+%d' % (e.x, e.y),
                  '-composite']
    a += ['.work/pic_chess_whitepl.png', '-geometry', '+%d+%d' % TURN_AT, '-composite']
    a += ['.work/pic_chess_anim003.png', '-geometry', '+%d+%d' % ANIM_AT, '-composite']
    a += digit_text_args(46, 114, '00:04:12') + digit_text_args(46, 154, '00:03:57')
    a += digit_text_args(48, 244, '4 G8-F6')
    moves = [('P', True, 'E2-E4'), ('P', False, 'E7-E5'), ('N', True, 'G1-F3'), ('N', False, 'G8-F6')]
    have_skin = os.path.exists(os.path.join(SKIN, 'BOARD2D.jpg'))
    line = DIGIT_H + 1
    for i, (p, white, t) in enumerate(moves):
        y = 192 + line * i + 5
        if have_skin:
            a += skin_piece(p, white, 680 + 20, y, line - 1)
        else:
            a += widgets.piece_args(p, white, 680 + 20 + 8, y + 8, 14, 800, 600)
        a += ['-gravity', 'NorthWest'] + digit_text_args(680 + 20 + line - 1 + 5, y, t)
    run(*a, *png, os.path.join(out, 'main-window.png'))
    if have_skin_board():
        board3d = '.work/preview_board3d.png'
        preview_board_3d(board3d)
        a[1] = board3d
        run(*a, *png, os.path.join(out, 'main-window-3d.png'))
    dialogs = dialog_previews()
    subprocess.run([art.MONTAGE, '-background', '#1a1210', '-fill', '#e8d8b0', '-font', art.SANS_B, '-pointsize', '10',
                    '-tile', '4x', '-geometry', '320x240+4+4'] + sum((['-label', n, p] for n, p in dialogs), [])
                   + ['.work/sheet-dialogs.png'], check=True)
    palette('.work/sheet-dialogs.png', os.path.join(out, 'sheet-dialogs.png'))
    # the sheets: faces on one, everything else on the other
    faces = [(n, p) for (prog, _), (n, p, m, k) in sorted(P.pics.items()) if k[0] == 'face']
    rest = [(n, p) for (prog, _), (n, p, m, k) in sorted(P.pics.items()) if k[0] != 'face']
    for title, items, tile, geo in (('faces', faces, '4x', '240x180+6+6'), ('controls', rest, '10x', '150x60>+6+6')):
        args = [art.MONTAGE, '-background', '#1a1210', '-fill', '#e8d8b0', '-font', art.SANS_B,
                '-pointsize', '9', '-tile', tile, '-geometry', geo]
        for n, p in items:
            args += ['-label', n, p]
        subprocess.run(args + ['.work/sheet-%s.png' % title], check=True)
        palette('.work/sheet-%s.png' % title, os.path.join(out, 'sheet-%s.png' % title))

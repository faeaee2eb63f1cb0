#!/usr/bin/env python3
"""Writes every drawing of the cub outside the care level from cub.py: the character sheet,
the title and preloader cub (art/screens/cub.svg, cub_lids.svg), the cub on the two level-map
cards, in the studio preloader girl's arms, on the launcher's lion card and in the house ad. The dress-up
model's parts come from art/dress/generator/gen.py, which draws them from cub.py too. Run from anywhere:
python3 assets/lion/character/draw.py"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import cub  # noqa: E402

LION = os.path.dirname(HERE)
SCREENS = os.path.join(LION, 'art', 'screens')
CARD = os.path.join(os.path.dirname(LION), 'launcher', 'art', 'card_lion.svg')


def write(path, text):
    with open(path, 'w') as f:
        f.write(text)


def svg(vb, defs, body, size=None):
    x, y, w, h = vb
    ww, hh = size or (w, h)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{ww}" height="{hh}" viewBox="{x} {y} {w} {h}">\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')


# ------------------------------------------------------------ title and preloader cub
TITLE_S = 1.13   # the title cub is 288 units tall (its viewBox is kept, so its placement is)


def title_cub():
    p = 'tc'
    body = (cub.shadow(112, 15, 2, 0.28)
            + f'<g transform="scale({TITLE_S})">{cub.sitting(p)}</g>')
    write(os.path.join(SCREENS, 'cub.svg'), svg((-150, -294, 300, 316), cub.defs(p), body))
    # blink: fur-coloured lids with shut-eye arcs, laid over the open eyes
    lid = ('<linearGradient id="lid" gradientUnits="userSpaceOnUse" x1="0" y1="-221" x2="0" y2="-109">'
           '<stop offset="0" stop-color="#ffd27a"/><stop offset="1" stop-color="#eea540"/></linearGradient>')
    lids = ''.join(f'<ellipse cx="{x}" cy="{y}" rx="17" ry="21" fill="url(#lid)"/>' for x, y in cub.EYES)
    lids += (f'<path d="M-44 -174 Q-30 -162 -16 -174 M16 -174 Q30 -162 44 -174" fill="none" stroke="{cub.OL}" '
             f'stroke-width="{cub.OL_W}" stroke-linecap="round"/>')
    write(os.path.join(SCREENS, 'cub_lids.svg'),
          svg((-56, -226, 112, 58), lid, f'<g transform="scale({TITLE_S})">{lids}</g>'))


# ------------------------------------------------------------ the cub inside other pictures
def replace_group(path, opening, new):
    """Replaces the <g> that starts with `opening` (and everything inside it) by `new`."""
    s = open(path).read()
    i = s.index(opening)
    depth = 0
    for m in re.finditer(r'<g\b|</g>', s[i:]):
        depth += -1 if m.group() == '</g>' else 1
        if depth == 0:
            write(path, s[:i] + new + s[i + m.end():])
            return
    raise ValueError(path)


def put_cub(path, attrs, p, body):
    """Replaces the picture's <g id="cub"> with a new one: its attributes, the gradients
    (prefixed p) and the body."""
    s = open(path).read()
    m = re.search(r'<g [^>]*id="cub"[^>]*>', s)
    replace_group(path, m.group(), f'<g id="cub" {attrs}><defs>{cub.defs(p)}</defs>{body}</g>')


def map_cards():
    for name, p in (('card_care.svg', 'mc'), ('card_dress.svg', 'md')):
        put_cub(os.path.join(SCREENS, name), 'transform="translate(0 88) scale(0.6)"', p,
                f'{cub.shadow(112, 15, 2, 0.28)}<g transform="scale({TITLE_S})">{cub.sitting(p)}</g>')


def girl_cub():
    # the studio preloader's girl holds the cub's head in her arms
    put_cub(os.path.join(SCREENS, 'girl_body.svg'), 'transform="translate(-30 12) scale(0.49)"', 'gc',
            f'<g transform="translate(0 165)">{cub.head("gc")}</g>')


def house_ad():
    # the simulated ad banner shows the three pets' heads; the lion's is this one
    put_cub(os.path.join(os.path.dirname(CARD), 'ad_banner.svg'), 'transform="translate(40.5 1.1) scale(0.1099)"',
            'ad', f'<g transform="translate(450 262) scale(2.55) translate(0 165)">{cub.head("ad")}</g>')


def launcher_card():
    # the card is drawn in a 1180 x 512 space squeezed to the square picture (see its comment);
    # the cub is big like the other cards' animals, its paws under the card's lower edge
    put_cub(CARD, 'clip-path="url(#cardClip)"', 'lc',
            f'<g transform="translate(450 536) scale(1.98)">{cub.sitting("lc")}</g>')


# ------------------------------------------------------------ the character sheet
def text(x, y, t, size=16, anchor='start', weight='bold', fill=cub.OL):
    return (f'<text x="{x}" y="{y}" font-family="DejaVu Sans" font-size="{size}" font-weight="{weight}" '
            f'text-anchor="{anchor}" fill="{fill}">{t}</text>')


def sheet():
    W, H = 1400, 1130
    p = 'sh'
    b = [f'<rect width="{W}" height="{H}" fill="#fff8ea"/>',
         text(40, 54, 'Lion cub: character sheet', 34),
         text(40, 84, 'One design for every appearance: launcher card, title, preloader, map cards, '
              'care level, dress-up, result. Source: assets/lion/character/cub.py', 16, weight='normal')]
    # front view with head-unit grid (1 hu = face height, 112 at care size)
    ox, oy, s = 260, 700, 2.0
    for k in range(0, 6):
        y = oy - k * cub.HU / 2 * s
        b.append(f'<line x1="60" y1="{y}" x2="540" y2="{y}" stroke="#d9b98a" stroke-width="1.5" '
                 f'stroke-dasharray="6 6"/>')
        b.append(text(548, y + 5, f'{k / 2:g} hu', 13, weight='normal', fill='#9a7a52'))
    b.append(f'<g transform="translate({ox} {oy}) scale({s})">{cub.shadow()}{cub.sitting(p)}</g>')
    b.append(text(ox, oy + 50, 'Front view, sitting (the rest pose)', 18, 'middle'))
    notes = ['whole cub 2.3 hu tall; head (with mane) 1.6 hu of it',
             'face 1.1 x 1 hu; mane 1.7 hu wide',
             'body 0.93 hu wide, shoulders to ground 1.05 hu',
             'fore paws 0.36 hu apart; hind feet point outwards',
             'tail from the right hip, tuft at head-bottom height']
    for i, n in enumerate(notes):
        b.append(text(60, oy + 80 + i * 20, '• ' + n, 14, weight='normal'))
    # face close-up
    fx, fy, fs = 790, 300, 1.6
    b.append(f'<g transform="translate({fx} {fy}) scale({fs}) translate(0 165)">{cub.head(p)}</g>')
    b.append(text(fx, 470, 'Face: big dark eyes with two highlights,', 16, 'middle'))
    b.append(text(fx, 490, 'pink ears and cheeks, cream muzzle, forehead tuft', 16, 'middle', weight='normal'))
    # eyes closed and the blink
    b.append(f'<g transform="translate({fx} 590) scale(0.9) translate(0 165)">'
             f'{cub.head(p, eyes=False)}{cub.eyes_shut()}</g>')
    b.append(text(fx, 725, 'Happy / blink: eyes as arcs', 14, 'middle', weight='normal'))
    # palette
    px, py = 1040, 130
    b.append(text(px, py - 20, 'Palette', 22))
    for i, (name, col, where) in enumerate(cub.PALETTE):
        y = py + i * 44
        b.append(f'<rect x="{px}" y="{y}" width="44" height="34" rx="8" fill="{col}" stroke="{cub.OL}" stroke-width="3"/>')
        b.append(text(px + 56, y + 15, f'{name} {col}', 14))
        b.append(text(px + 56, y + 31, where, 12, weight='normal', fill='#6b5037'))
    # do / don't
    dx, dy = 1040, 672
    b.append(text(dx, dy, 'Do', 20, fill='#2f8a3a'))
    for i, n in enumerate(['one outline colour, width 5 at care size', 'sitting on four paws; a paw lifts only in play',
                           'shoes go on the four paws on the ground',
                           'clothes sit on the body below the mane']):
        b.append(text(dx, dy + 22 + i * 18, '✓ ' + n, 13, weight='normal'))
    b.append(text(dx, dy + 108, "Don't", 20, fill='#c0392b'))
    for i, n in enumerate(['no arms or hands: forelegs end in round paws', 'no second face, eye shape or mane colour',
                           'no black outline, no thin eyes']):
        b.append(text(dx, dy + 130 + i * 18, '✗ ' + n, 13, weight='normal'))
    # the poses of the care level, drawn by hand in the same units
    b.append(text(40, 890, 'Poses and expressions in the games (art/care/cub*.svg)', 20))
    poses = [('cubSit', 'rest'), ('cubBlink', 'blink'), ('cubHappy', 'happy'), ('cubChew', 'eating'),
             ('cubPaw', 'waving'), ('cubJump', 'jumping'), ('cubPlay', 'playing'), ('cubProud', 'proud')]
    for i, (name, label) in enumerate(poses):
        x = 110 + i * 165
        art = open(os.path.join(LION, 'art', 'care', name + '.svg')).read()
        art = re.sub(r'^.*?<svg[^>]*>', '', art, count=1, flags=re.S)
        art = art[:art.rfind('</svg>')]
        b.append(f'<g transform="translate({x} 1075) scale(0.6)">{art}</g>')
        b.append(text(x, 1105, label, 14, 'middle', weight='normal'))
    write(os.path.join(HERE, 'lion_sheet.svg'), svg((0, 0, W, H), cub.defs(p), '\n'.join(b)))


if __name__ == '__main__':
    title_cub()
    map_cards()
    girl_cub()
    house_ad()
    launcher_card()
    sheet()

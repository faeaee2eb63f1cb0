#!/usr/bin/env python3
"""The lion cub's one design, as SVG fragments in one coordinate space.

The space is the care level's sitting cub (art/care/cubSit.svg): origin on the ground between
the paws, y up is negative, 255 units from the ground to the top of the mane. Every other
appearance (title, preloader, map cards, launcher card, dress-up model, the sheet) is drawn
from these fragments, so the face, the proportions and the colours stay one.
"""

OL = '#3a2618'            # the one outline colour
OL_W = 5                  # outline width at this size

PALETTE = [  # (name, colour, where)
    ('fur light', '#ffe09a', 'top of head and body (gradient start)'),
    ('fur', '#ffd27a', 'legs, ears, tail (gradient start)'),
    ('fur shade', '#eea540', 'gradient end, tail'),
    ('mane', '#e8832f', 'mane, tuft, tail tip'),
    ('mane shade', '#b9561c', 'mane gradient end'),
    ('mane glow', '#f29a45', 'inner mane ring (55 %)'),
    ('belly', '#fff6df', 'belly, gradient to #ffe2a8'),
    ('muzzle', '#fff0cf', 'muzzle'),
    ('ear pink', '#ffb3a7', 'inner ears'),
    ('blush', '#ff9aa2', 'cheeks (60 %)'),
    ('freckles', '#c98a4a', 'whisker dots'),
    ('outline', OL, 'outline, eyes, nose'),
]

HEAD_C = (0, -165)        # centre of the face
FACE_R = (62, 56)         # the face oval; one head unit (hu) is its height, 112
HU = 112


def defs(p):
    """Gradients, ids prefixed with p."""
    return (f'<linearGradient id="{p}fur" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffd27a"/>'
            f'<stop offset="1" stop-color="#eea540"/></linearGradient>'
            f'<linearGradient id="{p}mane" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e8832f"/>'
            f'<stop offset="1" stop-color="#b9561c"/></linearGradient>'
            f'<linearGradient id="{p}belly" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff6df"/>'
            f'<stop offset="1" stop-color="#ffe2a8"/></linearGradient>'
            f'<radialGradient id="{p}furR" cx="45%" cy="35%" r="70%"><stop offset="0" stop-color="#ffe09a"/>'
            f'<stop offset="1" stop-color="#eea540"/></radialGradient>')


def _g(body):
    return (f'<g stroke="{OL}" stroke-width="{OL_W}" stroke-linejoin="round" stroke-linecap="round">'
            f'{body}</g>')


def tail(p):
    return _g(f'<path d="M50 -18 C 100 -10, 122 -50, 112 -88" fill="none" stroke="{OL}" stroke-width="17"/>'
              f'<path d="M50 -18 C 100 -10, 122 -50, 112 -88" fill="none" stroke="#eea540" stroke-width="9"/>'
              f'<path d="M104 -82 q -10 -22 4 -30 q 6 12 14 4 q 6 20 -8 30 z" fill="url(#{p}mane)" '
              f'transform="rotate(20 112 -94)"/>')


TAIL_TIP = (112, -96)     # where a tail piece sits


def hindleg(p, side=-1):
    """A hind leg: the haunch and the foot that points outwards (side -1 left, 1 right)."""
    s = side
    return _g(f'<ellipse cx="{44 * s}" cy="-30" rx="34" ry="30" fill="url(#{p}fur)"/>'
              f'<ellipse cx="{58 * s}" cy="-6" rx="26" ry="12" fill="url(#{p}fur)"/>'
              f'<path d="M{70 * s} -10 v7 M{60 * s} -11 v7" fill="none" stroke-width="3"/>')


HIND_FOOT = (58, -6)      # the centre of the right hind foot (mirror for the left)


def body(p):
    return _g(f'<path d="M-52 -20 C -62 -80, -40 -118, 0 -118 C 40 -118, 62 -80, 52 -20 C 40 0, -40 0, -52 -20 Z" '
              f'fill="url(#{p}furR)"/>'
              f'<path d="M-28 -24 C -34 -70, -20 -96, 0 -96 C 20 -96, 34 -70, 28 -24 Z" fill="url(#{p}belly)" '
              f'stroke="none"/>')


def foreleg(p, side=-1, column=False):
    """A foreleg and its paw. In the sitting pose the belly hides the leg and only the paw shows;
    column=True draws the leg from the chest down (when a dress covers the belly)."""
    x = 20 * side
    leg = ''
    if column:
        leg = (f'<path d="M{x - 15} -64 C {x - 17} -40, {x - 18} -24, {x - 16} -12 L {x + 16} -12 '
               f'C {x + 18} -24, {x + 17} -40, {x + 15} -64 Z" fill="url(#{p}fur)"/>')
    toes = f'M{x - 6} -12 v7 M{x + 6} -12 v7'
    return _g(leg + f'<ellipse cx="{x}" cy="-10" rx="20" ry="14" fill="url(#{p}fur)"/>'
              f'<path d="{toes}" fill="none" stroke-width="3"/>')


FORE_PAW = (20, -10)      # the centre of the right fore paw (mirror for the left)

MANE_OUT = ('M74.0 -165.0 Q92.7 -145.3 67.6 -134.9 Q76.6 -109.3 49.5 -110.0 Q47.4 -83.0 22.9 -94.6 '
            'Q9.9 -70.8 -7.7 -91.4 Q-29.3 -74.9 -37.0 -100.9 Q-63.4 -94.6 -59.9 -121.5 Q-86.5 -126.5 -72.4 -149.6 '
            'Q-94.7 -165.0 -72.4 -180.4 Q-86.5 -203.5 -59.9 -208.5 Q-63.4 -235.4 -37.0 -229.1 Q-29.3 -255.1 -7.7 -238.6 '
            'Q9.9 -259.2 22.9 -235.4 Q47.4 -247.0 49.5 -220.0 Q76.6 -220.7 67.6 -195.1 Q92.7 -184.7 74.0 -165.0 Z')
MANE_IN = ('M60.0 -169.0 Q72.2 -151.2 53.1 -141.1 Q55.7 -119.7 34.1 -119.6 Q26.4 -99.4 7.2 -109.4 '
           'Q-9.0 -95.1 -21.3 -112.9 Q-42.3 -107.8 -44.9 -129.2 Q-65.9 -134.4 -58.3 -154.6 Q-74.4 -169.0 -58.3 -183.4 '
           'Q-65.9 -203.6 -44.9 -208.8 Q-42.3 -230.2 -21.3 -225.1 Q-9.0 -242.9 7.2 -228.6 Q26.4 -238.6 34.1 -218.4 '
           'Q55.7 -218.3 53.1 -196.9 Q72.2 -186.8 60.0 -169.0 Z')


def head(p, eyes=True, mouth='smile'):
    """Mane, ears, face, muzzle, nose, mouth, cheeks; the eyes unless eyes=False."""
    m = {'smile': 'M0 -137 Q0 -125 -14 -123 M0 -137 Q0 -125 14 -123',
         'open': 'M0 -137 Q0 -125 -14 -123 M0 -137 Q0 -125 14 -123'}[mouth]
    b = (f'<path d="{MANE_OUT}" fill="url(#{p}mane)"/>'
         f'<path d="{MANE_IN}" fill="#f29a45" stroke="none" opacity="0.55"/>'
         f'<circle cx="-46" cy="-211" r="21" fill="url(#{p}fur)"/><circle cx="-46" cy="-209" r="11" fill="#ffb3a7" stroke="none"/>'
         f'<circle cx="46" cy="-211" r="21" fill="url(#{p}fur)"/><circle cx="46" cy="-209" r="11" fill="#ffb3a7" stroke="none"/>'
         f'<ellipse cx="0" cy="-165" rx="62" ry="56" fill="url(#{p}fur)"/>'
         f'<path d="M-14 -217 Q-6 -239 0 -223 Q6 -241 14 -217" fill="#e8832f" stroke-width="4"/>'
         f'<ellipse cx="0" cy="-135" rx="40" ry="27" fill="#fff0cf"/>'
         f'<path d="M-13 -153 Q0 -159 13 -153 Q12 -141 0 -137 Q-12 -141 -13 -153 Z" fill="{OL}"/>'
         f'<ellipse cx="-4" cy="-152" rx="4" ry="2.5" fill="#fff" stroke="none" opacity="0.7"/>'
         f'<path d="{m}" fill="none"/>'
         f'<ellipse cx="-46" cy="-147" rx="12" ry="8" fill="#ff9aa2" stroke="none" opacity="0.6"/>'
         f'<ellipse cx="46" cy="-147" rx="12" ry="8" fill="#ff9aa2" stroke="none" opacity="0.6"/>'
         + ''.join(f'<circle cx="{x}" cy="{y}" r="2" fill="#c98a4a" stroke="none"/>'
                   for x, y in [(-18, -139), (-26, -133), (-20, -127), (18, -139), (26, -133), (20, -127)]))
    return _g(b + (eyes_open() if eyes else ''))


EYES = ((-30, -175), (30, -175))   # eye centres; each eye 30 x 38


def eyes_open():
    return (f'<ellipse cx="-30" cy="-175" rx="15" ry="19" fill="{OL}"/><circle cx="-25" cy="-182" r="6.5" fill="#fff"/>'
            f'<circle cx="-35" cy="-168" r="3" fill="#fff" opacity="0.85"/>'
            f'<ellipse cx="30" cy="-175" rx="15" ry="19" fill="{OL}"/><circle cx="35" cy="-182" r="6.5" fill="#fff"/>'
            f'<circle cx="25" cy="-168" r="3" fill="#fff" opacity="0.85"/>')


def eyes_shut(lids=False):
    """Closed eyes as happy arcs; lids=True paints fur over open eyes first (a blink overlay)."""
    cover = ''
    if lids:
        cover = ('<ellipse cx="-30" cy="-175" rx="17" ry="21" fill="#ffd680"/>'
                 '<ellipse cx="30" cy="-175" rx="17" ry="21" fill="#ffd680"/>')
    return (cover + f'<path d="M-44 -174 Q-30 -162 -16 -174 M16 -174 Q30 -162 44 -174" fill="none" stroke="{OL}" '
            f'stroke-width="{OL_W}" stroke-linecap="round"/>')


def sitting(p, column_legs=False):
    """The whole cub sitting, front view: tail, hind legs, body, forelegs, head."""
    return (tail(p) + hindleg(p, -1) + hindleg(p, 1) + body(p)
            + foreleg(p, -1, column_legs) + foreleg(p, 1, column_legs) + head(p))


def shadow(rx=110, ry=12, y=2, opacity=0.25):
    return f'<ellipse cx="0" cy="{y}" rx="{rx}" ry="{ry}" fill="#7a4b1e" opacity="{opacity}"/>'

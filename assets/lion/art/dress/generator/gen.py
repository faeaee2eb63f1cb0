#!/usr/bin/env python3
# Writes the lion dress-up drawings (art/dress/*.svg). Run lib.py after it to rewrite library/dress.txt.
import math, os, sys
ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OL = '#3a2618'

def S(w=3.5):
    return f'stroke="{OL}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'

FR = {}   # name -> (viewbox tuple, defs, body)

def frag(name, vb, body, defs=''):
    FR[name] = (vb, defs, body)

def svg_text(name):
    vb, defs, body = FR[name]
    x, y, w, h = vb
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')

def lg(id, c1, c2, x2=0, y2=1):
    return f'<linearGradient id="{id}" x1="0" y1="0" x2="{x2}" y2="{y2}"><stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></linearGradient>'

def rg(id, c1, c2, cx='40%', cy='35%', r='70%'):
    return f'<radialGradient id="{id}" cx="{cx}" cy="{cy}" r="{r}"><stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></radialGradient>'

def inline(name, tf='', prefix=None):
    """The fragment as a group, ids made unique with a prefix (for mock-ups and buttons)."""
    vb, defs, body = FR[name]
    p = prefix or name
    d = defs.replace('id="', f'id="{p}_').replace('url(#', f'url(#{p}_')
    b = body.replace('url(#', f'url(#{p}_')
    return f'<defs>{d}</defs><g transform="{tf}">{b}</g>'

# ---------------------------------------------------------------- palette
FUR1, FUR2 = '#ffd976', '#f0a844'
MANE1, MANE2 = '#f08a3c', '#c2561f'
CREAM = '#fff3d6'
HL = 'fill="#ffffff" opacity="0.45"'

# ---------------------------------------------------------------- cub parts
# The cub is the one design of assets/lion/character/cub.py, in its units (the model is scaled
# up by LionDressModel). Each part is drawn around its own anchor: the head around the face's
# centre, the body 45 above the ground, each paw around its own centre.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(ART)), 'character'))
import cub  # noqa: E402

def cubpart(name, vb, dx, dy, body, p='c'):
    """A fragment of cub.py moved so that the cub's point (dx, dy) is the part's origin."""
    frag(name, vb, f'<g transform="translate({-dx} {-dy})">{body(p)}</g>', cub.defs(p))

HX, HY = cub.HEAD_C
cubpart('cub_head', (-100, -100, 200, 200), HX, HY, lambda p: cub.head(p, eyes=False))
cubpart('cub_eyes', (-50, -34, 100, 50), HX, HY, lambda p: cub.eyes_open())
cubpart('cub_eyes_shut', (-50, -34, 100, 50), HX, HY, lambda p: cub.eyes_shut())
BODY_Y = -45
cubpart('cub_body', (-70, -80, 140, 134), 0, BODY_Y, cub.body)
cubpart('cub_tail', (36, -134, 104, 128), 0, 0, cub.tail)
TAILTIP = cub.TAIL_TIP
HFX, HFY = cub.HIND_FOOT
cubpart('cub_leg', (-36, -64, 96, 80), -HFX, HFY, lambda p: cub.hindleg(p, -1))
FPX, FPY = cub.FORE_PAW
cubpart('cub_foreleg', (-26, -20, 52, 40), -FPX, FPY, lambda p: cub.foreleg(p, -1))
frag('cub_shadow', (-120, -20, 240, 40), cub.shadow(112, 13, 0, 0.28))

def starp(x, y, r, fill, sw=3.5):
    p = []
    for i in range(10):
        a = math.pi * i / 5 - math.pi / 2
        rr = r if i % 2 == 0 else r * 0.5
        p.append(f'{x + rr * math.cos(a):.1f},{y + rr * math.sin(a):.1f}')
    return f'<path d="M{" L".join(p)} Z" fill="{fill}" {S(sw)}/>'

# ---------------------------------------------------------------- dresses (worn on the body, body-local coordinates)
BOD = 'M-42,-46 C-22,-55 22,-55 42,-46 C49,-22 53,4 52,28 L-52,28 C-53,4 -49,-22 -42,-46 Z'
def dress(name, defs, body):
    frag(name, (-100, -74, 200, 198), body, defs)

def sparkle(x, y, r, c='#fff'):
    return f'<path d="M{x},{y-r} Q{x+r*0.2},{y-r*0.2} {x+r},{y} Q{x+r*0.2},{y+r*0.2} {x},{y+r} Q{x-r*0.2},{y+r*0.2} {x-r},{y} Q{x-r*0.2},{y-r*0.2} {x},{y-r} Z" fill="{c}"/>'

def scallop_skirt(y0, y1, w0, w1, n, fill, extra=''):
    # a flared skirt with a scalloped hem
    d = f'M{-w0},{y0} L{w0},{y0} L{w1},{y1}'
    step = 2 * w1 / n
    for i in range(n):
        x0 = w1 - i * step
        d += f' Q{x0 - step / 2:.1f},{y1 + 14} {x0 - step:.1f},{y1}'
    d += ' Z'
    return f'<path d="{d}" fill="{fill}" {S()} {extra}/>'

dress('dress_a1', lg('p', '#ffb3d9', '#ff6fb1') + lg('t1', '#b6f0ff', '#6fd0f5') + lg('t2', '#fff3a8', '#ffd24d'),
      f'''{scallop_skirt(14, 58, 50, 88, 8, 'url(#t1)')}{scallop_skirt(12, 44, 50, 78, 7, 'url(#t2)')}{scallop_skirt(10, 30, 50, 66, 6, 'url(#p)')}
<path d="M-40,-40 Q-20,-30 0,-40 Q20,-30 40,-40 C48,-14 52,0 50,14 L-50,14 C-52,0 -48,-14 -40,-40 Z" fill="url(#p)" {S()}/>
<path d="M-38,-40 L-30,-56 M38,-40 L30,-56" fill="none" stroke="#ff6fb1" stroke-width="6" stroke-linecap="round"/>
<circle cx="0" cy="-14" r="7" fill="#fff" {S(3)}/>{sparkle(-30,-8,7)}{sparkle(28,0,6)}{sparkle(-56,44,6)}{sparkle(60,34,5)}''')

dress('dress_a2', lg('c', '#ff5a4f', '#c7272d') + lg('b', '#5aa8ff', '#2d66d6'),
      f'''<path d="M-40,-48 C-70,-10 -84,50 -86,92 Q0,104 86,92 C84,50 70,-10 40,-48 Z" fill="url(#c)" {S()}/>
<path d="{BOD}" fill="url(#b)" {S()}/>
<path d="M-52,22 L52,22 L52,34 L-52,34 Z" fill="#ffd23f" {S()}/>
<path d="M-26,58 C-28,46 -40,40 -46,34 L46,34 C40,40 28,46 26,58 Z" fill="url(#b)" {S()}/>
<path d="M0,-32 L7,-14 L26,-13 L11,-1 L16,18 L0,7 L-16,18 L-11,-1 L-26,-13 L-7,-14 Z" fill="#ffd23f" {S(3)}/>
<path d="M-34,-38 Q-40,-20 -42,-6" fill="none" stroke="#fff" stroke-width="4" opacity="0.4" stroke-linecap="round"/>''')

dress('dress_a3', lg('g', '#e7c6ff', '#b07cf0') + lg('g2', '#ffd1ec', '#f59ad0'),
      f'''<path d="M-44,4 C-64,40 -86,80 -92,104 Q0,118 92,104 C86,80 64,40 44,4 Z" fill="url(#g)" {S()}/>
<path d="M-74,82 Q-50,96 -26,84 Q0,98 26,84 Q50,96 74,82" fill="none" stroke="#ffd23f" stroke-width="5" stroke-linecap="round"/>
<path d="M-44,4 Q-30,40 -20,100 M44,4 Q30,40 20,100" fill="none" stroke="#9560d6" stroke-width="3" opacity="0.6"/>
<path d="M-40,-42 Q0,-30 40,-42 C46,-20 48,-6 46,8 L-46,8 C-48,-6 -46,-20 -40,-42 Z" fill="url(#g2)" {S()}/>
<ellipse cx="-46" cy="-40" rx="16" ry="13" fill="url(#g2)" {S()}/><ellipse cx="46" cy="-40" rx="16" ry="13" fill="url(#g2)" {S()}/>
<path d="M-46,6 L46,6" fill="none" stroke="#ffd23f" stroke-width="6" stroke-linecap="round"/>
<circle cx="0" cy="-22" r="6" fill="#7fe0ff" {S(2.5)}/>{sparkle(-50,60,6)}{sparkle(40,74,6)}{sparkle(-10,44,5)}''')

dress('dress_a4', lg('j', '#5fd37a', '#2e9c4e'),
      f'''<path d="M-50,26 L50,26 L56,70 L6,70 L0,56 L-6,70 L-56,70 Z" fill="#fff" {S()}/>
<path d="M-42,-46 C-56,-44 -70,-30 -74,-18 L-56,-6 L-50,-14 C-52,6 -52,20 -52,32 L52,32 C52,20 52,6 50,-14 L56,-6 L74,-18 C70,-30 56,-44 42,-46 Q0,-34 -42,-46 Z" fill="url(#j)" {S()}/>
<path d="M-20,-44 L-20,32 M20,-44 L20,32" stroke="#fff" stroke-width="9" opacity="0.9"/>
<path d="M-14,-46 Q0,-32 14,-46" fill="none" {S()}/>
<circle cx="0" cy="2" r="14" fill="#fff" {S(3)}/><path d="M0,-5 L6,-1 L4,6 L-4,6 L-6,-1 Z" fill="{OL}"/>''')

dress('dress_a5', lg('y', '#fff06a', '#ffc21a'),
      f'''<path d="M-42,-46 C-52,-10 -62,40 -66,76 Q0,86 66,76 C62,40 52,-10 42,-46 Q0,-36 -42,-46 Z" fill="url(#y)" {S()}/>
<path d="M0,-40 L0,78" {S(3)}/>
<circle cx="-8" cy="-16" r="4.5" fill="#3d8fd9" {S(2)}/><circle cx="-8" cy="12" r="4.5" fill="#3d8fd9" {S(2)}/><circle cx="-8" cy="40" r="4.5" fill="#3d8fd9" {S(2)}/>
<path d="M-40,-46 L-18,-30 L0,-44 L18,-30 L40,-46 Q20,-52 0,-48 Q-20,-52 -40,-46 Z" fill="#ffe14d" {S()}/>
<path d="M18,30 L44,30 L46,52 L20,52 Z" fill="#ffe14d" {S(3)}/>
<path d="M-34,-30 Q-42,0 -46,40" fill="none" stroke="#fff" stroke-width="5" opacity="0.5" stroke-linecap="round"/>
<path d="M-58,84 Q-54,92 -58,98 M60,84 Q64,92 60,98" fill="none" stroke="#6ec6ff" stroke-width="4" stroke-linecap="round"/>''')

def star(x, y, r, c):
    p = []
    for i in range(10):
        a = math.pi * i / 5 - math.pi / 2
        rr = r if i % 2 == 0 else r * 0.45
        p.append(f'{x + rr * math.cos(a):.1f},{y + rr * math.sin(a):.1f}')
    return f'<path d="M{" L".join(p)} Z" fill="{c}"/>'

dress('dress_a6', lg('pj', '#bfe3ff', '#86c1f2'),
      f'''<path d="M-50,24 L-54,84 L-12,84 L0,40 L12,84 L54,84 L50,24 Z" fill="url(#pj)" {S()}/>
<path d="{BOD}" fill="url(#pj)" {S()}/>
<path d="M-16,-50 L0,-30 L16,-50" fill="none" {S(3)}/>
{star(-28,-10,8,'#fff36b')}{star(24,8,7,'#fff36b')}{star(-30,58,7,'#fff36b')}{star(34,64,6,'#fff36b')}
<path d="M22,-24 A10,10 0 1 1 12,-36 A8,8 0 1 0 22,-24 Z" fill="#fff36b"/>
<path d="M-8,16 A8,8 0 1 1 -16,6 A6,6 0 1 0 -8,16 Z" fill="#fff36b"/>
<circle cx="0" cy="-18" r="3.5" fill="#fff" {S(2)}/><circle cx="0" cy="2" r="3.5" fill="#fff" {S(2)}/>''')

dress('dress_a7', lg('n', '#3a5fcf', '#243f99'),
      f'''<path d="M-52,24 L52,24 L56,62 L-56,62 Z" fill="url(#n)" {S()}/>
<path d="{BOD}" fill="#ffffff" {S()}/>
<path d="M-42,-46 L-30,-8 L0,16 L30,-8 L42,-46 Q0,-36 -42,-46 Z" fill="url(#n)" {S()}/>
<path d="M-34,-40 L-24,-12 L0,6 L24,-12 L34,-40" fill="none" stroke="#fff" stroke-width="3"/>
<path d="M-10,14 L0,6 L10,14 L6,34 L0,28 L-6,34 Z" fill="#ff4d4d" {S(3)}/>
<path d="M-52,40 L52,40" stroke="#fff" stroke-width="4"/>
<path d="M-50,-2 L50,-2" stroke="#3a5fcf" stroke-width="3" opacity="0"/>''')

dress('dress_a8', lg('bl', '#fff0f5', '#ffc8dc') + rg('tu', '#ffffff', '#ffb0cf', '50%', '50%', '60%'),
      f'''<ellipse cx="0" cy="24" rx="90" ry="20" fill="url(#tu)" {S()}/>
<path d="M-78,22 Q-60,34 -40,26 Q-20,38 0,28 Q20,38 40,26 Q60,34 78,22" fill="none" stroke="#ff9cc4" stroke-width="3"/>
<path d="M-38,-38 Q0,-28 38,-38 C46,-16 50,2 48,22 L-48,22 C-50,2 -46,-16 -38,-38 Z" fill="url(#bl)" {S()}/>
<path d="M-38,-38 L-30,-56 M38,-38 L30,-56" stroke="#ffc8dc" stroke-width="5" stroke-linecap="round"/>
<circle cx="-14" cy="-20" r="6" fill="#ff6fa1" {S(2.5)}/><circle cx="0" cy="-24" r="6" fill="#ff6fa1" {S(2.5)}/><circle cx="14" cy="-20" r="6" fill="#ff6fa1" {S(2.5)}/>
<path d="M-20,-14 Q0,-6 20,-14" fill="none" stroke="#6cc96b" stroke-width="4" stroke-linecap="round"/>
{sparkle(-60,20,5,'#ffe066')}{sparkle(64,26,5,'#ffe066')}{sparkle(0,34,4,'#ffe066')}''')

dress('dress_a9', lg('tx', '#4a4a5a', '#1f1f2a'),
      f'''<path d="M-46,18 C-52,50 -56,78 -62,100 L-30,96 L-20,30 Z" fill="url(#tx)" {S()}/>
<path d="M46,18 C52,50 56,78 62,100 L30,96 L20,30 Z" fill="url(#tx)" {S()}/>
<path d="{BOD}" fill="url(#tx)" {S()}/>
<path d="M-22,-52 L0,-50 L22,-52 L14,30 L-14,30 Z" fill="#fff" {S()}/>
<path d="M-22,-52 L-6,-8 L-26,0 L-36,-40 Z M22,-52 L6,-8 L26,0 L36,-40 Z" fill="#33333f" {S(3)}/>
<circle cx="0" cy="-18" r="3.5" fill="{OL}"/><circle cx="0" cy="0" r="3.5" fill="{OL}"/><circle cx="0" cy="18" r="3.5" fill="{OL}"/>
<path d="M30,-14 L42,-14 L40,-6 L32,-6 Z" fill="#ff4d6d"/>
<path d="M-36,-40 Q-42,-10 -44,14" fill="none" stroke="#fff" stroke-width="4" opacity="0.25" stroke-linecap="round"/>''')

def flower(x, y, r, c, mid='#ffd23f', sw=2.5):
    s = ''
    for i in range(5):
        a = 2 * math.pi * i / 5
        s += f'<circle cx="{x + r * math.cos(a):.1f}" cy="{y + r * math.sin(a):.1f}" r="{r * 0.75:.1f}" fill="{c}" {S(sw)}/>'
    return s + f'<circle cx="{x}" cy="{y}" r="{r * 0.6:.1f}" fill="{mid}" {S(sw)}/>'

dress('dress_a10', lg('fd', '#fff59a', '#ffd84d'),
      f'''<path d="M-40,-20 C-56,20 -76,60 -82,86 Q0,100 82,86 C76,60 56,20 40,-20 Z" fill="url(#fd)" {S()}/>
<path d="M-38,-44 Q0,-34 38,-44 C44,-30 44,-20 42,-16 L-42,-16 C-44,-20 -44,-30 -38,-44 Z" fill="url(#fd)" {S()}/>
<path d="M-30,-44 L-30,-58 M30,-44 L30,-58" stroke="#ffd84d" stroke-width="6" stroke-linecap="round"/>
<path d="M-42,-16 L42,-16" stroke="#6cc96b" stroke-width="6" stroke-linecap="round"/>
{flower(-40,50,7,'#ff7fb0')}{flower(10,30,7,'#8fd3ff')}{flower(46,62,7,'#ff7fb0')}{flower(-14,74,6,'#c89bff')}{flower(-12,4,6,'#ff9f5a')}{flower(22,-34,5,'#ff7fb0')}''')

dress('dress_a11', lg('kh', '#e0c48a', '#b8964f') + lg('gs', '#8fd08a', '#5ca858'),
      f'''<path d="M-50,26 L50,26 L54,64 L6,64 L0,52 L-6,64 L-54,64 Z" fill="url(#kh)" {S()}/>
<path d="{BOD}" fill="url(#gs)" {S()}/>
<path d="M-42,-46 C-50,-20 -54,6 -52,30 L-12,30 L-10,-46 Q-26,-50 -42,-46 Z" fill="url(#kh)" {S()}/>
<path d="M42,-46 C50,-20 54,6 52,30 L12,30 L10,-46 Q26,-50 42,-46 Z" fill="url(#kh)" {S()}/>
<rect x="-42" y="-6" width="22" height="20" rx="4" fill="#c9a862" {S(3)}/><rect x="20" y="-6" width="22" height="20" rx="4" fill="#c9a862" {S(3)}/>
<path d="M-42,0 L-20,0 M20,0 L42,0" {S(3)}/>
<path d="M-52,26 L52,26" stroke="#7a4a24" stroke-width="7"/><rect x="-8" y="20" width="16" height="12" rx="2" fill="#ffd23f" {S(2.5)}/>
<path d="M-38,-30 L-26,-30 M26,-30 L38,-30" stroke="#7a4a24" stroke-width="3" stroke-linecap="round"/>''')

dress('dress_a12', lg('sv', '#e9eef5', '#a9b6c6') + lg('rd', '#ff5a4f', '#c7272d'),
      f'''<path d="M-46,-46 C-54,-10 -58,30 -60,72 L-20,66 L0,76 L20,66 L60,72 C58,30 54,-10 46,-46 Q0,-36 -46,-46 Z" fill="url(#rd)" {S()}/>
<path d="M-36,-44 Q0,-34 36,-44 L40,-22 Q0,-12 -40,-22 Z" fill="url(#sv)" {S(3)}/>
<path d="M-22,-8 L22,-8 L22,14 C22,30 10,40 0,46 C-10,40 -22,30 -22,14 Z" fill="#ffd23f" {S(3)}/>{starp(0,14,11,"#c7272d",2.5)}
<path d="M-56,34 L56,34" stroke="#7a4a24" stroke-width="7"/><circle cx="0" cy="34" r="7" fill="#ffd23f" {S(2.5)}/>
<ellipse cx="-50" cy="-40" rx="16" ry="12" fill="url(#sv)" {S(3)}/><ellipse cx="50" cy="-40" rx="16" ry="12" fill="url(#sv)" {S(3)}/>
<path d="M-56,-44 L-44,-36 M-50,-50 L-40,-42 M44,-36 L56,-44 M40,-42 L50,-50" stroke="#8090a4" stroke-width="2"/>''')

# ---------------------------------------------------------------- head pieces (anchor: top of the head)
def headp(name, defs, body):
    frag(name, (-76, -96, 152, 122), body, defs)

headp('head_b1', lg('gd', '#fff07a', '#f5b014'),
      f'''<path d="M-36,6 L-42,-40 L-20,-18 L0,-50 L20,-18 L42,-40 L36,6 Q0,14 -36,6 Z" fill="url(#gd)" {S()}/>
<path d="M-36,6 Q0,14 36,6 L37,-4 Q0,4 -37,-4 Z" fill="#f5b014" {S(3)}/>
<circle cx="0" cy="-12" r="6" fill="#ff4d6d" {S(2.5)}/><circle cx="-22" cy="-4" r="4" fill="#4dc3ff" {S(2)}/><circle cx="22" cy="-4" r="4" fill="#4dc3ff" {S(2)}/>
<circle cx="-42" cy="-42" r="5" fill="#fff07a" {S(2.5)}/><circle cx="0" cy="-52" r="5" fill="#fff07a" {S(2.5)}/><circle cx="42" cy="-42" r="5" fill="#fff07a" {S(2.5)}/>
<path d="M-30,-26 L-32,-6" stroke="#fff" stroke-width="4" opacity="0.6" stroke-linecap="round"/>''')

headp('head_b2', lg('ph', '#8fe3ff', '#3aa5f0'),
      f'''<path d="M-28,6 L6,-68 L30,4 Q2,14 -28,6 Z" fill="url(#ph)" {S()}/>
<path d="M-18,-16 L20,-26 M-8,-40 L14,-46" stroke="#ffde4d" stroke-width="6" stroke-linecap="round"/>
<circle cx="-2" cy="-6" r="4" fill="#ff5fa2"/><circle cx="14" cy="-12" r="3.5" fill="#ff5fa2"/><circle cx="2" cy="-32" r="3.5" fill="#ff5fa2"/>
{flower(6,-70,6,'#ff5fa2','#fff07a')}
<path d="M-28,6 Q2,14 30,4" fill="none" stroke="#ffde4d" stroke-width="6" stroke-linecap="round"/>''')

headp('head_b3', '',
      f'''<path d="M-56,0 Q0,-40 56,0" fill="none" stroke="#4fae4f" stroke-width="8" stroke-linecap="round"/>
<path d="M-30,-14 l-8,-8 l12,0 Z M26,-18 l10,-6 l0,12 Z" fill="#6cc96b" {S(2)}/>
{flower(-52,-2,7,'#ff7fb0')}{flower(-30,-18,7,'#fff07a','#ff9f5a')}{flower(0,-24,8,'#c89bff')}{flower(30,-18,7,'#8fd3ff')}{flower(52,-2,7,'#ff7fb0')}''')

headp('head_b4', lg('cp', '#ff6b5a', '#d63a33'),
      f'''<path d="M-40,2 C-42,-36 -20,-50 2,-50 C26,-50 42,-34 40,2 Z" fill="url(#cp)" {S()}/>
<path d="M20,-2 C40,-8 62,-4 70,4 C60,12 36,10 20,6 Z" fill="#2d66d6" {S()}/>
<path d="M-40,2 L40,2" {S(3)}/>
<path d="M2,-50 L2,-6 M-22,-42 Q-14,-20 -16,0 M24,-42 Q18,-20 20,0" fill="none" stroke="#b52b27" stroke-width="2.5"/>
<circle cx="2" cy="-52" r="5" fill="#2d66d6" {S(2.5)}/>
<path d="M-28,-30 Q-30,-16 -30,-8" stroke="#fff" stroke-width="4" opacity="0.45" stroke-linecap="round"/>''')

headp('head_b5', lg('be', '#ffffff', '#e9e3f0'),
      f'''<path d="M-30,4 C-46,-30 -44,-72 -28,-80 C-12,-82 -10,-40 -12,2 Z" fill="url(#be)" {S()}/>
<path d="M30,4 C46,-30 44,-72 28,-80 C12,-82 10,-40 12,2 Z" fill="url(#be)" {S()}/>
<path d="M-22,-6 C-32,-30 -32,-62 -26,-70 C-18,-64 -18,-30 -18,-6 Z M22,-6 C32,-30 32,-62 26,-70 C18,-64 18,-30 18,-6 Z" fill="#ffb3cf"/>
<path d="M-40,6 Q0,-14 40,6" fill="none" stroke="#ff7fb0" stroke-width="7" stroke-linecap="round"/>''')

headp('head_b6', lg('pr', '#4a4a5a', '#1f1f2a'),
      f'''<path d="M-62,4 C-50,-16 -40,-44 -24,-46 C-10,-34 10,-34 24,-46 C40,-44 50,-16 62,4 Q0,-6 -62,4 Z" fill="url(#pr)" {S()}/>
<path d="M-58,0 Q0,-12 58,0" fill="none" stroke="#ffd23f" stroke-width="4"/>
<circle cx="0" cy="-24" r="9" fill="#fff" {S(2.5)}/><circle cx="-3" cy="-25" r="2" fill="{OL}"/><circle cx="3" cy="-25" r="2" fill="{OL}"/>
<path d="M-12,-10 L12,-2 M12,-10 L-12,-2" stroke="#fff" stroke-width="4" stroke-linecap="round"/>
<path d="M40,-20 C50,-36 60,-40 64,-34 C56,-30 52,-22 50,-12 Z" fill="#ff4d6d" {S(2.5)}/>''')

# ---------------------------------------------------------------- coolers (anchor: between the eyes)
def cool(name, defs, body):
    frag(name, (-70, -38, 140, 76), body, defs)

def heart(x, y, r, fill, sw=3.5):
    return (f'<path d="M{x},{y + r * 0.9} C{x - r * 1.4},{y - r * 0.1} {x - r * 0.9},{y - r * 1.2} {x},{y - r * 0.45} '
            f'C{x + r * 0.9},{y - r * 1.2} {x + r * 1.4},{y - r * 0.1} {x},{y + r * 0.9} Z" fill="{fill}" {S(sw)}/>')

BRIDGE = f'<path d="M-10,-4 Q0,-10 10,-4" fill="none" {S(4)}/>'
cool('cool_c1', lg('hr', '#ff8fc0', '#e2337e'), f'''<path d="M-40,-8 L-60,-14 M40,-8 L60,-14" {S(4)}/>{heart(-25,0,20,'url(#hr)')}{heart(25,0,20,'url(#hr)')}{BRIDGE}
<ellipse cx="-30" cy="-6" rx="5" ry="3" fill="#fff" opacity="0.8"/><ellipse cx="20" cy="-6" rx="5" ry="3" fill="#fff" opacity="0.8"/>''')
cool('cool_c2', lg('st', '#fff36b', '#ffb020'), f'''<path d="M-44,-8 L-60,-14 M44,-8 L60,-14" {S(4)}/>{starp(-25,0,24,'url(#st)')}{starp(25,0,24,'url(#st)')}{BRIDGE}
<circle cx="-25" cy="1" r="9" fill="#6a3fa0" opacity="0.75"/><circle cx="25" cy="1" r="9" fill="#6a3fa0" opacity="0.75"/>''')
cool('cool_c3', lg('rl', '#8fe3ff', '#2d8fd6'), f'''<path d="M-42,-6 L-60,-12 M42,-6 L60,-12" {S(4)}/>
<circle cx="-25" cy="0" r="17" fill="url(#rl)" stroke="#ff6b5a" stroke-width="6"/><circle cx="25" cy="0" r="17" fill="url(#rl)" stroke="#ff6b5a" stroke-width="6"/>
<circle cx="-25" cy="0" r="20" fill="none" {S(2.5)}/><circle cx="25" cy="0" r="20" fill="none" {S(2.5)}/>{BRIDGE}
<ellipse cx="-31" cy="-6" rx="5" ry="3" fill="#fff" opacity="0.8"/><ellipse cx="19" cy="-6" rx="5" ry="3" fill="#fff" opacity="0.8"/>''')
cool('cool_c4', lg('av', '#6b4a2e', '#2a1a10'), f'''<path d="M-46,-10 L-60,-14 M46,-10 L60,-14" {S(4)}/>
<path d="M-6,-10 C-8,14 -20,22 -30,20 C-44,18 -48,6 -46,-8 Q-26,-14 -6,-10 Z" fill="url(#av)" stroke="#e0b43a" stroke-width="4.5"/>
<path d="M6,-10 C8,14 20,22 30,20 C44,18 48,6 46,-8 Q26,-14 6,-10 Z" fill="url(#av)" stroke="#e0b43a" stroke-width="4.5"/>
<path d="M-6,-10 L6,-10 M-4,-4 L4,-4" stroke="#e0b43a" stroke-width="3"/>
<path d="M-38,-4 L-28,8 M14,-4 L22,6" stroke="#fff" stroke-width="3" opacity="0.6" stroke-linecap="round"/>''')
cool('cool_c5', lg('sk', '#ffe36b', '#ff8a2a', 1, 1), f'''<rect x="-64" y="-8" width="128" height="14" rx="6" fill="#3d8fd9" {S(3)}/>
<path d="M-14,-6 L14,-6" stroke="#fff" stroke-width="4"/>
<path d="M-50,-16 Q0,-26 50,-16 Q58,0 48,18 Q24,24 8,14 Q0,8 -8,14 Q-24,24 -48,18 Q-58,0 -50,-16 Z" fill="url(#sk)" stroke="#fff" stroke-width="5"/>
<path d="M-50,-16 Q0,-26 50,-16 Q58,0 48,18 Q24,24 8,14 Q0,8 -8,14 Q-24,24 -48,18 Q-58,0 -50,-16 Z" fill="none" {S(3)}/>
<path d="M-38,-12 L-24,4" stroke="#fff" stroke-width="4" opacity="0.7" stroke-linecap="round"/>''')
cool('cool_c6', '', f'''<path d="M-50,-6 L-62,-12 M50,-6 L62,-12" {S(4)}/>
<path d="M-52,-18 L52,-18 L50,16 L8,16 Q0,4 -8,16 L-50,16 Z" fill="#ffffff" {S()}/>
<rect x="-44" y="-12" width="36" height="22" rx="4" fill="#ff4d4d" opacity="0.9"/><rect x="8" y="-12" width="36" height="22" rx="4" fill="#27c4e8" opacity="0.9"/>
<path d="M-38,-8 L-28,-8 M14,-8 L24,-8" stroke="#fff" stroke-width="3" opacity="0.8" stroke-linecap="round"/>''')

# ---------------------------------------------------------------- tail pieces (anchor: the tail's tuft)
def tailp(name, defs, body):
    frag(name, (-46, -46, 92, 92), body, defs)

def bow(c, c2, w=28, knot='', tails=True):
    s = ''
    if tails:
        s += f'<path d="M-4,4 L-14,28 L-6,24 L-2,32 L2,6 Z M4,4 L14,28 L6,24 L2,32 L-2,6 Z" fill="{c2}" {S(3)}/>'
    s += (f'<path d="M0,0 C-10,-16 -{w},-18 -{w},-2 C-{w},14 -10,12 0,0 Z" fill="{c}" {S()}/>'
          f'<path d="M0,0 C10,-16 {w},-18 {w},-2 C{w},14 10,12 0,0 Z" fill="{c}" {S()}/>'
          f'<ellipse cx="0" cy="0" rx="7" ry="8" fill="{c2}" {S(3)}/>')
    return s + knot

tailp('tail_d1', lg('pk', '#ffb3d9', '#ff5fa2'), bow('url(#pk)', '#ff5fa2') +
      '<path d="M-20,-8 Q-14,-12 -8,-8" stroke="#fff" stroke-width="3" opacity="0.7" fill="none" stroke-linecap="round"/>')
tailp('tail_d2', lg('bb', '#8fe3ff', '#2d8fd6'),
      f'<path d="M-4,4 C-16,20 -4,28 -18,38 M4,4 C16,20 4,28 18,38" fill="none" stroke="{OL}" stroke-width="9" stroke-linecap="round"/>'
      '<path d="M-4,4 C-16,20 -4,28 -18,38 M4,4 C16,20 4,28 18,38" fill="none" stroke="#2d8fd6" stroke-width="4" stroke-linecap="round"/>' +
      bow('url(#bb)', '#2d8fd6', 30, tails=False))
tailp('tail_d3', lg('rr', '#ff6b5a', '#d12f2f'), bow('url(#rr)', '#d12f2f', 26) +
      '<circle cx="-16" cy="-6" r="3" fill="#fff"/><circle cx="-22" cy="2" r="2.5" fill="#fff"/><circle cx="16" cy="-6" r="3" fill="#fff"/><circle cx="22" cy="3" r="2.5" fill="#fff"/>')
tailp('tail_d4', lg('rb', '#c89bff', '#8a5ad6'),
      f'''<rect x="-22" y="-12" width="44" height="24" rx="8" fill="url(#rb)" {S()}/>
<path d="M-10,-12 L-16,12 M2,-12 L-4,12 M14,-12 L8,12" stroke="#fff36b" stroke-width="4"/>
<path d="M18,8 C26,20 20,30 30,38 M10,10 C12,24 4,30 8,40" fill="none" stroke="{OL}" stroke-width="8" stroke-linecap="round"/>
<path d="M18,8 C26,20 20,30 30,38 M10,10 C12,24 4,30 8,40" fill="none" stroke="#fff36b" stroke-width="3.5" stroke-linecap="round"/>''')
tailp('tail_d5', rg('gb', '#fff59a', '#e0a010'),
      f'''<path d="M-16,-16 Q0,-6 16,-16" fill="none" stroke="#ff4d6d" stroke-width="7" stroke-linecap="round"/>
{bow('#ff4d6d', '#c7272d', 14, tails=False).replace('cx="0" cy="0"', 'cx="0" cy="-12"').replace('M0,0', 'M0,-12')}
<path d="M-18,18 C-18,-4 -10,-8 0,-8 C10,-8 18,-4 18,18 Z" fill="url(#gb)" {S()}/>
<path d="M-22,18 L22,18" {S(5)}/><circle cx="0" cy="24" r="5" fill="#c27c0e" {S(2.5)}/>
<path d="M-9,0 Q-12,6 -12,12" stroke="#fff" stroke-width="3" opacity="0.7" fill="none" stroke-linecap="round"/>''')
def pompom():
    s = ''
    cols = ['#ff7fb0', '#ffd23f', '#8fd3ff', '#8ee08a', '#c89bff', '#ff9f5a']
    for i in range(12):
        a = 2 * math.pi * i / 12
        s += f'<circle cx="{16 * math.cos(a):.1f}" cy="{16 * math.sin(a):.1f}" r="11" fill="{cols[i % 6]}" {S(3)}/>'
    for i in range(6):
        a = 2 * math.pi * i / 6 + 0.3
        s += f'<circle cx="{7 * math.cos(a):.1f}" cy="{7 * math.sin(a):.1f}" r="10" fill="{cols[(i + 2) % 6]}" {S(3)}/>'
    return s + '<circle cx="-6" cy="-8" r="4" fill="#fff" opacity="0.7"/>'
tailp('tail_d6', '', pompom())

# ---------------------------------------------------------------- neck pieces (anchor: under the chin)
def neckp(name, defs, body):
    frag(name, (-60, -26, 120, 92), body, defs)

neckp('neck_e1', lg('bt', '#ff6b5a', '#c7272d'),
      f'''<path d="M0,2 L-28,-14 Q-34,2 -28,18 Z" fill="url(#bt)" {S()}/><path d="M0,2 L28,-14 Q34,2 28,18 Z" fill="url(#bt)" {S()}/>
<rect x="-8" y="-6" width="16" height="16" rx="5" fill="#a81f24" {S(3)}/>
<circle cx="-18" cy="-2" r="2.5" fill="#fff"/><circle cx="-16" cy="10" r="2.5" fill="#fff"/><circle cx="18" cy="-2" r="2.5" fill="#fff"/><circle cx="16" cy="10" r="2.5" fill="#fff"/>''')
def pearls():
    s = f'<path d="M-40,-10 Q0,40 40,-10" fill="none" stroke="#bba" stroke-width="1.5"/>'
    for i in range(11):
        t = i / 10
        x = -40 + 80 * t
        y = -10 + 2 * t * (1 - t) * 50 * 1.0
        s += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="5.5" fill="url(#pl)" {S(2.5)}/>'
    s += f'<path d="M0,22 L-9,34 L0,48 L9,34 Z" fill="#ff4d9a" {S(3)}/><path d="M-3,30 L0,26" stroke="#fff" stroke-width="2"/>'
    return s
neckp('neck_e2', rg('pl', '#ffffff', '#e3d7f0', '35%', '30%', '70%'), pearls())
neckp('neck_e3', lg('sc', '#ff8a5a', '#e2452f'),
      f'''<path d="M14,4 C20,24 16,44 24,60 L40,54 C34,38 34,20 30,2 Z" fill="url(#sc)" {S()}/>
<path d="M26,18 L38,14 M28,34 L40,30 M30,50 L40,46" stroke="#fff36b" stroke-width="4"/>
<path d="M-50,-12 Q0,0 50,-12 Q54,2 48,14 Q0,26 -48,14 Q-54,2 -50,-12 Z" fill="url(#sc)" {S()}/>
<path d="M-30,-6 L-34,18 M-10,-3 L-12,22 M10,-3 L12,22 M30,-6 L34,18" stroke="#fff36b" stroke-width="5"/>''')
neckp('neck_e4', rg('md', '#fff59a', '#e0a010'),
      f'''<path d="M-30,-14 L-6,30 L6,30 L30,-14 L16,-14 L0,16 L-16,-14 Z" fill="#3d8fd9" {S()}/>
<path d="M-6,-14 L0,-2 L6,-14" stroke="#ff4d4d" stroke-width="5"/>
<circle cx="0" cy="42" r="16" fill="url(#md)" {S()}/>
{starp(0,42,9,'#ffdd55',2.5)}''')
def lei():
    cols = ['#ff7fb0', '#fff07a', '#ff9f5a', '#c89bff', '#8fd3ff']
    s = ''
    for i in range(9):
        t = i / 8
        x = -46 + 92 * t
        y = -8 + 4 * t * (1 - t) * 22
        s += flower(round(x, 1), round(y, 1), 6.5, cols[i % 5], '#ffd23f', 2.2)
    return s
neckp('neck_e5', '', lei())
neckp('neck_e6', lg('bd', '#ff5a4f', '#c7272d'),
      f'''<path d="M-46,-12 Q0,0 46,-12 L0,44 Z" fill="url(#bd)" {S()}/>
<circle cx="-20" cy="0" r="3.5" fill="#fff"/><circle cx="0" cy="6" r="3.5" fill="#fff"/><circle cx="20" cy="0" r="3.5" fill="#fff"/>
<circle cx="-8" cy="18" r="3" fill="#fff"/><circle cx="8" cy="18" r="3" fill="#fff"/><circle cx="0" cy="32" r="2.5" fill="#fff"/>
<path d="M40,-10 L54,-18 L52,-4 Z" fill="#c7272d" {S(3)}/>''')

# ---------------------------------------------------------------- shoes (one left paw; anchor: paw centre)
def shoep(name, defs, body):
    frag(name, (-46, -56, 92, 90), body, defs)

shoep('shoe_f1', lg('sn', '#5aa8ff', '#2d66d6'),
      f'''<path d="M-34,14 C-38,-2 -24,-10 -8,-12 L4,-22 L24,-22 C30,-8 30,6 30,14 Z" fill="url(#sn)" {S()}/>
<path d="M-36,12 L32,12 L32,20 Q0,24 -36,20 Z" fill="#fff" {S()}/>
<path d="M-6,-10 L4,-4 M0,-14 L10,-8 M6,-18 L16,-12" stroke="#fff" stroke-width="3" stroke-linecap="round"/>
<path d="M-30,4 Q-20,-4 -10,0" fill="none" stroke="#ffd23f" stroke-width="4" stroke-linecap="round"/>''')
shoep('shoe_f2', lg('bo', '#b87a45', '#7a4a24'),
      f'''<path d="M-34,14 C-36,0 -22,-8 -8,-8 L-6,-44 L24,-44 L26,14 Z" fill="url(#bo)" {S()}/>
<path d="M-36,12 L28,12 L28,20 L-36,20 Z" fill="#4a2c14" {S()}/>
<path d="M-8,-40 L24,-40" stroke="#e0c48a" stroke-width="5"/><path d="M-4,-30 L20,-30 M-4,-20 L20,-20" stroke="#e0c48a" stroke-width="2.5"/>
<path d="M16,-38 L16,4" stroke="#fff" stroke-width="3" opacity="0.35" stroke-linecap="round"/>''')
shoep('shoe_f3', rg('fz', '#ffffff', '#ffc2dc', '40%', '30%', '70%'),
      f'''<path d="M-36,12 C-40,-10 -20,-16 0,-14 C20,-14 32,-6 32,12 Q0,22 -36,12 Z" fill="url(#fz)" {S()}/>
<path d="M-22,-12 C-28,-30 -22,-40 -16,-38 C-10,-34 -12,-22 -14,-12 Z M-8,-14 C-8,-34 0,-40 4,-36 C8,-30 2,-20 0,-14 Z" fill="#fff" {S(3)}/>
<circle cx="-24" cy="-2" r="2.5" fill="{OL}"/><circle cx="-12" cy="-3" r="2.5" fill="{OL}"/><circle cx="-30" cy="4" r="3" fill="#ff7fb0"/>''')
shoep('shoe_f4', lg('ba', '#ffd1e3', '#ff9cc4'),
      f'''<path d="M-6,-6 C-14,-26 -4,-40 2,-46 M6,-6 C14,-24 10,-40 14,-48" fill="none" stroke="#ff9cc4" stroke-width="4" stroke-linecap="round"/>
<path d="M-36,10 C-38,-6 -20,-10 0,-10 C18,-10 28,-4 28,10 Q0,20 -36,10 Z" fill="url(#ba)" {S()}/>
<path d="M-14,-8 Q-4,-2 6,-8" fill="none" stroke="#ff6fa1" stroke-width="3"/>
<path d="M-4,-6 L-12,-14 L-12,0 Z M-4,-6 L4,-14 L4,0 Z" fill="#ff6fa1" {S(2)}/>''')
shoep('shoe_f5', lg('rn', '#8ee08a', '#3ea84a'),
      f'''<path d="M-34,14 C-36,0 -22,-6 -10,-6 L-10,-46 L26,-46 L28,14 Z" fill="url(#rn)" {S()}/>
<path d="M-12,-46 L28,-46 L28,-38 L-12,-38 Z" fill="#2e8c3c" {S(3)}/>
<path d="M-36,12 L30,12 L30,20 L-36,20 Z" fill="#2e8c3c" {S()}/>
<circle cx="6" cy="-22" r="4" fill="#fff36b"/><circle cx="-22" cy="2" r="3" fill="#fff36b"/><circle cx="16" cy="-6" r="3" fill="#fff36b"/>
<path d="M20,-34 L20,0" stroke="#fff" stroke-width="3" opacity="0.4" stroke-linecap="round"/>''')
shoep('shoe_f6', lg('rk', '#ff8fc0', '#e2337e'),
      f'''<path d="M-34,8 C-36,-8 -20,-12 -6,-12 L-4,-36 L24,-36 L26,8 Z" fill="url(#rk)" {S()}/>
<path d="M-36,6 L28,6 L28,12 L-36,12 Z" fill="#fff" {S(3)}/>
<path d="M-2,-28 L12,-22 M-2,-18 L12,-12" stroke="#fff" stroke-width="3" stroke-linecap="round"/>
<circle cx="-24" cy="19" r="7" fill="#ffd23f" {S(3)}/><circle cx="-4" cy="19" r="7" fill="#ffd23f" {S(3)}/><circle cx="16" cy="19" r="7" fill="#ffd23f" {S(3)}/>''')

# ---------------------------------------------------------------- backdrop 800 x 480
def backdrop():
    d = (lg('sky', '#ffe9b8', '#ffb86b') + lg('gr', '#b8e05a', '#6fb43a') + lg('cur', '#e2453a', '#9c1f27', 1, 0)
         + lg('cur2', '#9c1f27', '#e2453a', 1, 0) + lg('stage', '#ffd56b', '#e09a2a')
         + '<radialGradient id="spot" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#fffbe0" stop-opacity="0.95"/><stop offset="1" stop-color="#fff3b0" stop-opacity="0"/></radialGradient>'
         + '<linearGradient id="beam" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fffbe0" stop-opacity="0.7"/><stop offset="1" stop-color="#fffbe0" stop-opacity="0.15"/></linearGradient>')
    b = '<rect x="0" y="0" width="800" height="480" fill="url(#sky)"/>'
    b += '<circle cx="560" cy="150" r="60" fill="#fff3b0" opacity="0.7"/><circle cx="560" cy="150" r="42" fill="#ffe27a"/>'
    b += '<path d="M0,300 C120,250 220,270 330,255 C450,238 560,262 660,245 C720,236 770,250 800,246 L800,480 L0,480 Z" fill="#f2c46a"/>'
    # acacias
    for (x, y, s) in [(200, 262, 1.0), (640, 250, 0.8)]:
        b += (f'<g transform="translate({x} {y}) scale({s})"><path d="M-3,0 L-2,-40 L-16,-56 M-2,-40 L14,-58" fill="none" stroke="#8a5a2b" stroke-width="6" stroke-linecap="round"/>'
              f'<ellipse cx="0" cy="-62" rx="58" ry="15" fill="#7fae3e"/><ellipse cx="-8" cy="-68" rx="40" ry="10" fill="#97c84a"/></g>')
    b += '<path d="M0,340 C150,318 300,328 420,322 C560,316 680,326 800,318 L800,480 L0,480 Z" fill="url(#gr)"/>'
    # the stage: a round grassy show platform
    b += f'<ellipse cx="425" cy="452" rx="300" ry="44" fill="#c77a24" {S(5)}/>'
    b += f'<ellipse cx="425" cy="440" rx="300" ry="44" fill="url(#stage)" {S(5)}/>'
    b += '<ellipse cx="425" cy="436" rx="260" ry="32" fill="#ffe8a0" opacity="0.55"/>'
    for i in range(13):
        x = 150 + i * 46
        b += f'<circle cx="{x}" cy="{470 - abs(i - 6) * 3}" r="4" fill="#fff6c0" {S(2)}/>'
    # spotlight beam and pool
    b += '<path d="M380,0 L470,0 L640,440 L210,440 Z" fill="url(#beam)" opacity="0.55"/>'
    b += '<ellipse cx="425" cy="440" rx="170" ry="30" fill="url(#spot)"/>'
    # curtains
    b += (f'<path d="M0,0 L150,0 C130,80 110,150 120,230 C95,240 70,300 70,480 L0,480 Z" fill="url(#cur)" {S(5)}/>'
          f'<path d="M800,0 L650,0 C670,80 690,150 680,230 C705,240 730,300 730,480 L800,480 Z" fill="url(#cur2)" {S(5)}/>'
          '<path d="M40,0 C40,120 30,300 30,480 M90,0 C85,100 70,200 60,300 M760,0 C760,120 770,300 770,480 M710,0 C715,100 730,200 740,300" fill="none" stroke="#7a1520" stroke-width="4" opacity="0.5"/>')
    b += f'<circle cx="122" cy="232" r="10" fill="#ffd23f" {S(3)}/><path d="M116,240 L110,262 L134,262 L128,240 Z" fill="#ffd23f" {S(3)}/>'
    b += f'<circle cx="678" cy="232" r="10" fill="#ffd23f" {S(3)}/><path d="M672,240 L666,262 L690,262 L684,240 Z" fill="#ffd23f" {S(3)}/>'
    # valance
    val = 'M0,0 L800,0 L800,40'
    for i in range(10):
        x0 = 800 - i * 80
        val += f' Q{x0 - 40},{66} {x0 - 80},40'
    b += f'<path d="{val} Z" fill="#c7272d" {S(5)}/>'
    b += '<path d="M0,14 L800,14" stroke="#ffd23f" stroke-width="6"/>'
    for i in range(10):
        b += f'<circle cx="{40 + i * 80}" cy="58" r="6" fill="#ffd23f" {S(2.5)}/>'
    # spot lamp
    b += f'<path d="M405,38 L445,38 L452,60 L398,60 Z" fill="#5a5a6a" {S(4)}/><ellipse cx="425" cy="60" rx="27" ry="6" fill="#fffbe0" {S(3)}/>'
    # flowers in the grass
    for (x, y, c) in [(160, 402, '#ff7fb0'), (196, 420, '#fff07a'), (250, 392, '#c89bff'), (610, 396, '#ff7fb0'), (650, 418, '#8fd3ff'), (585, 422, '#fff07a'), (700, 405, '#ff9f5a')]:
        b += f'<path d="M{x},{y} L{x},{y + 18}" stroke="#4f9a34" stroke-width="4"/>' + flower(x, y, 6, c, '#ffd23f', 2.2)
    # star sparkles in the sky
    for (x, y) in [(250, 110), (330, 80), (520, 70), (600, 110), (480, 120)]:
        b += sparkle(x, y, 7, '#fffbe0')
    return d, b
d, b = backdrop()
frag('dress_backdrop', (0, 0, 800, 480), b, d)

# ---------------------------------------------------------------- UI
def roundbtn(name, r, c1, c2, inner, ring='#ffffff'):
    d = rg('bt', c1, c2, '40%', '30%', '75%')
    b = (f'<circle cx="0" cy="{r * 0.1:.1f}" r="{r}" fill="#000" opacity="0.22"/>'
         f'<circle cx="0" cy="0" r="{r}" fill="url(#bt)" {S(4)}/>'
         f'<circle cx="0" cy="0" r="{r - 5}" fill="none" stroke="{ring}" stroke-width="3" opacity="0.55"/>'
         + inner +
         f'<path d="M{-r * 0.55:.1f},{-r * 0.5:.1f} Q{-r * 0.2:.1f},{-r * 0.78:.1f} {r * 0.2:.1f},{-r * 0.74:.1f}" fill="none" stroke="#fff" stroke-width="{max(3, r * 0.1):.1f}" opacity="0.6" stroke-linecap="round"/>')
    frag(name, (-r - 4, -r - 4, 2 * r + 8, 2 * r + 10), b, d)

ARROW_UP = f'<path d="M0,-13 L14,3 L6,3 L6,13 L-6,13 L-6,3 L-14,3 Z" fill="#fff" {S(3.5)}/>'
roundbtn('ui_arrow', 22, '#ffd56b', '#f08a2a', ARROW_UP)
roundbtn('ui_close', 19, '#ff8a7a', '#e0352f', f'<path d="M-7,-7 L7,7 M7,-7 L-7,7" stroke="{OL}" stroke-width="10" stroke-linecap="round"/><path d="M-7,-7 L7,7 M7,-7 L-7,7" stroke="#fff" stroke-width="5" stroke-linecap="round"/>')
roundbtn('ui_clear', 21, '#9fe0ff', '#3d9be0',
         f'<g transform="rotate(-35)"><rect x="-14" y="-8" width="28" height="16" rx="4" fill="#ff8fc0" {S(3)}/><rect x="-14" y="-8" width="11" height="16" rx="3" fill="#fff" {S(3)}/></g>'
         f'<path d="M-14,14 L14,14" stroke="#fff" stroke-width="3" stroke-dasharray="3 4" stroke-linecap="round"/>')
roundbtn('ui_next', 40, '#8ee86a', '#38a83a',
         f'<path d="M-18,-10 L2,-10 L2,-24 L26,0 L2,24 L2,10 L-18,10 Z" fill="#fff" {S(4.5)}/>')
frag('ui_next_glow', (-60, -60, 120, 120), '<circle cx="0" cy="0" r="54" fill="url(#g)"/>',
     '<radialGradient id="g"><stop offset="0.6" stop-color="#fff6a8" stop-opacity="0.9"/><stop offset="1" stop-color="#fff6a8" stop-opacity="0"/></radialGradient>')

# category buttons (screen size 64 dia; placed at 2.174 inside the menu)
CATS = [('dress_a1', 0.33, 6), ('head_b1', 0.6, 14), ('cool_c1', 0.46, 2), ('tail_d1', 0.85, 0), ('neck_e1', 0.75, -2), ('shoe_f1', 0.62, 2)]
CATCOL = [('#ffd1ec', '#ff8fc0'), ('#fff3a8', '#ffc53a'), ('#c9efff', '#6cc2f0'), ('#ffe0c2', '#ff9f5a'), ('#e4d4ff', '#a98ae8'), ('#d2f5c8', '#72c95e')]
for i, (item, s, dy) in enumerate(CATS):
    roundbtn(f'ui_cat{i + 1}', 31, CATCOL[i][0], CATCOL[i][1], inline(item, f'translate(0 {dy}) scale({s})', f'c{i}'))

# menu panel, screen size (about 106 x 282) drawn at its design size and scaled in
frag('ui_menu_panel', (-56, -3, 112, 290),
     f'<rect x="-50" y="2" width="100" height="278" rx="30" fill="#7a3b14" opacity="0.25"/>'
     f'<rect x="-52" y="0" width="104" height="280" rx="30" fill="url(#mp)" {S(4)}/>'
     f'<rect x="-44" y="8" width="88" height="264" rx="24" fill="none" stroke="#fff" stroke-width="3" opacity="0.5"/>',
     lg('mp', '#fff3d0', '#ffd58a'))

# page: back and the caps that frame the window
PX = 80
frag('ui_page_back', (-84, 2, 168, 390),
     f'<rect x="-{PX}" y="6" width="{2 * PX}" height="382" rx="28" fill="url(#pb)" {S(4)}/>'
     f'<rect x="-66" y="58" width="132" height="282" rx="14" fill="#fff8e6" opacity="0.7"/>',
     lg('pb', '#fff3d0', '#ffd58a'))
frag('ui_page_caps', (-84, 2, 168, 390),
     f'<path d="M-{PX},34 Q-{PX},6 -{PX - 28},6 L{PX - 28},6 Q{PX},6 {PX},34 L{PX},58 L-{PX},58 Z" fill="url(#pc)" {S(4)}/>'
     f'<path d="M-{PX},340 L{PX},340 L{PX},360 Q{PX},388 {PX - 28},388 L-{PX - 28},388 Q-{PX},388 -{PX},360 Z" fill="url(#pc2)" {S(4)}/>'
     f'<rect x="-{PX}" y="6" width="{2 * PX}" height="382" rx="28" fill="none" {S(4)}/>'
     f'<path d="M-60,14 L40,14" stroke="#fff" stroke-width="3" opacity="0.6" stroke-linecap="round"/>',
     lg('pc', '#ffb54d', '#f08a2a') + lg('pc2', '#f08a2a', '#ffb54d'))

# item tiles
def tile(name, r):
    frag(name, (-r - 3, -r - 3, 2 * r + 6, 2 * r + 8),
         f'<circle cx="0" cy="3" r="{r}" fill="#b06a20" opacity="0.25"/><circle cx="0" cy="0" r="{r}" fill="url(#t)" stroke="#e09a4a" stroke-width="3"/>'
         f'<circle cx="0" cy="0" r="{r - 6}" fill="none" stroke="#fff" stroke-width="2.5" opacity="0.8"/>',
         rg('t', '#ffffff', '#ffeebf', '45%', '35%', '70%'))
tile('ui_tile_big', 54)
tile('ui_tile', 38)

ITEMS = {'a': [f'dress_a{i}' for i in range(1, 13)], 'b': [f'head_b{i}' for i in range(1, 7)],
         'c': [f'cool_c{i}' for i in range(1, 7)], 'd': [f'tail_d{i}' for i in range(1, 7)],
         'e': [f'neck_e{i}' for i in range(1, 7)], 'f': [f'shoe_f{i}' for i in range(1, 7)]}

if __name__ == '__main__':
    for n in FR:
        with open(os.path.join(ART, n + '.svg'), 'w') as f:
            f.write(svg_text(n))
    print(len(FR), 'drawings')

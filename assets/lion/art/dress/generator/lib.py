#!/usr/bin/env python3
# Writes library/dress.txt from the drawings that gen.py wrote (item pictures are centred by their ink).
import sys, os; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen import *
from bbox import ink
import json
INK = {}
for n in FR:
    vb = FR[n][0]
    b = ink(os.path.join(ART, n + '.svg'), vb)
    INK[n] = b
    if n != 'dress_backdrop' and (b[0] <= vb[0] or b[1] <= vb[1] or b[2] >= vb[0]+vb[2] or b[3] >= vb[1]+vb[3]):
        print('TOUCHES EDGE', n, b, vb)

# ------------------------------------------------------------------ the library
L = []
def w(s=''): L.append(s)
D = lambda n: 'ld_' + n          # drawing names are prefixed to stay apart from the other lion files
SCALE_UP = 2.174                 # the menu is shown at 0.46: its contents are drawn at screen size and scaled back
HEAD_Y, TAIL_X, TAIL_Y = cub.HEAD_C[1], 0, 0   # BODY_Y comes from gen.py
MODEL_S = 1.3                    # the model is the cub of cub.py, 1.3 times its care-level size
# The dresses were drawn for a longer body: a long one shrinks from its neckline (y -55) so that its
# hem ends at the lower edge of the picture (body y 69), the short ones keep their size.
DRESS_TOP, DRESS_HEM = -55, 69
def dress_fit(n):
    s = min(1.0, (DRESS_HEM - DRESS_TOP) / (INK[n][3] - DRESS_TOP))
    return '' if s == 1 else f' y={fmt(DRESS_TOP * (1 - s))} s={fmt(s)}'

def centre(n):
    b = INK[n]; return (-(b[0] + b[2]) / 2, -(b[1] + b[3]) / 2)
def fmt(v): return ('%.2f' % v).rstrip('0').rstrip('.')

PARTS = [  # symbol, items, frames
    ('LionDressDress', ITEMS['a'], 13), ('LionDressHeadPiece', ITEMS['b'], 7), ('LionDressCooler', ITEMS['c'], 7),
    ('LionDressTailPiece', ITEMS['d'], 7), ('LionDressNeckPiece', ITEMS['e'], 7), ('LionDressShoe', ITEMS['f'], 7)]
STOPS = {1: [1741, 1384, 1037, 686, 340, -9], 2: [244, -69], 3: [1, -132], 4: [-6, -294], 5: [112, -120], 6: [125, -137]}
LET = 'abcdef'
BASE = [1, 13, 19, 25, 31, 37]

def item_positions(n):
    st = STOPS[n]
    if n == 1:   # two items per stop, one column
        out = []
        for j, s in enumerate(st):
            out += [(0, 124 - s), (0, 276 - s)]
        return out
    if n == 3:   # two columns, three rows; each stop shows two rows
        rows = [133.5 - st[0], 266.5 - st[0], 266.5 - st[1]]
        return [(-40 if k % 2 == 0 else 40, rows[k // 2]) for k in range(6)]
    step = st[0] - st[1]
    d = min(step / 3, 98)
    out = []
    for k in range(6):
        v, j = divmod(k, 3)
        out.append((-28 if k % 2 == 0 else 28, 200 + (j - 1) * d - st[v]))
    return out

TILE_FIT = {'a': 84, 'b': 60, 'c': 70, 'd': 58, 'e': 64, 'f': 58}
def tile_scale(n, cat):
    b = INK[n]; size = max(b[2] - b[0], b[3] - b[1])
    return min(1.0, TILE_FIT[cat] / size)

hdr = []
def H(s): hdr.append('# ' + s)
H('Lion dress-up level: the dressed-cub picture and the dress-up screen.')
H('Written by art/dress/generator/lib.py (drawings by gen.py there): edit those and run gen.py, then lib.py.')
H('LionDressModel (placed as bgf; 800 x 480, origin top-left, 1 frame): backdrop + model (LionDressCub).')
H('LionDressCub (model, origin on the ground between the feet): children body, head, tail, leg1..leg4, hit.')
H('  LionDressBody (body): dress (LionDressDress), neck1 (LionDressNeckPiece).')
H('  LionDressHead (head): 1 frame, label end 1 (so a carried cooler previews); head1 (LionDressHeadPiece), cooler (LionDressCooler).')
H('  LionDressEyes (unnamed, in head): a 96-frame blink loop.')
H('  LionDressTail (tail): tail1 (LionDressTailPiece) on the tuft.')
H('  LionDressForeleg (leg1, leg2: fore paws), LionDressLeg (leg3, leg4: hind legs and feet): shoe (LionDressShoe).')
H('  LionDressFeetHit (hit): invisible hit area over the legs and feet, the shoes\' drop target.')
H('Wearable parts, stop 1, one frame per item and a last frame "end" that shows nothing:')
H('  LionDressDress 13 frames (label end 13); LionDressHeadPiece, LionDressCooler, LionDressTailPiece,')
H('  LionDressNeckPiece, LionDressShoe 7 frames (label end 7).')
H('LionDressScreen (dressScreen; 800 x 480, origin top-left, transparent but its controls):')
H('  menuMc (LionDressMenu, clip window, shown at 0.46) > menuMc1 (LionDressMenuStrip, y 155..-147) > m1..m6')
H('  mup, mdown, up11, down11 (LionDressArrowUp/LionDressArrowDown: 2 frames, 1 active, 2 greyed; stop 1)')
H('  submenu (LionDressPages: 6 frames, stop 1, clip window; placed at y 38, scale 0.9) with clsbtn, clrbtn and per frame n the strip ssN')
H('    (LionDressStripN at its top stop) holding the item buttons a1..a12 / b1..b6 / ... / f1..f6 (LionDressItemXn)')
H('  nextBut (LionDressNextButton: 24-frame glow pulse, loops)')
H('  dragMc (LionDressCarried: 43 frames, stop 1; 1 empty, 2..43 the items as carried; child hit on every frame)')
H('Item strips (y of an item = window position - stop; the page window is y 58..340, centre x 0):')
H('  ss1: one column, two dresses per stop, at window y 124 and 276 (big tiles).')
H('  ss2, ss4, ss5, ss6: a zigzag column (x -28/+28), three items per stop, 200 -/+ d with d = min(step/3, 98).')
H('  ss3: two columns (x -40/+40), three rows 133 apart, two rows per stop.')
H('menuMc1: m1..m6 151 apart (in menuMc units), four per stop.')
H('Cursor frames: item k of a category is cursor frame base + k (bases 1, 13, 19, 25, 31, 37).')
for h in hdr: w(h)
w()
for n in FR:
    w(f'drawing {D(n)} art/dress/{n}.svg')
w('drawing ld_hit_cursor box -20 -20 40 40 hit')
w('drawing ld_hit_button box -27 -27 54 54 hit')
w('drawing ld_hit_feet box -86 -52 172 58 hit')
w()

# wearable parts
for sym, items, frames in PARTS:
    w(f'symbol {sym} frames={frames}')
    w(f'  label end {frames}')
    w('  stop 1')
    w('  layer item')
    for k, n in enumerate(items, 1):
        w(f'    span {k} drawing {D(n)}' + (dress_fit(n) if sym == 'LionDressDress' else ''))
    w('end'); w()

w('symbol LionDressBody'); w('  layer fur'); w(f'    span 1 drawing {D("cub_body")}')
w('  layer dress'); w('    span 1 instance LionDressDress name=dress')
w('  layer neck'); w('    span 1 instance LionDressNeckPiece name=neck1 y=-25'); w('end'); w()
w('symbol LionDressEyes frames=96'); w('  layer eyes')
w(f'    span 1-90 drawing {D("cub_eyes")}'); w(f'    span 91-93 drawing {D("cub_eyes_shut")}'); w(f'    span 94-96 drawing {D("cub_eyes")}'); w('end'); w()
w('symbol LionDressHead'); w('  label end 1'); w('  layer face'); w(f'    span 1 drawing {D("cub_head")}')
w('  layer eyes'); w('    span 1 instance LionDressEyes')
w('  layer cooler'); w('    span 1 instance LionDressCooler name=cooler y=-10 s=1.3')
w('  layer hat'); w('    span 1 instance LionDressHeadPiece name=head1 y=-52 s=1.05'); w('end'); w()
w('symbol LionDressTail'); w('  layer fur'); w(f'    span 1 drawing {D("cub_tail")}')
w('  layer piece'); w(f'    span 1 instance LionDressTailPiece name=tail1 x={TAILTIP[0]} y={TAILTIP[1]}'); w('end'); w()
w('symbol LionDressLeg'); w('  layer fur'); w(f'    span 1 drawing {D("cub_leg")}')
w('  layer shoe'); w('    span 1 instance LionDressShoe name=shoe y=1 s=0.8'); w('end'); w()
w('symbol LionDressForeleg'); w('  layer fur'); w(f'    span 1 drawing {D("cub_foreleg")}')
w('  layer shoe'); w('    span 1 instance LionDressShoe name=shoe y=1 s=0.62'); w('end'); w()
w('symbol LionDressFeetHit'); w('  layer hit'); w('    span 1 drawing ld_hit_feet'); w('end'); w()
w('symbol LionDressCub')
w('  layer shadow'); w(f'    span 1 drawing {D("cub_shadow")} y=2')
w('  layer tail'); w(f'    span 1 instance LionDressTail name=tail x={TAIL_X} y={TAIL_Y}')
w('  layer leg3'); w(f'    span 1 instance LionDressLeg name=leg3 x={-HFX} y={HFY}')
w('  layer leg4'); w(f'    span 1 instance LionDressLeg name=leg4 x={HFX} y={HFY} sx=-1')
w('  layer body'); w(f'    span 1 instance LionDressBody name=body y={BODY_Y}')
w('  layer leg1'); w(f'    span 1 instance LionDressForeleg name=leg1 x={-FPX} y={FPY}')
w('  layer leg2'); w(f'    span 1 instance LionDressForeleg name=leg2 x={FPX} y={FPY} sx=-1')
w('  layer head'); w(f'    span 1 instance LionDressHead name=head y={HEAD_Y}')
w('  layer hit'); w('    span 1 instance LionDressFeetHit name=hit')
w('end'); w()
w('symbol LionDressModel')
w('  layer backdrop'); w(f'    span 1 drawing {D("dress_backdrop")}')
w('  layer model'); w(f'    span 1 instance LionDressCub name=model x=425 y=448 s={MODEL_S}')
w('end'); w()

# ---- the screen
w('symbol LionDressArrowUp frames=2'); w('  stop 1'); w('  layer arrow')
w(f'    span 1 drawing {D("ui_arrow")}'); w(f'    span 2 drawing {D("ui_arrow")} tint=9a9a9a:0.8 alpha=0.7')
w('  layer hit'); w('    span 1-2 drawing ld_hit_button'); w('end'); w()
w('symbol LionDressArrowDown frames=2'); w('  stop 1'); w('  layer arrow')
w(f'    span 1 drawing {D("ui_arrow")} r=180'); w(f'    span 2 drawing {D("ui_arrow")} r=180 tint=9a9a9a:0.8 alpha=0.7')
w('  layer hit'); w('    span 1-2 drawing ld_hit_button'); w('end'); w()
w('symbol LionDressCloseButton'); w('  layer button'); w(f'    span 1 drawing {D("ui_close")}')
w('  layer hit'); w('    span 1 drawing ld_hit_button'); w('end'); w()
w('symbol LionDressClearButton'); w('  layer button'); w(f'    span 1 drawing {D("ui_clear")}')
w('  layer hit'); w('    span 1 drawing ld_hit_button'); w('end'); w()
w('symbol LionDressNextButton frames=24'); w('  layer glow')
w(f'    span 1-12 drawing {D("ui_next_glow")} s=0.86 alpha=0.6 tween=quadInOut')
w(f'    span 13-23 drawing {D("ui_next_glow")} s=1.08 alpha=1 tween=quadInOut')
w(f'    span 24 drawing {D("ui_next_glow")} s=0.88 alpha=0.62')
w('  layer button'); w(f'    span 1-24 drawing {D("ui_next")}'); w('end'); w()
for i in range(6):
    w(f'symbol LionDressMenuButton{i + 1}'); w('  layer button'); w(f'    span 1 drawing {D(f"ui_cat{i + 1}")}'); w('end'); w()
MENU_Y = [-75, 76, 227, 378, 529, 680]
w('symbol LionDressMenuStrip')
for i in range(6):
    w(f'  layer m{i + 1}'); w(f'    span 1 instance LionDressMenuButton{i + 1} name=m{i + 1} y={MENU_Y[i]} s={SCALE_UP}')
w('end'); w()
w('symbol LionDressMenu'); w('  clip -118 -1 236 614')
w('  layer panel'); w(f'    span 1 drawing {D("ui_menu_panel")} s={SCALE_UP}')
w('  layer strip'); w('    span 1 instance LionDressMenuStrip name=menuMc1 y=155'); w('end'); w()

# item buttons and strips
for ci, cat in enumerate(LET):
    tl = 'ui_tile_big' if cat == 'a' else 'ui_tile'
    for k, n in enumerate(ITEMS[cat], 1):
        s = tile_scale(n, cat); cx, cy = centre(n)
        w(f'symbol LionDressItem{cat.upper()}{k}')
        w('  layer tile'); w(f'    span 1 drawing {D(tl)}')
        if cat == 'f':
            w('  layer pic'); w(f'    span 1 drawing {D(n)} x={fmt(-12 + cx * s * 0.9)} y={fmt(cy * s * 0.9 - 2)} s={fmt(s * 0.9)}')
            w('  layer pic2'); w(f'    span 1 drawing {D(n)} x={fmt(12 - cx * s * 0.9)} y={fmt(cy * s * 0.9 + 4)} sx={fmt(-s * 0.9)} sy={fmt(s * 0.9)}')
        else:
            w('  layer pic'); w(f'    span 1 drawing {D(n)} x={fmt(cx * s)} y={fmt(cy * s)} s={fmt(s)}')
        w('end'); w()
    n = ci + 1
    w(f'symbol LionDressStrip{n}')
    for k, (x, y) in enumerate(item_positions(n), 1):
        w(f'  layer {cat}{k}'); w(f'    span 1 instance LionDressItem{cat.upper()}{k} name={cat}{k} x={fmt(x)} y={fmt(y)}')
    w('end'); w()

w('symbol LionDressPages frames=6'); w('  stop 1'); w('  clip -96 6 192 382')
w('  layer back'); w(f'    span 1-6 drawing {D("ui_page_back")}')
w('  layer strip')
for n in range(1, 7):
    w(f'    span {n} instance LionDressStrip{n} name=ss{n} y={STOPS[n][0]}')
w('  layer caps'); w(f'    span 1-6 drawing {D("ui_page_caps")}')
w('  layer badge')
for n in range(1, 7):
    w(f'    span {n} drawing {D(f"ui_cat{n}")} x=-56 y=31 s=0.62 notaps')
w('  layer clsbtn'); w('    span 1-6 instance LionDressCloseButton name=clsbtn x=54 y=31')
w('  layer clrbtn'); w('    span 1-6 instance LionDressClearButton name=clrbtn x=-54 y=364')
w('end'); w()

w('symbol LionDressCursorHit'); w('  layer hit'); w('    span 1 drawing ld_hit_cursor'); w('end'); w()
w('symbol LionDressCarried frames=43'); w('  stop 1')
w('  layer item')
for ci, cat in enumerate(LET):
    for k, n in enumerate(ITEMS[cat], 1):
        f = BASE[ci] + k
        cx, cy = centre(n)
        if cat == 'f':
            w(f'    span {f} drawing {D(n)} x={fmt(cx - 30)} y={fmt(cy - 3)}')
        else:
            w(f'    span {f} drawing {D(n)} x={fmt(cx)} y={fmt(cy)}')
w('  layer pair')
for k, n in enumerate(ITEMS['f'], 1):
    cx, cy = centre(n)
    w(f'    span {37 + k} drawing {D(n)} x={fmt(30 - cx)} y={fmt(cy + 3)} sx=-1')
w('  layer hit'); w('    span 1-43 instance LionDressCursorHit name=hit')
w('end'); w()

w('symbol LionDressScreen')
w('  layer menu'); w('    span 1 instance LionDressMenu name=menuMc x=104 y=146 s=0.46')
w('  layer mup'); w('    span 1 instance LionDressArrowUp name=mup x=104 y=118')
w('  layer mdown'); w('    span 1 instance LionDressArrowDown name=mdown x=104 y=454')
# The page sits below the host's top strip (about 36 units over the playfield), shown a little
# smaller so its bottom buttons stay clear of nextBut; its scroll arrows sit on its caps, as small.
PAGE_Y, PAGE_S = 38, 0.9
w('  layer pages'); w(f'    span 1 instance LionDressPages name=submenu x=710 y={PAGE_Y} s={PAGE_S}')
w('  layer up11'); w(f'    span 1 instance LionDressArrowUp name=up11 x=710 y={fmt(PAGE_Y + 31 * PAGE_S)} s={PAGE_S}')
w('  layer down11'); w(f'    span 1 instance LionDressArrowDown name=down11 x=710 y={fmt(PAGE_Y + 364 * PAGE_S)} s={PAGE_S}')
w('  layer next'); w('    span 1 instance LionDressNextButton name=nextBut x=744 y=432')
w('  layer cursor'); w('    span 1 instance LionDressCarried name=dragMc x=1500 y=240 notaps')
w('end')
open(os.path.join(ART, '..', '..', 'library', 'dress.txt'), 'w').write('\n'.join(L) + '\n')
print('library lines', len(L))

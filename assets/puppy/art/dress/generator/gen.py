#!/usr/bin/env python3
# Writes the puppy's wardrobe art (assets/puppy/art/dress/*.svg) and its library
# (assets/puppy/library/dress.txt). Run from anywhere: python3 gen.py
import os

import items
from items import KINDS, OL, grad, defs, g, shine, sneaker_side

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.normpath(os.path.join(HERE, ".."))
LIB = os.path.normpath(os.path.join(HERE, "..", "..", "..", "library", "dress.txt"))

# One row per wardrobe clip, in the order of the category buttons set01..set06:
# kind, instance name, symbol, anchor in puppyMc, the item drawings' box (x, y, w, h),
# scale on the cursor.
WARDROBE = [
    ("dress", "dress01", "PuppyWearDress", (190, 365), (-92, -62, 184, 122), 0.8),
    ("hat", "cap02", "PuppyWearHat", (190, 150), (-90, -116, 180, 140), 0.8),
    ("collar", "neck01", "PuppyWearCollar", (190, 318), (-62, -24, 124, 96), 0.95),
    ("glasses", "glass01", "PuppyWearGlasses", (190, 225), (-94, -40, 188, 80), 0.8),
    ("ear", "cap01", "PuppyWearEarPiece", (104, 196), (-44, -44, 88, 88), 1.0),
    ("shoes", "shoe01", "PuppyWearShoes", (190, 429), (-122, -36, 244, 58), 1.0),
]
# Layers of the puppy, bottom first (the ear piece above the hat so that a wide brim never
# hides it).
MODEL_ORDER = ["shoes", "dress", "collar", "glasses", "hat", "ear"]
CURSOR_BASE = [17, 29, 35, 41, 47, 53]
PANEL_FIRST = [1, 5, 7, 9, 11, 13]
TILE_Y = [146, 224, 302]  # the three item tiles of a page, panel coordinates
TILE_FIT = (70, 58)  # what an item picture may fill inside a tile
SET_POS = [(-38, 140), (38, 140), (-38, 232), (38, 232), (-38, 324), (38, 324)]
SET_FIT = 52
# The shoes show as one pair (the front paws') on the tiles and the cursor.
PAIR_BOX = (-58, -36, 116, 58)
UI_DOTS = []


def picture(kind, k, box):
    """The drawing and box that show item k of a kind on a tile or the cursor."""
    if kind == "shoes":
        return f"pd_shoes_pair{k}", PAIR_BOX
    return f"pd_{kind}{k}", box


def svg(view, body, comment):
    x, y, w, h = view
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{x} {y} {w} {h}">\n'
            f'  <!-- {comment} -->\n  {body}\n</svg>\n')


def write(name, text):
    with open(os.path.join(ART, name), "w") as f:
        f.write(text)


def fit(box, room):
    _, _, w, h = box
    return min(room[0] / w, room[1] / h)


def centre(box):
    x, y, w, h = box
    return x + w / 2, y + h / 2


def num(v):
    return f"{v:.3f}".rstrip("0").rstrip(".")


# ---- the panels and buttons ----
def round_button(r, top, bottom, pict, comment, sw=4.5):
    body = (defs(grad("face", top, bottom)) +
            f'<circle cx="0" cy="{r * 0.13:.1f}" r="{r}" fill="{OL}" opacity="0.28"/>'
            f'<circle cx="0" cy="0" r="{r}" fill="url(#face)" stroke="{OL}" stroke-width="{sw}"/>'
            f'<circle cx="0" cy="0" r="{r - 6}" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.35"/>' +
            shine(f"M{-r * 0.62:.1f} {-r * 0.42:.1f} A{r * 0.75:.1f} {r * 0.6:.1f} 0 0 1 {r * 0.62:.1f} {-r * 0.42:.1f} "
                  f"A{r * 0.9:.1f} {r * 0.55:.1f} 0 0 0 {-r * 0.62:.1f} {-r * 0.42:.1f} Z", 0.42) + pict)
    m = r + 6
    return svg((-m, -m, 2 * m, 2 * m + 4), body, comment)


UI = {
    "ui_items_panel.svg": svg((-80, 34, 160, 370), defs(grad("p", "#fff8ea", "#f6deb8")) + g(
        '<rect x="-74" y="40" width="148" height="356" rx="26" fill="url(#p)"/>'
        '<rect x="-64" y="110" width="128" height="232" rx="18" fill="#d8f0ff" stroke-width="3"/>') +
        '<path d="M-60 56 C-20 48 20 48 60 56" fill="none" stroke="#ffffff" stroke-width="5" opacity="0.7"/>',
        "The item panel: a cream card with a sky-blue well behind the three items; origin at its centre line."),
    "ui_sets_panel.svg": svg((-86, 86, 172, 296), defs(grad("p", "#fff8ea", "#f6deb8")) + g(
        '<rect x="-80" y="92" width="160" height="284" rx="28" fill="url(#p)"/>') +
        '<path d="M-62 106 C-20 98 20 98 62 106" fill="none" stroke="#ffffff" stroke-width="5" opacity="0.7"/>',
        "The category panel: a cream card for the six round category buttons."),
    "ui_tile.svg": svg((-44, -40, 88, 82), g(
        '<rect x="-38" y="-33" width="76" height="70" rx="16" fill="#3a2618" opacity="0.2" stroke="none"/>'
        '<rect x="-38" y="-36" width="76" height="70" rx="16" fill="#ffffff"/>', 3.5),
        "An item tile: a white rounded square with a soft shadow."),
    "ui_set_btn.svg": round_button(34, "#c9ecff", "#6fbde9", "", "A category button's face: round, sky blue; the kind's picture goes on top."),
    "ui_arrow.svg": round_button(22, "#ffd59a", "#e08a3c", g(
        '<path d="M-7 -12 L9 0 L-7 12 Z" fill="#fff8ea"/>', 3.5), "Page arrow (points right; mirrored for the previous page)."),
    "ui_clear.svg": round_button(25, "#ffb3b3", "#e8584f", g(
        '<path d="M0 -14 C0 -20 8 -20 8 -15 C8 -11 2 -10 0 -6 L-18 8 L18 8 Z" fill="none" stroke="#fff8ea" stroke-width="4"/>'
        '<path d="M-10 14 L10 14" fill="none" stroke="#fff8ea" stroke-width="0"/>', 0) + g(
        '<circle cx="14" cy="12" r="9" fill="#fff8ea" stroke-width="2.5"/>'
        '<path d="M10 8 L18 16 M18 8 L10 16" fill="none" stroke="#e8384f" stroke-width="3"/>', 2.5),
        "Clear button: a clothes hanger with a little cross (take this kind off)."),
    "ui_set_shoe.svg": svg((-32, -26, 64, 44), sneaker_side(),
                           "One red sneaker: the shoes' category picture."),
    "ui_hint.svg": svg((-52, -34, 104, 68), g(
        '<path d="M-44 -24 C-44 -30 -40 -30 -36 -30 L36 -30 C42 -30 46 -28 46 -22 L46 18 C46 24 42 26 36 26 '
        'L-18 26 L-34 34 L-30 26 L-36 26 C-42 26 -44 22 -44 18 Z" fill="#ffffff" opacity="0.92"/>', 3.5) + g(
        '<path d="M-6 -2 C-20 -2 -28 4 -32 12" fill="none" stroke="#5fb8ff" stroke-width="5" stroke-dasharray="1 8"/>'
        '<path d="M-38 6 L-32 16 L-24 8" fill="none" stroke="#5fb8ff" stroke-width="4"/>', 0),
        "Hint bubble: a dotted arrow from the item towards the puppy (the item is drawn over it)."),
}


def page_dots(pages, shown):
    """The page dots under the items: one per page of the kind, the shown one filled."""
    body = ""
    for i in range(pages):
        x = (i - (pages - 1) / 2) * 11
        if i == shown:
            body += f'<circle cx="{x:.1f}" cy="0" r="5" fill="#5fb8ff" stroke="{OL}" stroke-width="2"/>'
        else:
            body += f'<circle cx="{x:.1f}" cy="0" r="3.5" fill="#d9b98e" stroke="#3a2618" stroke-width="1.5" stroke-opacity="0.5"/>'
    return svg((-24, -7, 48, 14), body, f"Page dots: page {shown + 1} of {pages}.")


def main():
    for name, text in UI.items():
        write(name, text)
    for pages in (2, 4):
        for shown in range(pages):
            UI_DOTS.append(f"ui_dots{pages}_{shown + 1}.svg")
            write(UI_DOTS[-1], page_dots(pages, shown))
    drawings, symbols = [], []
    for kind, inst, sym, anchor, box, cscale in WARDROBE:
        for k, fn in enumerate(KINDS[kind], 1):
            write(f"{kind}{k}.svg", svg(box, fn(), f"{kind} {k}: drawn where the puppy wears it (origin = the clip's anchor)."))
            drawings.append(f"drawing pd_{kind}{k} art/dress/{kind}{k}.svg")
    items.PAWS, four = [(-28, 0, 1.0), (28, 0, 1.0)], items.PAWS
    for k, fn in enumerate(KINDS["shoes"], 1):
        write(f"shoes_pair{k}.svg", svg(PAIR_BOX, fn(), f"shoes {k} as one pair, for the item tile and the cursor."))
        drawings.append(f"drawing pd_shoes_pair{k} art/dress/shoes_pair{k}.svg")
    items.PAWS = four
    for name in list(UI) + UI_DOTS:
        drawings.append(f"drawing pd_{name[:-4]} art/dress/{name}")
    drawings.append("drawing pd_hit_cursor box -20 -20 40 40 hit")

    # Wardrobe clips: worn items, "end", carried-item previews.
    for kind, inst, sym, anchor, box, cscale in WARDROBE:
        n = len(KINDS[kind])
        lines = [f"symbol {sym} frames={2 * n + 1}", f"  label end {n + 1}", "  stop 1", "  layer item"]
        lines += [f"    span {k} drawing pd_{kind}{k}" for k in range(1, n + 1)]
        lines += [f"    span {n + 1 + k} drawing pd_{kind}{k} alpha=0.5" for k in range(1, n + 1)]
        symbols.append("\n".join(lines) + "\nend\n")

    # The puppy to dress, its tail on its left as everywhere else (mirrored, 1.15 x (-62, 94)
    # from the body's centre).
    by_kind = {w[0]: w for w in WARDROBE}
    lines = ["symbol PuppyDressModel", "  stop 1",
             "  layer tail", "    span 1 instance PuppyTailWag x=118.7 y=404.1 sx=-1.15 sy=1.15",
             "  layer body", "    span 1 drawing screens/puppy_body x=190 y=296 s=1.15"]
    for kind in MODEL_ORDER:
        _, inst, sym, (ax, ay), _, _ = by_kind[kind]
        lines += [f"  layer {inst}", f"    span 1 instance {sym} name={inst} x={ax} y={ay}"]
    symbols.append("\n".join(lines) + "\nend\n")

    # Item tiles, one symbol per item, and the category buttons.
    for ci, (kind, inst, sym, anchor, box, cscale) in enumerate(WARDROBE):
        for k in range(1, len(KINDS[kind]) + 1):
            pic, pbox = picture(kind, k, box)
            s = fit(pbox, TILE_FIT)
            cx, cy = centre(pbox)
            symbols.append(f"symbol PuppyDressTile_{kind}{k}\n  layer tile\n    span 1 drawing pd_ui_tile\n"
                           f"  layer pic\n    span 1 drawing {pic} x={num(-cx * s)} y={num(-cy * s - 1)} s={num(s)}\nend\n")
        s = fit(box, (SET_FIT, SET_FIT))
        pick = {"dress": 1, "hat": 2, "collar": 2, "glasses": 4, "ear": 1, "shoes": 1}[kind]
        pic = f"pd_{kind}{pick}"
        if kind == "shoes":  # one sneaker reads better than four at this size
            pic, s, cx, cy = "pd_ui_set_shoe", 0.95, 0, -2
        symbols.append(f"symbol PuppyDressSetButton{ci + 1}\n  layer face\n    span 1 drawing pd_ui_set_btn\n"
                       f"  layer pic\n    span 1 drawing {pic} x={num(-cx * s)} y={num(-cy * s)} s={num(s)}\nend\n")

    symbols.append("symbol PuppyDressSetPanel\n  layer panel\n    span 1 drawing pd_ui_sets_panel\n" +
                   "".join(f"  layer b{i + 1}\n    span 1 instance PuppyDressSetButton{i + 1} name=set0{i + 1} x={x} y={y}\n"
                           for i, (x, y) in enumerate(SET_POS)) + "end\n")

    for name, sx in (("PuppyDressPageBack", -1), ("PuppyDressPageNext", 1)):
        symbols.append(f"symbol {name} frames=2\n  stop 1\n  stop 2\n  layer arrow\n"
                       f"    span 1 drawing pd_ui_arrow sx={sx}\n"
                       f"    span 2 drawing pd_ui_arrow sx={sx} tint=c8c0b8:0.75 alpha=0.55\nend\n")
    symbols.append("symbol PuppyDressClearButton\n  layer button\n    span 1 drawing pd_ui_clear\nend\n")

    # The item panel: 14 pages, three tiles each.
    lines = ["symbol PuppyDressItemPanel frames=14", "  stop 1", "  layer panel", "    span 1-14 drawing pd_ui_items_panel"]
    for slot in range(3):
        lines.append(f"  layer slot{slot + 1}")
        for ci, (kind, *_rest) in enumerate(WARDROBE):
            pages = len(KINDS[kind]) // 3
            for p in range(pages):
                frame = PANEL_FIRST[ci] + p
                k = 3 * p + slot + 1
                lines.append(f"    span {frame} instance PuppyDressTile_{kind}{k} name=deco{k} y={TILE_Y[slot]}")
    lines.append("  layer dots")
    for ci, (kind, *_rest) in enumerate(WARDROBE):
        pages = len(KINDS[kind]) // 3
        for p in range(pages):
            lines.append(f"    span {PANEL_FIRST[ci] + p} drawing pd_ui_dots{pages}_{p + 1} y=364")
    lines += ["  layer clear", "    span 1-14 instance PuppyDressClearButton name=clearBut y=76",
              "  layer n1", "    span 1-14 instance PuppyDressPageBack name=n1 x=-46 y=364",
              "  layer n2", "    span 1-14 instance PuppyDressPageNext name=n2 x=46 y=364"]
    symbols.append("\n".join(lines) + "\nend\n")

    # The cursor: items as carried, a hit area centred on the pointer on every frame.
    symbols.append("symbol PuppyDressCursorHit\n  layer hit\n    span 1 drawing pd_hit_cursor\nend\n")
    lines = ["symbol PuppyDressCarried frames=59", "  stop 1", "  layer item"]
    for ci, (kind, inst, sym, anchor, box, cscale) in enumerate(WARDROBE):
        for k in range(1, len(KINDS[kind]) + 1):
            pic, pbox = picture(kind, k, box)
            cx, cy = centre(pbox)
            lines.append(f"    span {CURSOR_BASE[ci] + k} drawing {pic} x={num(-cx * cscale)} y={num(-cy * cscale)} s={cscale}")
    lines += ["  layer hit", "    span 1-59 instance PuppyDressCursorHit name=hitMc"]
    symbols.append("\n".join(lines) + "\nend\n")

    symbols.append("symbol PuppyDressHint frames=2\n  stop 1\n  stop 2\n  layer bubble\n    span 2 drawing pd_ui_hint\n"
                   "  layer pic\n    span 2 drawing pd_ear1 x=18 y=-4 s=0.55\nend\n")

    symbols.append("""symbol PuppyPage3Screen
  layer sets
    span 1 instance PuppyDressSetPanel name=panneldecoMc1 x=-200
  layer items
    span 1 instance PuppyDressItemPanel name=panneldecoMc x=1000
  layer hint
    span 1 instance PuppyDressHint name=textmc x=586 y=96 notaps
  layer menu
    span 1 instance PuppyMenuButton name=menuBut002 x=114 y=428
  layer next
    span 1 instance PuppyNextButton name=nextBut x=748 y=440
  layer cursor
    span 1 instance PuppyDressCarried name=dragMc x=1200 y=240 notaps
end
""")

    header = """# The puppy's dress-up ("page3") and the dressed puppy of the finished picture.
# Written by art/dress/generator/gen.py (items in items.py there): edit those and run gen.py.
#
# Symbols (frames; named children):
#   PuppyDressModel         puppyMc in finalBg: 1 frame, stop 1; the puppy sits at x 190 of its own
#                           origin. Wardrobe clips, bottom first: shoe01 (190,429), dress01 (190,365),
#                           neck01 (190,318), glass01 (190,225), cap02 (190,150), cap01 (104,196).
#   PuppyWearDress          dress01: 25 frames, stop 1; 1-12 worn, end 13, 14-25 carried (item ghosted).
#   PuppyWearHat, PuppyWearCollar, PuppyWearGlasses, PuppyWearEarPiece, PuppyWearShoes
#                           cap02, neck01, glass01, cap01, shoe01: 13 frames, stop 1; 1-6 worn, end 7,
#                           8-13 carried.
#   PuppyFinalDropArea      hitMc in finalBg: an invisible hit area over the puppy.
#   PuppyFinalPicture       finalBg: 1 frame, 800 x 480, origin top-left: backdrop, puppyMc, hitMc.
#   PuppyPage3Screen        page3Screen: panneldecoMc1, panneldecoMc, textmc, menuBut002, nextBut, dragMc.
#   PuppyDressSetPanel      panneldecoMc1: set01 dresses, set02 hats, set03 collars, set04 glasses,
#                           set05 ear pieces, set06 shoes (round, 68 px).
#   PuppyDressItemPanel     panneldecoMc: 14 frames, stop 1; frames 1-4 dresses, 5-6 hats, 7-8 collars,
#                           9-10 glasses, 11-12 ear pieces, 13-14 shoes; page p shows deco(3p-2)..deco(3p)
#                           at y 146, 224, 302; clearBut (y 76), n1 (-46,364), n2 (46,364) on every frame,
#                           page dots between n1 and n2.
#   PuppyDressPageBack, PuppyDressPageNext   n1, n2: 2 frames, stop 1, stop 2; 1 usable, 2 greyed.
#   PuppyDressCarried       dragMc: 59 frames, stop 1; 1-17 empty, 18-29 dresses, 30-35 hats, 36-41
#                           collars, 42-47 glasses, 48-53 ear pieces, 54-59 shoes; hitMc on every frame,
#                           centred on the origin.
#   PuppyDressHint          textmc: 2 frames, stop 1, stop 2; 1 nothing, 2 a bubble: item towards the puppy.
"""
    final = """symbol PuppyFinalDropArea
  layer hit
    span 1 drawing screens/drop_hit
end

symbol PuppyFinalPicture
  layer bg
    span 1 drawing screens/dress_bg
  layer puppy
    span 1 instance PuppyDressModel name=puppyMc x=210
  layer hit
    span 1 instance PuppyFinalDropArea name=hitMc x=400 y=296
end
"""
    with open(LIB, "w") as f:
        f.write(header + "\n" + "\n".join(drawings) + "\n\n" + "\n".join(symbols) + "\n" + final)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes assets/horse/library/dress.txt: the horse's dress-up screen, its item tiles, menu
buttons, carried items and the dressed-part clips. Run from the repository root after a change
here; the item pictures are the hair ribbons of art/dress/ribbons.svg (gen_ribbons.py) and the
other parts of art/screens/dress_K.svg."""

import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "..", "library", "dress.txt")

# Ink boxes (x, y, w, h) of the 42 items in the horse model's coordinates (origin on the
# ground between the hooves), as the asset compiler measures them.
BOUNDS = {
    1: [(52, -313, 88, 74), (55, -314, 82, 63), (71, -308, 50, 77), (63, -331, 65, 73),
        (75, -312, 43, 64), (48, -305, 80, 43)],
    2: [(1, -272, 68, 72), (-17, -261, 74, 86), (-5, -270, 70, 92), (-5, -273, 70, 98),
        (-13, -273, 64, 122), (-3, -270, 66, 90)],
    3: [(36, -275, 120, 113)] * 6,
    4: [(-101, -186, 130, 81)] * 6,
    5: [(-87, -212, 108, 128)] * 6,
    6: [(-165, -167, 48, 36), (-190, -142, 62, 80), (-190, -96, 60, 68), (-172, -163, 50, 39),
        (-199, -163, 76, 148), (-186, -131, 54, 94)],
    # Leg wraps sit on all four legs; pictures show the front pair.
    7: [(18, -62, 72, 46)] * 6,
}
# The item each category button shows.
MENU_ITEM = {1: 1, 2: 2, 3: 1, 4: 1, 5: 1, 6: 2, 7: 2}
# Strip rest positions (first, second) of each category's panel strip.
STRIP = {1: (184, -178), 2: (197, -163), 3: (164, -170), 4: (180, -178), 5: (180, -180),
         6: (183, -176), 7: (170, -176)}
# Panel coordinates of the three tile centres shown at either rest position.
TILE_Y = (190, 300, 410)
WINDOW = (-52, 134, 104, 332)  # x y w h of the panel's item window
MENU_X0, MENU_STEP = 45, 272 / 3  # menu buttons along the strip clip01
TILE_PICTURE = 80  # px of an item picture on its tile
MENU_PICTURE = 58
CARRIED_PICTURE = 92


def item_drawing(k, i):
    """The drawing of item i of category k: the hair ribbons are drawn here, the rest with the
    horse's screens."""
    return f"dress/ribbon{i}" if k == 1 else f"screens/dress{k}_{i}"


def fmt(v):
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def crop(box, minimum=70, margin=14):
    x, y, w, h = box
    side = max(w, h, minimum - margin) + margin
    return x + w / 2, y + h / 2, side


def main():
    L = []
    w = L.append
    w("# The horse's dress-up level \"level2\": written by art/dress/generator/gen_library.py; edit that")
    w("# and run it from the repository root.")
    w("#")
    w("# HorseLevel2Screen (level2Screen, 800 x 480 from the top-left):")
    w("#   bgMc (HorseDressBackdrop): the paddock with modelClip (HorseResultModel, dressMc1..7).")
    w("#   mainMenu (HorseDressMainMenu): arrowClip1, arrowClip2 (HorseDressArrow, one frame; code")
    w("#     greys them) and the window HorseDressMenuWindow with the strip clip01 (x 35 or -237)")
    w("#     holding menu1..menu7 (HorseDressMenuK: the category's picture).")
    w("#   pannelClip (pppq1_466, 7 frames, stop 1): frame k shows category k's window")
    w("#     HorseDressWindowK with the strip clip (HorseDressStripK at its first rest position)")
    w("#     holding dragClip1..6 (HorseDressItemK_I); arrowMc2 (up), arrowMc1 (down) and clearBut")
    w("#     on every frame (the same instances).")
    w("#   menuBut2, finishBut.")
    w("# HorseDressCarriedK_I: item I of category K as carried on the tool cursor (frames 18..59).")
    w("# HorseDressCropK_I: the item on the part of the horse it dresses, cut to a square.")
    w("# The dressed-part clips that wear the recorded choices are the riding run's (ride.txt).")
    w("")
    for name in ("dress_bg", "panel_board", "menu_board", "tile", "menu_tile", "arrow_btn", "clear_btn"):
        w(f"drawing dress/{name:<12} art/dress/{name}.svg")
    for i in range(1, 7):
        w(f'drawing dress/ribbon{i}      "art/dress/ribbons.svg#item{i}"')
    w("")

    # The item on its part of the horse, and the item alone, each cut to a square.
    for k in range(1, 8):
        for i in range(1, 7):
            cx, cy, side = crop(BOUNDS[k][i - 1])
            rect = (cx - side / 2, cy - side / 2, side, side)
            w(f"symbol HorseDressCrop{k}_{i}")
            w("  clip " + " ".join(fmt(v) for v in rect))
            w("  layer tail")
            w("    span 1 drawing screens/horse_tail x=-134 y=-148")
            w("  layer body")
            w("    span 1 drawing screens/horse_body")
            w("  layer item")
            w(f"    span 1 drawing {item_drawing(k, i)}")
            w("end")
            w("")
            w(f"symbol HorseDressAlone{k}_{i}")
            w("  clip " + " ".join(fmt(v) for v in rect))
            w("  layer item")
            w(f"    span 1 drawing {item_drawing(k, i)}")
            w("end")
            w("")

    def placed(sym, k, i, size, extra=""):
        cx, cy, side = crop(BOUNDS[k][i - 1])
        s = size / side
        return f"instance {sym}{k}_{i} x={fmt(-cx * s)} y={fmt(-cy * s)} s={fmt(s)}{extra}"

    # Item tiles (dragClip1..6), carried items and the category buttons.
    for k in range(1, 8):
        for i in range(1, 7):
            w(f"symbol HorseDressItem{k}_{i}")
            w("  layer tile")
            w("    span 1 drawing dress/tile")
            w("  layer picture")
            w("    span 1 " + placed("HorseDressCrop", k, i, TILE_PICTURE))
            w("end")
            w("")
            w(f"symbol HorseDressCarried{k}_{i}")
            w("  layer picture")
            w("    span 1 " + placed("HorseDressAlone", k, i, CARRIED_PICTURE, " notaps"))
            w("end")
            w("")
        w(f"symbol HorseDressMenu{k}")
        w("  layer tile")
        w("    span 1 drawing dress/menu_tile")
        w("  layer picture")
        w("    span 1 " + placed("HorseDressCrop", k, MENU_ITEM[k], MENU_PICTURE))
        w("end")
        w("")

    # Category strips: items 1..3 fill the window at the first rest position, 4..6 at the second.
    for k in range(1, 8):
        first, second = STRIP[k]
        w(f"symbol HorseDressStrip{k}")
        for i in range(1, 7):
            y = TILE_Y[i - 1] - first if i <= 3 else TILE_Y[i - 4] - second
            w(f"  layer item{i}")
            w(f"    span 1 instance HorseDressItem{k}_{i} name=dragClip{i} y={fmt(y)}")
        w("end")
        w("")
        w(f"symbol HorseDressWindow{k}")
        w("  clip " + " ".join(fmt(v) for v in WINDOW))
        w("  layer strip")
        w(f"    span 1 instance HorseDressStrip{k} name=clip y={fmt(first)}")
        w("end")
        w("")

    w("symbol HorseDressArrow")
    w("  layer arrow")
    w("    span 1 drawing dress/arrow_btn")
    w("end")
    w("")
    w("symbol HorseDressClearButton")
    w("  layer button")
    w("    span 1 drawing dress/clear_btn")
    w("end")
    w("")
    w("symbol pppq1_466 frames=7")
    w("  stop 1")
    w("  layer board")
    w("    span 1-7 drawing dress/panel_board")
    w("  layer window")
    for k in range(1, 8):
        w(f"    span {k} instance HorseDressWindow{k}")
    w("  layer arrows")
    w("    span 1-7 instance HorseDressArrow name=arrowMc2 y=100 r=-90")
    w("  layer arrows2")
    w("    span 1-7 instance HorseDressArrow name=arrowMc1 y=500 r=90")
    w("  layer clear")
    w("    span 1-7 instance HorseDressClearButton name=clearBut x=-102 y=100")
    w("end")
    w("")

    w("symbol HorseDressMenuStrip")
    for k in range(1, 8):
        w(f"  layer menu{k}")
        w(f"    span 1 instance HorseDressMenu{k} name=menu{k} x={fmt(MENU_X0 + MENU_STEP * (k - 1))}")
    w("end")
    w("")
    w("symbol HorseDressMenuWindow")
    w("  clip 35 -40 362 80")
    w("  layer strip")
    w("    span 1 instance HorseDressMenuStrip name=clip01 x=35")
    w("end")
    w("")
    w("symbol HorseDressMainMenu")
    w("  layer board")
    w("    span 1 drawing dress/menu_board")
    w("  layer window")
    w("    span 1 instance HorseDressMenuWindow")
    w("  layer left")
    w("    span 1 instance HorseDressArrow name=arrowClip2 x=12 r=180")
    w("  layer right")
    w("    span 1 instance HorseDressArrow name=arrowClip1 x=420")
    w("end")
    w("")
    w("symbol HorseDressBackdrop")
    w("  layer bg")
    w("    span 1 drawing dress/dress_bg")
    w("  layer model")
    w("    span 1 instance HorseResultModel name=modelClip x=335 y=456 s=0.95")
    w("end")
    w("")
    w("symbol HorseLevel2Screen")
    w("  layer bg")
    w("    span 1 instance HorseDressBackdrop name=bgMc")
    w("  layer panel")
    w("    span 1 instance pppq1_466 name=pannelClip x=715 y=-8 s=0.9")
    w("  layer menu")
    w("    span 1 instance HorseDressMainMenu name=mainMenu x=148 y=76")
    w("  layer back")
    w("    span 1 instance HorseMenuButton name=menuBut2 x=114 y=426")
    w("  layer finish")
    w("    span 1 instance HorseFinishButton name=finishBut x=560 y=430")
    w("end")

    with open(OUT, "w") as f:
        f.write("\n".join(L) + "\n")


if __name__ == "__main__":
    main()

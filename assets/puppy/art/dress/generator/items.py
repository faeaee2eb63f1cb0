# The puppy's wardrobe: 42 items drawn in the coordinates of the wardrobe clip that wears
# them (its origin is the anchor point on the puppy, see ANCHORS in gen.py), at the puppy's
# own scale. Each function returns the SVG body of one item.

OL = "#3a2618"  # the one outline colour


def g(body, sw=4.5):
    return (f'<g stroke="{OL}" stroke-width="{sw}" stroke-linejoin="round" '
            f'stroke-linecap="round">{body}</g>')


def shine(d, op=0.45):
    return f'<path d="{d}" fill="#ffffff" opacity="{op}"/>'


def grad(gid, top, bottom, horizontal=False):
    x2, y2 = ("1", "0") if horizontal else ("0", "1")
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient>')


def defs(*items):
    return "<defs>" + "".join(items) + "</defs>"


def star_path(cx, cy, r, inner=0.45, points=5, rot=-90):
    import math
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / points)
        pts.append(f"{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def heart_path(cx, cy, s):
    return (f"M{cx} {cy + 0.9 * s} C{cx - 1.3 * s} {cy + 0.1 * s} {cx - 1.1 * s} {cy - 0.9 * s} "
            f"{cx} {cy - 0.35 * s} C{cx + 1.1 * s} {cy - 0.9 * s} {cx + 1.3 * s} {cy + 0.1 * s} "
            f"{cx} {cy + 0.9 * s} Z")


# ---- dresses: a tunic over the sitting puppy's chest, neck at y -52, hem at y +40 ----
TUNIC = "M-40 -52 C-30 -44 30 -44 40 -52 C58 -36 66 -6 80 34 C40 50 -40 50 -80 34 C-66 -6 -58 -36 -40 -52 Z"
HEM = "M-80 34 C-40 50 40 50 80 34"


def tunic(fill_id, top, bottom, extra="", trim=""):
    sleeves = (f'<ellipse cx="-50" cy="-40" rx="17" ry="14" fill="{bottom}"/>'
               f'<ellipse cx="50" cy="-40" rx="17" ry="14" fill="{bottom}"/>')
    return (defs(grad(fill_id, top, bottom)) + g(sleeves + f'<path d="{TUNIC}" fill="url(#{fill_id})"/>') +
            f'<clipPath id="{fill_id}c"><path d="{TUNIC}"/></clipPath>'
            f'<g clip-path="url(#{fill_id}c)">{extra}</g>' + g(f'<path d="{TUNIC}" fill="none"/>' + trim) +
            shine("M-34 -40 C-44 -22 -50 -4 -56 16 C-48 -2 -40 -20 -28 -38 Z", 0.35))


def dress1():  # pink with white polka dots and a frill
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="#ffffff"/>'
                   for x, y in [(-44, 20), (-20, -6), (4, 22), (26, -18), (46, 12), (-4, -32), (-34, -20), (24, 36), (-54, 40), (60, 34)])
    frill = "".join(f'<circle cx="{x}" cy="{40 - abs(x) * 0.08}" r="9" fill="#ffc2d6"/>' for x in range(-72, 80, 16))
    return tunic("d1", "#ff9ec0", "#f2648f", dots) + g(frill, 3.5)


def dress2():  # sky-blue sailor top: navy collar, red bow
    stripes = "".join(f'<path d="M-90 {y} L90 {y}" stroke="#ffffff" stroke-width="5"/>' for y in (18, 30))
    collar = g('<path d="M-40 -52 L-48 -20 L0 -6 L48 -20 L40 -52 C20 -44 -20 -44 -40 -52 Z" fill="#2e4f8f"/>'
               '<path d="M-38 -44 L-42 -24 L0 -12 L42 -24 L38 -44" fill="none" stroke="#ffffff" stroke-width="3"/>'
               '<path d="M0 -10 L-18 -20 L-16 4 Z M0 -10 L18 -20 L16 4 Z" fill="#e8384f"/>'
               '<circle cx="0" cy="-10" r="6" fill="#e8384f"/>', 3.5)
    return tunic("d2", "#bfe6ff", "#6fbde9", stripes) + collar


def dress3():  # yellow raincoat with big buttons and a pocket
    extra = '<path d="M0 -46 L0 50" stroke="#e0a800" stroke-width="4"/>'
    trim = ('<circle cx="-10" cy="-26" r="6" fill="#4da3e0"/><circle cx="-10" cy="-2" r="6" fill="#4da3e0"/>'
            '<circle cx="-10" cy="22" r="6" fill="#4da3e0"/>'
            '<path d="M24 6 L52 6 L54 28 L26 30 Z" fill="#ffe066"/>'
            '<path d="M-40 -52 L-22 -30 L0 -46 L22 -30 L40 -52" fill="#ffe066"/>')
    return tunic("d3", "#ffe680", "#ffc61a", extra, trim)


def dress4():  # red and white striped t-shirt with a star
    stripes = "".join(f'<rect x="-90" y="{y}" width="180" height="11" fill="#ffffff"/>' for y in range(-40, 50, 22))
    return tunic("d4", "#ff6b6b", "#e23b3b", stripes) + g(f'<path d="{star_path(0, 4, 20)}" fill="#ffd23f"/>', 3.5)


def dress5():  # bumblebee: yellow with black stripes and little wings
    stripes = "".join(f'<rect x="-90" y="{y}" width="180" height="14" fill="#3a2618"/>' for y in (-22, 6, 34))
    wings = g('<ellipse cx="-62" cy="-52" rx="22" ry="15" fill="#e9f7ff" fill-opacity="0.9" transform="rotate(-25 -62 -52)"/>'
              '<ellipse cx="62" cy="-52" rx="22" ry="15" fill="#e9f7ff" fill-opacity="0.9" transform="rotate(25 62 -52)"/>', 3.5)
    return wings + tunic("d5", "#ffe14d", "#ffb800", stripes)


def dress6():  # purple princess dress: stars and a tulle hem
    sparkles = "".join(f'<path d="{star_path(x, y, 7)}" fill="#fff3a0"/>' for x, y in [(-40, -12), (30, -26), (12, 10), (-20, 26), (48, 20)])
    tulle = g('<path d="M-84 28 C-60 58 -30 40 -14 56 C0 42 20 60 36 48 C52 60 74 50 86 28 C40 44 -40 44 -84 28 Z" '
              'fill="#f2c9ff" opacity="0.95"/>', 3.5)
    belt = g('<path d="M-58 -4 C-20 4 20 4 58 -4" fill="none" stroke="#ffd23f" stroke-width="7"/>', 0)
    return tunic("d6", "#c58bff", "#8a4fe0", sparkles + belt) + tulle


def dress7():  # orange knit sweater with a big heart
    knit = "".join(f'<path d="M{x} -50 L{x} 50" stroke="#ffb366" stroke-width="3" opacity="0.8"/>' for x in range(-70, 80, 14))
    trim = (f'<path d="{heart_path(0, 2, 22)}" fill="#ff5c8a"/>'
            '<path d="M-80 34 C-40 50 40 50 80 34 L78 26 C40 42 -40 42 -78 26 Z" fill="#ffd199"/>')
    return tunic("d7", "#ffa64d", "#f07c1c", knit, trim)


def dress8():  # hero suit: red with a yellow lightning badge
    badge = g('<circle cx="0" cy="0" r="26" fill="#ffe14d"/>'
              '<path d="M6 -20 L-10 4 L0 4 L-6 22 L12 -4 L2 -4 Z" fill="#e8384f" stroke-width="3"/>', 3.5)
    belt = '<rect x="-90" y="30" width="180" height="8" fill="#ffe14d"/>'
    return tunic("d8", "#ff5c5c", "#cc2030", belt) + badge


def dress9():  # mint dress with daisies
    def daisy(x, y, s=1.0):
        petals = "".join(f'<ellipse cx="{x}" cy="{y - 8 * s}" rx="{4 * s}" ry="{7 * s}" fill="#ffffff" transform="rotate({a} {x} {y})"/>' for a in range(0, 360, 60))
        return petals + f'<circle cx="{x}" cy="{y}" r="{4.5 * s}" fill="#ffcf33"/>'
    flowers = daisy(-36, -10) + daisy(24, -24) + daisy(4, 18, 1.2) + daisy(-50, 30) + daisy(50, 26)
    return tunic("d9", "#b8f0d8", "#5fcfa6", flowers) + g('<path d="M-40 -52 C-20 -40 20 -40 40 -52" fill="none" stroke="#ffffff" stroke-width="6"/>', 0)


def dress10():  # denim overalls with a pocket and two buttons
    body = defs(grad("d10", "#7fb2e5", "#3f74b8"))
    bib = g('<path d="M-60 -8 L60 -8 C66 10 72 24 80 34 C40 50 -40 50 -80 34 C-72 24 -66 10 -60 -8 Z" fill="url(#d10)"/>'
            '<path d="M-34 -8 L-30 -44 L30 -44 L34 -8 Z" fill="url(#d10)"/>'
            '<path d="M-30 -44 L-42 -56 M30 -44 L42 -56" stroke="#3f74b8" stroke-width="9"/>'
            '<rect x="-18" y="-34" width="36" height="22" rx="4" fill="#9cc6ee"/>')
    seams = g('<path d="M-60 -8 L60 -8" stroke="#ffd23f" stroke-width="2.5" stroke-dasharray="4 4" fill="none"/>', 0)
    btns = g('<circle cx="-26" cy="-38" r="5" fill="#ffd23f"/><circle cx="26" cy="-38" r="5" fill="#ffd23f"/>', 3)
    return body + bib + seams + btns


def dress11():  # winter sweater: red with a white zigzag and a little tree
    zig = ('<path d="M-90 -24 ' + " ".join(f"L{x} {-24 if (x // 12) % 2 == 0 else -12}" for x in range(-84, 96, 12)) +
           '" fill="none" stroke="#ffffff" stroke-width="5"/>')
    snow = "".join(f'<circle cx="{x}" cy="{y}" r="3.5" fill="#ffffff"/>' for x, y in [(-50, 10), (-30, 32), (40, 8), (56, 30), (-60, 36)])
    tree = g('<path d="M0 -6 L-18 22 L-8 22 L-20 38 L20 38 L8 22 L18 22 Z" fill="#3fae56"/>'
             '<rect x="-4" y="38" width="8" height="6" fill="#8a5a36"/>', 3)
    return tunic("d11", "#ff6b6b", "#c9303a", zig + snow) + tree


def dress12():  # rainbow stripes
    cols = ["#ff6b6b", "#ffa64d", "#ffe14d", "#7ed957", "#5fb8ff", "#a67cff"]
    bands = "".join(f'<rect x="-90" y="{-52 + i * 17}" width="180" height="17" fill="{c}"/>' for i, c in enumerate(cols))
    clouds = g('<path d="M-74 30 a10 10 0 0 1 14 -12 a12 12 0 0 1 22 4 a9 9 0 0 1 4 16 Z" fill="#ffffff"/>', 3)
    return tunic("d12", "#ff6b6b", "#a67cff", bands) + clouds


# ---- hats (cap02): sitting on the head, brim at y about +8 ----
def hat1():  # golden crown with jewels
    return defs(grad("h1", "#ffe680", "#f5b400")) + g(
        '<path d="M-52 10 L-58 -44 L-30 -18 L0 -60 L30 -18 L58 -44 L52 10 C20 18 -20 18 -52 10 Z" fill="url(#h1)"/>'
        '<circle cx="0" cy="-4" r="8" fill="#e8384f"/><circle cx="-30" cy="0" r="6" fill="#5fb8ff"/><circle cx="30" cy="0" r="6" fill="#7ed957"/>'
        '<circle cx="0" cy="-62" r="6" fill="#fff3a0"/><circle cx="-58" cy="-46" r="5" fill="#fff3a0"/><circle cx="58" cy="-46" r="5" fill="#fff3a0"/>') + shine("M-46 -30 L-42 2 L-36 2 L-40 -24 Z")


def hat2():  # party cone with stripes and a pompom
    cone = "M-38 12 L0 -96 L38 12 C14 20 -14 20 -38 12 Z"
    return (defs(grad("h2", "#8fd3ff", "#3f9be0")) + g(f'<path d="{cone}" fill="url(#h2)"/>') +
            f'<clipPath id="h2c"><path d="{cone}"/></clipPath><g clip-path="url(#h2c)">' +
            "".join(f'<path d="M-60 {y} L60 {y - 40}" stroke="#ffe14d" stroke-width="9"/>' for y in (-30, 0, 30)) +
            '</g>' + g(f'<path d="{cone}" fill="none"/><circle cx="0" cy="-98" r="12" fill="#ff6b9a"/>'
                       '<path d="M-40 12 C-14 22 14 22 40 12" fill="none" stroke="#ff6b9a" stroke-width="8"/>'))


def hat3():  # black top hat with a red band
    return defs(grad("h3", "#5a4a42", "#2a201c")) + g(
        '<ellipse cx="0" cy="8" rx="62" ry="12" fill="#3a2e28"/>'
        '<path d="M-36 6 L-40 -74 C-20 -82 20 -82 40 -74 L36 6 Z" fill="url(#h3)"/>'
        '<path d="M-37 -14 L37 -14 L36 4 L-36 4 Z" fill="#e8384f"/>') + shine("M-30 -70 L-28 -22 L-20 -22 L-22 -72 Z", 0.25)


def hat4():  # straw sun hat with a flower
    petals = "".join(f'<ellipse cx="34" cy="-22" rx="6" ry="11" fill="#ff8fb1" transform="rotate({a} 34 -14)"/>' for a in range(0, 360, 72))
    return defs(grad("h4", "#fde8a8", "#e8c066")) + g(
        '<ellipse cx="0" cy="4" rx="86" ry="20" fill="url(#h4)"/>'
        '<path d="M-42 2 C-44 -40 -22 -52 0 -52 C22 -52 44 -40 42 2 C20 10 -20 10 -42 2 Z" fill="url(#h4)"/>'
        '<path d="M-43 -8 C-20 0 20 0 43 -8 L42 2 C20 10 -20 10 -42 2 Z" fill="#5fb8ff"/>' +
        petals + '<circle cx="34" cy="-14" r="6" fill="#ffe14d"/>')


def hat5():  # knitted beanie with a pompom
    ribs = "".join(f'<path d="M{x} -4 L{x} 14" stroke="#3a7fd0" stroke-width="3"/>' for x in range(-44, 50, 11))
    return defs(grad("h5", "#7fc4ff", "#3a8fe0")) + g(
        '<path d="M-50 6 C-52 -44 -26 -64 0 -64 C26 -64 52 -44 50 6 Z" fill="url(#h5)"/>'
        '<path d="M-30 -44 C-10 -52 10 -52 30 -44" fill="none" stroke="#ffffff" stroke-width="6"/>'
        '<path d="M-34 -28 C-10 -36 10 -36 34 -28" fill="none" stroke="#ffffff" stroke-width="6"/>'
        '<rect x="-54" y="-6" width="108" height="22" rx="10" fill="#bfe3ff"/>' + ribs +
        '<circle cx="0" cy="-70" r="16" fill="#ffffff"/>')


def hat6():  # chef's hat
    return g('<path d="M-36 10 L-38 -26 C-66 -30 -66 -70 -38 -66 C-36 -96 -6 -100 0 -78 C8 -100 40 -96 38 -66 '
             'C66 -70 66 -30 38 -26 L36 10 C14 16 -14 16 -36 10 Z" fill="#ffffff"/>'
             '<path d="M-38 -12 C-14 -6 14 -6 38 -12" fill="none" stroke-width="3.5"/>'
             '<path d="M-14 -30 L-12 -12 M14 -30 L12 -12" fill="none" stroke-width="3"/>') + \
        '<path d="M-30 -60 C-40 -56 -40 -40 -32 -36" fill="none" stroke="#cfe6f5" stroke-width="6"/>'


# ---- collars (neck01): a band under the chin, y 0 is the band's middle ----
BAND = "M-50 -8 C-20 4 20 4 50 -8 L52 4 C20 16 -20 16 -52 4 Z"


def neck1():  # red collar with a golden tag
    return g(f'<path d="{BAND}" fill="#e8384f"/><circle cx="0" cy="22" r="11" fill="#ffd23f"/>'
             '<path d="M-5 22 L5 22 M0 17 L0 27" stroke-width="2.5"/>') + \
        "".join(f'<circle cx="{x}" cy="{-1 + abs(x) * -0.05 + 3}" r="2.5" fill="#ffe680"/>' for x in (-38, -22, 22, 38))


def neck2():  # blue bow tie with dots
    return g('<path d="M0 6 L-36 -14 C-44 -2 -44 14 -36 26 Z" fill="#3f9be0"/>'
             '<path d="M0 6 L36 -14 C44 -2 44 14 36 26 Z" fill="#3f9be0"/>'
             '<rect x="-9" y="-4" width="18" height="20" rx="5" fill="#2e6fb8"/>') + \
        "".join(f'<circle cx="{x}" cy="{y}" r="3.5" fill="#ffffff"/>' for x, y in [(-26, -2), (-28, 14), (26, -2), (28, 14)])


def neck3():  # pearl necklace with a pink pendant
    pearls = "".join(f'<circle cx="{x}" cy="{0.012 * x * x - 2}" r="6.5" fill="#fffaf0"/>' for x in range(-48, 52, 12))
    return g(pearls + f'<path d="{heart_path(0, 24, 12)}" fill="#ff8fb1"/>', 3) + \
        "".join(f'<circle cx="{x - 2}" cy="{0.012 * x * x - 4}" r="2" fill="#ffffff"/>' for x in range(-48, 52, 12))


def neck4():  # striped scarf with a hanging end
    return defs(grad("n4", "#ffb3c7", "#ff6b9a")) + g(
        '<path d="M-54 -10 C-20 4 20 4 54 -10 L56 8 C20 22 -20 22 -56 8 Z" fill="url(#n4)"/>'
        '<path d="M18 8 L40 8 L46 56 L22 58 Z" fill="url(#n4)"/>') + \
        g('<path d="M24 24 L42 23 M26 40 L44 39" stroke="#ffffff" stroke-width="5"/>'
          '<path d="M-30 -2 L-28 14 M-4 2 L-4 18 M30 -2 L28 14" stroke="#ffffff" stroke-width="5"/>', 0) + \
        g('<path d="M22 58 L20 66 M30 58 L30 66 M38 57 L40 65 M46 56 L48 63" stroke-width="3"/>', 3)


def neck5():  # yellow bandana with white dots
    shape = "M-52 -8 C-20 4 20 4 52 -8 L0 44 Z"
    return g(f'<path d="{shape}" fill="#ffc61a"/>') + "".join(
        f'<circle cx="{x}" cy="{y}" r="3.5" fill="#ffffff"/>' for x, y in [(-26, 4), (0, 10), (26, 4), (-10, 24), (12, 24), (0, 36)]) + \
        g('<path d="M-52 -8 C-20 4 20 4 52 -8" fill="none"/>')


def neck6():  # flower garland
    cols = ["#ff6b9a", "#ffd23f", "#8fd3ff", "#ff9f43", "#c58bff", "#7ed957"]
    out = ""
    for i, x in enumerate(range(-50, 60, 20)):
        y = 0.01 * x * x - 2
        c = cols[i % len(cols)]
        out += "".join(f'<circle cx="{x + 7 * dx}" cy="{y + 7 * dy}" r="6" fill="{c}"/>' for dx, dy in [(0, -1), (0.95, -0.3), (0.6, 0.8), (-0.6, 0.8), (-0.95, -0.3)])
        out += f'<circle cx="{x}" cy="{y}" r="4" fill="#fff3a0"/>'
    return g(out, 2.5)


# ---- glasses (glass01): lenses over the eyes at x -37 and +37 ----
def frames_round(lens, frame, sw=5):
    return g(f'<circle cx="-37" cy="0" r="26" fill="{lens}" stroke="{frame}" stroke-width="9"/>'
             f'<circle cx="37" cy="0" r="26" fill="{lens}" stroke="{frame}" stroke-width="9"/>', 0) + g(
        '<circle cx="-37" cy="0" r="31"/><circle cx="37" cy="0" r="31"/>'
        '<circle cx="-37" cy="0" r="21"/><circle cx="37" cy="0" r="21"/>', 3).replace("<circle", '<circle fill="none"') + \
        g(f'<path d="M-8 -4 Q0 -12 8 -4" fill="none" stroke="{frame}" stroke-width="7"/>', 0) + \
        g('<path d="M-68 -6 L-86 -14 M68 -6 L86 -14" fill="none"/>', 4)


def glass1():  # round brown reading glasses
    return frames_round("#e9f7ff", "#a8683f").replace('fill="#e9f7ff"', 'fill="#e9f7ff" fill-opacity="0.35"') + \
        shine("M-52 -8 A18 18 0 0 1 -40 -20 L-38 -16 A14 14 0 0 0 -48 -6 Z M22 -8 A18 18 0 0 1 34 -20 L36 -16 A14 14 0 0 0 26 -6 Z", 0.8)


def glass2():  # pink heart sunglasses
    return g(f'<path d="{heart_path(-37, 2, 30)}" fill="#ff6b9a" fill-opacity="0.6"/>'
             f'<path d="{heart_path(37, 2, 30)}" fill="#ff6b9a" fill-opacity="0.6"/>'
             '<path d="M-10 -6 Q0 -14 10 -6" fill="none" stroke-width="6"/>'
             '<path d="M-74 -8 L-88 -14 M74 -8 L88 -14" fill="none"/>') + \
        shine("M-58 -12 C-54 -20 -46 -20 -44 -14 Z M16 -12 C20 -20 28 -20 30 -14 Z", 0.8)


def ring_hole(cx, cy, r):
    return f"M{cx - r} {cy} a{r} {r} 0 1 0 {2 * r} 0 a{r} {r} 0 1 0 {-2 * r} 0 Z"


def glass3():  # yellow star glasses, the eyes showing through round lenses
    lenses = "".join(f'<path d="{star_path(x, 2, 40, 0.6)} {ring_hole(x, 2, 22)}" fill="#ffd23f" fill-rule="evenodd"/>'
                     for x in (-37, 37))
    return g(lenses + '<circle cx="-37" cy="2" r="22" fill="#bfe6ff" fill-opacity="0.2"/>'
             '<circle cx="37" cy="2" r="22" fill="#bfe6ff" fill-opacity="0.2"/>'
             '<path d="M-12 -4 Q0 -10 12 -4" fill="none" stroke-width="5"/>'
             '<path d="M-74 -6 L-90 -12 M74 -6 L90 -12" fill="none"/>')


def glass4():  # cool dark sunglasses
    lens = "M-6 -16 L-68 -16 C-70 8 -56 24 -38 24 C-18 24 -8 10 -6 -16 Z"
    lens_r = "M6 -16 L68 -16 C70 8 56 24 38 24 C18 24 8 10 6 -16 Z"
    return defs(grad("g4", "#4a5a7a", "#1e2636")) + g(
        f'<path d="{lens}" fill="url(#g4)"/><path d="{lens_r}" fill="url(#g4)"/>'
        '<path d="M-70 -16 L70 -16" fill="none" stroke-width="7"/>'
        '<path d="M-70 -14 L-88 -18 M70 -14 L88 -18" fill="none"/>') + \
        shine("M-58 -10 L-46 -10 L-60 12 Z M18 -10 L30 -10 L16 12 Z", 0.5)


def glass5():  # rainbow party glasses
    return g('<circle cx="-37" cy="0" r="27" fill="#ffffff" fill-opacity="0.3" stroke="#7ed957" stroke-width="10"/>'
             '<circle cx="37" cy="0" r="27" fill="#ffffff" fill-opacity="0.3" stroke="#a67cff" stroke-width="10"/>', 0) + g(
        '<circle cx="-37" cy="0" r="32" fill="none"/><circle cx="37" cy="0" r="32" fill="none"/>'
        '<circle cx="-37" cy="0" r="22" fill="none"/><circle cx="37" cy="0" r="22" fill="none"/>', 3) + \
        g('<path d="M-8 -6 Q0 -14 8 -6" fill="none" stroke="#ff6b6b" stroke-width="7"/>', 0) + \
        "".join(f'<path d="{star_path(x, y, 7)}" fill="#ffd23f" stroke="{OL}" stroke-width="2"/>' for x, y in [(-64, -26), (64, -26), (0, -26)]) + \
        g('<path d="M-69 -4 L-88 -12 M69 -4 L88 -12" fill="none"/>', 4)


def glass6():  # blue swimming goggles with a strap
    return g('<path d="M-90 -2 C-80 -8 -74 -8 -66 -6 M66 -6 C74 -8 80 -8 90 -2" fill="none" stroke="#3f9be0" stroke-width="10"/>', 0) + g(
        '<ellipse cx="-37" cy="0" rx="30" ry="24" fill="#8fe0ff" fill-opacity="0.35" stroke="#3f9be0" stroke-width="9"/>'
        '<ellipse cx="37" cy="0" rx="30" ry="24" fill="#8fe0ff" fill-opacity="0.35" stroke="#3f9be0" stroke-width="9"/>', 0) + g(
        '<ellipse cx="-37" cy="0" rx="35" ry="29" fill="none"/><ellipse cx="37" cy="0" rx="35" ry="29" fill="none"/>'
        '<path d="M-4 -2 L4 -2" stroke="#3f9be0" stroke-width="9"/>', 3) + \
        shine("M-56 -6 C-52 -14 -44 -16 -38 -14 L-40 -10 C-46 -10 -50 -8 -52 -4 Z M18 -6 C22 -14 30 -16 36 -14 L34 -10 C28 -10 24 -8 22 -4 Z", 0.8)


# ---- ear pieces (cap01): on the top of the puppy's left ear ----
def ear1():  # big pink bow
    return g('<path d="M0 0 C-14 -26 -40 -22 -38 0 C-40 22 -14 26 0 0 Z" fill="#ff6b9a"/>'
             '<path d="M0 0 C14 -26 40 -22 38 0 C40 22 14 26 0 0 Z" fill="#ff6b9a"/>'
             '<path d="M-4 6 L-16 30 L-6 28 M4 6 L16 30 L6 28" fill="#ff6b9a"/>'
             '<circle cx="0" cy="0" r="9" fill="#ff8fb1"/>') + shine("M-30 -8 C-26 -14 -18 -14 -14 -10 Z M14 -10 C18 -14 26 -14 30 -8 Z", 0.6)


def ear2():  # daisy
    petals = "".join(f'<ellipse cx="0" cy="-18" rx="9" ry="15" fill="#ffffff" transform="rotate({a})"/>' for a in range(0, 360, 45))
    return g(petals, 3.5) + g('<circle cx="0" cy="0" r="11" fill="#ffc61a"/>', 3.5)


def ear3():  # golden star clip
    return g(f'<path d="{star_path(0, 0, 30)}" fill="#ffd23f"/>') + shine("M-6 -18 L-2 -26 L2 -18 Z M-10 -4 L-22 -6 L-14 2 Z", 0.7)


def ear4():  # red heart clip
    return g(f'<path d="{heart_path(0, 0, 26)}" fill="#e8384f"/>') + shine("M-18 -12 C-16 -20 -8 -20 -6 -14 Z", 0.7)


def ear5():  # butterfly
    return g('<path d="M0 0 C-10 -30 -40 -34 -36 -10 C-34 4 -14 4 0 0 Z" fill="#5fb8ff"/>'
             '<path d="M0 0 C10 -30 40 -34 36 -10 C34 4 14 4 0 0 Z" fill="#5fb8ff"/>'
             '<path d="M0 2 C-8 20 -28 26 -26 10 C-24 2 -10 2 0 2 Z" fill="#a67cff"/>'
             '<path d="M0 2 C8 20 28 26 26 10 C24 2 10 2 0 2 Z" fill="#a67cff"/>'
             '<ellipse cx="0" cy="0" rx="5" ry="14" fill="#3a2618"/>'
             '<path d="M-2 -12 C-6 -22 -10 -26 -14 -26 M2 -12 C6 -22 10 -26 14 -26" fill="none" stroke-width="2.5"/>') + \
        "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="#ffffff"/>' for x, y in [(-22, -14), (22, -14)])


def ear6():  # cherries
    return g('<path d="M-12 8 C-10 -10 -2 -22 10 -30 M12 12 C12 -6 12 -20 10 -30" fill="none" stroke="#4fae3a" stroke-width="4"/>'
             '<path d="M10 -30 C20 -38 34 -34 36 -24 C26 -20 16 -22 10 -30 Z" fill="#7ed957"/>'
             '<circle cx="-14" cy="16" r="14" fill="#e8384f"/><circle cx="14" cy="20" r="14" fill="#e8384f"/>') + \
        shine("M-20 8 C-18 4 -14 4 -12 6 Z M8 12 C10 8 14 8 16 10 Z", 0.8)


# ---- shoes (shoe01): four booties, front paws at x -28/+28, hind paws at -92/+92 ----
PAWS = [(-92, 3, 0.9), (92, 3, 0.9), (-28, 0, 1.0), (28, 0, 1.0)]


def booties(one, paws=None):
    return "".join(f'<g transform="translate({x} {y}) scale({s})">{one}</g>' for x, y, s in (paws or PAWS))


def bootie_shape(fill, extra=""):
    return g(f'<path d="M-24 4 C-26 -12 -16 -20 0 -20 C16 -20 26 -12 24 4 C24 14 14 16 0 16 C-14 16 -24 14 -24 4 Z" fill="{fill}"/>' + extra, 4)


def sneaker_side():  # one sneaker seen from the side, toe to the right
    return g('<path d="M-26 -14 C-26 -20 -18 -22 -12 -18 L2 -8 C14 -6 26 -2 28 8 L28 12 L-26 12 Z" fill="#e8384f"/>'
             '<path d="M-26 6 L28 6 L28 12 C10 16 -10 16 -26 12 Z" fill="#ffffff"/>'
             '<path d="M-8 -14 L-2 -6 M-2 -16 L4 -8" fill="none" stroke="#ffffff" stroke-width="3"/>'
             '<path d="M12 -2 C18 -2 24 0 26 4" fill="none" stroke="#ffffff" stroke-width="3"/>', 3.5)


def shoe1_one():
    return bootie_shape("#e8384f", '<path d="M-22 6 C-22 14 -12 16 0 16 C12 16 22 14 22 6 Z" fill="#ffffff"/>'
                        '<path d="M-8 -12 L8 -6 M8 -12 L-8 -6" fill="none" stroke="#ffffff" stroke-width="3"/>')


def shoe1():  # red sneakers with white toe caps and laces
    return booties(bootie_shape("#e8384f", '<path d="M-22 6 C-22 14 -12 16 0 16 C12 16 22 14 22 6 Z" fill="#ffffff"/>'
                                '<path d="M-8 -12 L8 -6 M8 -12 L-8 -6" fill="none" stroke="#ffffff" stroke-width="3"/>'))


def shoe2():  # yellow rain boots
    return booties(g('<path d="M-18 -30 L18 -30 L18 -4 C26 0 28 8 24 14 L-22 14 C-24 4 -20 -2 -18 -4 Z" fill="#ffc61a"/>'
                     '<path d="M-20 -30 L20 -30 L20 -22 L-20 -22 Z" fill="#ffe680"/>'
                     '<path d="M-22 10 L24 10" fill="none" stroke-width="3"/>', 4))


def shoe3():  # pink booties with a pompom
    return booties(bootie_shape("#ff9ec0", '<path d="M-24 -6 C-12 -2 12 -2 24 -6" fill="none" stroke="#ffffff" stroke-width="5"/>'
                                '<circle cx="0" cy="-18" r="8" fill="#ffffff"/>'))


def shoe4():  # blue sneakers with a white stripe and sole
    return booties(bootie_shape("#3f9be0", '<path d="M-24 8 C-20 16 20 16 24 8" fill="none" stroke="#ffffff" stroke-width="6"/>'
                                '<path d="M-14 -4 L10 -14" fill="none" stroke="#ffffff" stroke-width="5"/>'))


def shoe5():  # purple party shoes with a star
    return booties(bootie_shape("#a67cff", f'<path d="{star_path(0, -2, 10)}" fill="#ffd23f" stroke-width="2"/>'))


def shoe6():  # green frog slippers
    return booties(bootie_shape("#7ed957", '<circle cx="-10" cy="-18" r="7" fill="#ffffff"/><circle cx="10" cy="-18" r="7" fill="#ffffff"/>'
                                '<circle cx="-10" cy="-18" r="3" fill="#3a2618" stroke="none"/><circle cx="10" cy="-18" r="3" fill="#3a2618" stroke="none"/>'
                                '<path d="M-10 4 Q0 10 10 4" fill="none" stroke-width="2.5"/>'))


KINDS = {
    "dress": [dress1, dress2, dress3, dress4, dress5, dress6, dress7, dress8, dress9, dress10, dress11, dress12],
    "hat": [hat1, hat2, hat3, hat4, hat5, hat6],
    "collar": [neck1, neck2, neck3, neck4, neck5, neck6],
    "glasses": [glass1, glass2, glass3, glass4, glass5, glass6],
    "ear": [ear1, ear2, ear3, ear4, ear5, ear6],
    "shoes": [shoe1, shoe2, shoe3, shoe4, shoe5, shoe6],
}

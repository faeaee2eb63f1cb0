#!/usr/bin/env python3
"""Writes art/dress/ribbons.svg: the six hair ribbons of the forelock (groups item1..item6), in
the horse model's coordinates (origin on the ground between the hooves; the forelock sits at
about (96, -290))."""

import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "ribbons.svg")
INK = "#3a2618"


def bow(fill, cx, cy, s, extra="", tails=True):
    """A bow tied on its knot at (cx, cy): two loops, a knot and (optionally) two short tails."""
    t = f'<g transform="translate({cx} {cy}) scale({s})" stroke="{INK}" stroke-width="{3 / s:.2f}" stroke-linejoin="round">'
    if tails:
        t += f'<path d="M-3 4 L-11 21 L-4 19 L-1 24 L3 6 Z M3 4 L11 21 L4 19 L1 24 L-3 6 Z" fill="{fill}"/>'
    t += f'<path d="M-2 -1 C-14 -18 -30 -16 -29 -3 C-28 9 -14 8 -2 2 Z M2 -1 C14 -18 30 -16 29 -3 C28 9 14 8 2 2 Z" fill="{fill}"/>'
    t += extra
    t += f'<rect x="-6" y="-6.5" width="12" height="13" rx="4" fill="{fill}"/>'
    t += '<path d="M-22 -7 C-20 -12 -14 -12 -10 -8 M22 -7 C20 -12 14 -12 10 -8" fill="none" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round" stroke-opacity="0.7"/>'
    return t + "</g>"


def band(p0, p1, p2, w0, w1):
    """A ribbon along the quadratic curve p0-p1-p2 as a filled outline, w0 wide at p0 and w1 at p2."""
    left, right = [], []
    for k in range(13):
        t = k / 12
        x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
        y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        dx = 2 * (1 - t) * (p1[0] - p0[0]) + 2 * t * (p2[0] - p1[0])
        dy = 2 * (1 - t) * (p1[1] - p0[1]) + 2 * t * (p2[1] - p1[1])
        n = math.hypot(dx, dy) or 1
        h = (w0 + (w1 - w0) * t) / 2
        left.append((x - dy / n * h, y + dx / n * h))
        right.append((x + dy / n * h, y - dx / n * h))
    pts = left + right[::-1]
    return "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"


def item1():
    # A big red satin bow with long swallow-tailed streamers.
    s = f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">'
    s += '<path d="M92 -286 C84 -272 78 -262 74 -246 L82 -250 L84 -241 C90 -258 95 -270 98 -284 Z" fill="#c92a3e"/>'
    s += '<path d="M100 -286 C108 -272 114 -262 118 -246 L110 -250 L108 -241 C102 -258 97 -270 94 -284 Z" fill="#c92a3e"/>'
    s += "</g>"
    return s + bow("#e8384f", 96, -292, 1.45, tails=False)


def item2():
    # A pink bow with white polka dots and two wavy ribbons hanging from it.
    tails = f'<g stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">'
    for side in (-1, 1):
        tails += (f'<path d="{band((96 + side * 4, -290), (96 + side * 22, -276), (96 + side * 10, -254), 7, 5)}"'
                  ' fill="#ff8fc0"/>')
    tails += "</g>"
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="2.6" fill="#ffffff" stroke="none"/>'
                   for x, y in ((-20, -6), (-13, 1), (-22, 2), (20, -6), (13, 1), (22, 2), (-14, -9), (14, -9)))
    return tails + bow("#ff8fc0", 96, -294, 1.35, extra=dots, tails=False)


def item3():
    # The forelock plaited down the forehead with a blue ribbon woven in, a small blue bow below.
    s = f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">'
    for k in range(5):
        y = -300 + k * 10
        x = 96 + (3 if k % 2 else -3)
        s += f'<ellipse cx="{x}" cy="{y}" rx="8" ry="6.5" fill="#6b3a22"/>'
        s += f'<path d="M{x - 7} {y + 2} Q{x} {y - 4} {x + 7} {y + 2}" fill="none" stroke="#3d8bff" stroke-width="3.2" stroke-linecap="round"/>'
    s += "</g>"
    return s + bow("#3d8bff", 96, -252, 0.8)


def item4():
    # Rainbow streamers fanning out of a knot on the forelock.
    colours = ["#e8384f", "#ff9a3a", "#ffd84a", "#6fc456", "#3d8bff", "#b06bff"]
    s = f'<g stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">'
    for n, c in enumerate(colours):
        a = math.radians(-150 + n * 24)
        end = (96 + 34 * math.cos(a), -292 + 30 * math.sin(a) - 6)
        mid = (96 + 18 * math.cos(a) + 6 * math.sin(a), -292 + 16 * math.sin(a) - 8)
        s += f'<path d="{band((96, -292), mid, end, 4, 7)}" fill="{c}"/>'
    for n, c in enumerate(colours[::2]):
        x = 90 + n * 6
        s += f'<path d="{band((96, -290), (x - 4, -276), (x - 2, -260), 4, 6)}" fill="{c}"/>'
    s += '<circle cx="96" cy="-291" r="6.5" fill="#ffffff" stroke-width="3"/>'
    return s + "</g>"


def item5():
    # A yellow show rosette with a star in the middle and two tails.
    s = f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">'
    s += '<path d="M90 -284 L82 -254 L88 -257 L91 -250 L96 -282 Z" fill="#ff9a3a"/>'
    s += '<path d="M102 -284 L110 -254 L104 -257 L101 -250 L96 -282 Z" fill="#ff9a3a"/>'
    pts = []
    for k in range(24):
        a = k / 24 * 2 * math.pi
        r = 19 if k % 2 == 0 else 15
        pts.append((96 + r * math.cos(a), -292 + r * math.sin(a)))
    s += '<path d="M' + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + ' Z" fill="#ffd84a"/>'
    s += '<circle cx="96" cy="-292" r="10" fill="#ff9a3a"/>'
    star = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = 7 if k % 2 == 0 else 3
        star.append((96 + r * math.cos(a), -292 + r * math.sin(a)))
    s += '<path d="M' + " L".join(f"{x:.1f} {y:.1f}" for x, y in star) + ' Z" fill="#ffffff" stroke-width="1.6"/>'
    return s + "</g>"


def item6():
    # A purple ribbon band tied round the forelock, a white daisy on its knot.
    s = f'<g transform="translate(0 7)" stroke="{INK}" stroke-width="3" stroke-linejoin="round">'
    s += '<path d="M68 -300 C82 -290 110 -290 124 -300 L126 -291 C110 -281 82 -281 66 -291 Z" fill="#b06bff"/>'
    s += '<path d="M64 -294 L52 -280 L60 -280 L58 -271 L70 -288 Z" fill="#8a45e0"/>'
    s += '<path d="M71 -296 C82 -288 110 -288 121 -296" fill="none" stroke="#ffffff" stroke-width="2" stroke-opacity="0.6"/>'
    for k in range(8):
        a = k / 8 * 2 * math.pi
        s += f'<ellipse cx="{66 + 9 * math.cos(a):.1f}" cy="{-294 + 9 * math.sin(a):.1f}" rx="5.5" ry="4" transform="rotate({math.degrees(a):.0f} {66 + 9 * math.cos(a):.1f} {-294 + 9 * math.sin(a):.1f})" fill="#ffffff" stroke-width="2"/>'
    s += '<circle cx="66" cy="-294" r="5" fill="#ffd84a" stroke-width="2"/>'
    return s + "</g>"


def main():
    parts = [item1(), item2(), item3(), item4(), item5(), item6()]
    body = "\n".join(f'<g id="item{n}">{p}</g>' for n, p in enumerate(parts, 1))
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="380" height="370" viewBox="-200 -360 380 370">\n'
           "  <!-- Hair ribbons on the forelock: red bow with streamers, pink polka-dot bow with curls,"
           " blue ribbon plait, rainbow streamers, yellow rosette, purple band with a daisy."
           " Written by generator/gen_ribbons.py. -->\n" + body + "\n</svg>\n")
    with open(OUT, "w") as f:
        f.write(svg)


if __name__ == "__main__":
    main()

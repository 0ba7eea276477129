#!/usr/bin/env python3
"""Writes a drawing of N paths (10 curved anchors each, the same density as bench/geometry's
generated documents) and two session scripts over it: one that opens it and quits, one that also
moves the Gaugewren Tool M times across the view. The difference of their run times is the cost
of the moves.

    make_session.py DIR [N] [M]
"""
import math
import os
import random
import sys

out = sys.argv[1]
paths = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
moves = int(sys.argv[3]) if len(sys.argv) > 3 else 4000
side = math.sqrt(paths) * 60
rng = random.Random(paths)
os.makedirs(out, exist_ok=True)

with open(os.path.join(out, "drawing.svg"), "w") as svg:
    svg.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{side:.0f}pt" height="{side:.0f}pt" '
              f'viewBox="0 0 {side:.0f} {side:.0f}">\n')
    for p in range(paths):
        x, y = rng.uniform(0, side), rng.uniform(0, side)
        anchors = []
        for _ in range(10):
            hx, hy = rng.uniform(-8, 8), rng.uniform(-8, 8)
            anchors.append(((x, y), (x - hx, y - hy), (x + hx, y + hy)))
            x, y = x + rng.uniform(-25, 25), y + rng.uniform(-25, 25)
        d = [f"M {anchors[0][0][0]:.2f} {anchors[0][0][1]:.2f}"]
        for a, b in zip(anchors, anchors[1:]):
            d.append(f"C {a[2][0]:.2f} {a[2][1]:.2f} {b[1][0]:.2f} {b[1][1]:.2f} "
                     f"{b[0][0]:.2f} {b[0][1]:.2f}")
        svg.write(f'<path id="p{p}" fill="none" stroke="#000" d="{" ".join(d)}"/>\n')
    svg.write("</svg>\n")

head = [f"start", f"open {os.path.join(out, 'drawing.svg')}",
        f"view 1200 900 zoom 1 origin {side / 2 - 600:.0f} {side / 2 + 450:.0f}",
        'tool "Gaugewren Tool"']
with open(os.path.join(out, "open.script"), "w") as script:
    script.write("\n".join(head + ["quit"]) + "\n")
with open(os.path.join(out, "moves.script"), "w") as script:
    lines = list(head)
    for i in range(moves):
        turn = 2 * math.pi * i / moves
        lines.append(f"move {600 + 560 * math.sin(3 * turn):.0f} {450 + 420 * math.sin(4 * turn + 0.5):.0f}")
    script.write("\n".join(lines + ["quit"]) + "\n")

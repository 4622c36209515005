#!/usr/bin/env python3
"""Writes the project's stand-in pictures as SVG files into data/art/ and prints their rows for
data/resources.tsv. Every picture is drawn here from simple shapes, seeded and deterministic, so a
later artist can replace any SVG file by hand without touching code. Frames are laid out on the
sheet in a grid, left to right and top to bottom, as the resources table's frames column says.

    python3 tools/artgen/make_art.py            # rewrites data/art/*.svg, prints the table rows
"""
import math
import os
import random
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data', 'art')
INK = '#1a1208'   # outline colour of every figure
# Stars and snow are bluish and the title's letters pale gold: pure white is left to the texts the
# menus and overlays draw over them, so a frame's white pixels still tell text.
STAR = '#c0d4ff'


def f(v):
    return ('%.2f' % v).rstrip('0').rstrip('.')


def sw(fw, fh, k=28.0):
    return max(0.8, min(fw, fh) / k)


def ellipse(cx, cy, rx, ry, fill, stroke=INK, w=1.0, extra=''):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="%s"%s/>' % (
        f(cx), f(cy), f(max(rx, 0.3)), f(max(ry, 0.3)), fill, stroke, f(w), extra)


def poly(points, fill, stroke=INK, w=1.0, extra=''):
    return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s/>' % (
        ' '.join('%s,%s' % (f(x), f(y)) for x, y in points), fill, stroke, f(w), extra)


def rect(x, y, w_, h_, fill, stroke=INK, w=1.0, r=0, extra=''):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="%s"%s/>' % (
        f(x), f(y), f(w_), f(h_), f(r), fill, stroke, f(w), extra)


def path(d, fill, stroke=INK, w=1.0, extra=''):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"%s/>' % (
        d, fill, stroke, f(w), extra)


def text(x, y, size, s, fill, anchor='middle', weight='bold', stroke=None):
    st = ' stroke="%s" stroke-width="%s"' % (stroke, f(size / 12)) if stroke else ''
    return ('<text x="%s" y="%s" font-family="DejaVu Sans" font-size="%s" font-weight="%s" text-anchor="%s" '
            'fill="%s"%s>%s</text>') % (f(x), f(y), f(size), weight, anchor, fill, st, s)


def rot(cx, cy, deg, body):
    return '<g transform="rotate(%s %s %s)">%s</g>' % (f(deg), f(cx), f(cy), body)


def radial(gid, stops):
    s = ''.join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (o, c, a) for o, c, a in stops)
    return '<radialGradient id="%s" cx="50%%" cy="50%%" r="50%%">%s</radialGradient>' % (gid, s)


def linear(gid, stops, vertical=True):
    s = ''.join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (o, c, a) for o, c, a in stops)
    d = 'x1="0" y1="0" x2="0" y2="1"' if vertical else 'x1="0" y1="0" x2="1" y2="0"'
    return '<linearGradient id="%s" %s>%s</linearGradient>' % (gid, d, s)



# ---- the crab, the egg city and the chef ------------------------------------------------------------
# The crab's body sheet: frame 0 the shell, 1..4 its four armour panels whole, 5..8 the same panels
# cracked. Every frame has the body's size and centre, so the panels land on the shell by their
# frames alone. The panels sit where the stage effects burst: 1 upper left, 2 upper right, 3 outer
# left, 4 outer right (in units right and up from the body's point, which lies 20 below the shell's
# centre).
CRAB_PANELS = {1: (-48, 78), 2: (48, 78), 3: (-100, 48), 4: (100, 48)}


def crabBody(i, n, fw, fh, p):
    w = sw(fw, fh, 60)
    cx, cy = fw / 2, fh / 2
    if i == 0:
        out = ''
        for side in (-1, 1):   # stubby legs under the shell
            for k in range(3):
                x0 = cx + side * (40 + 30 * k)
                out += path('M%s %s L%s %s L%s %s' % (f(x0), f(cy + 10), f(x0 + side * 22), f(cy + 62), f(x0 + side * 12), f(cy + 96)), 'none', '#8a2418', w * 5)
        out += ellipse(cx, cy - 20, fw * .44, fh * .33, '#d8482c', INK, w * 1.5)
        out += ellipse(cx, cy - 40, fw * .34, fh * .2, '#ec6a40', 'none', 0)
        for side in (-1, 1):   # eyes on stalks
            out += path('M%s %s L%s %s' % (f(cx + side * 26), f(cy - 90), f(cx + side * 34), f(cy - 112)), 'none', INK, w * 3)
            out += ellipse(cx + side * 34, cy - 116, 12, 12, '#ffffff', INK, w)
            out += ellipse(cx + side * 34, cy - 114, 5, 6, '#000000', 'none', 0)
        out += path('M%s %s Q%s %s %s %s' % (f(cx - 30), f(cy + 30), f(cx), f(cy + 48), f(cx + 30), f(cy + 30)), 'none', INK, w * 2)
        return out
    panel = (i - 1) % 4 + 1
    cracked = i >= 5
    px, py = CRAB_PANELS[panel]
    x, y = cx + px, cy - py
    col = '#6a7078' if cracked else '#a8b0bc'
    out = rot(x, y, {1: -12, 2: 12, 3: -30, 4: 30}[panel], rect(x - 26, y - 17, 52, 34, col, INK, w * 1.2, 8) +
              ''.join(ellipse(x + dx, y + dy, 2.5, 2.5, '#404040', 'none', 0) for dx in (-19, 19) for dy in (-10, 10)))
    if cracked:   # a zigzag crack and a green glow through the hole
        out += ellipse(x, y, 9, 6, '#40ff60', INK, w * .6)
        out += path('M%s %s L%s %s L%s %s L%s %s L%s %s' % (f(x - 24), f(y - 10), f(x - 10), f(y + 2), f(x - 2), f(y - 6), f(x + 10), f(y + 8), f(x + 24), f(y + 2)), 'none', '#101010', w * 1.6)
    return out


def crabLink(i, n, fw, fh, p):
    """A tentacle link lies behind its joint: from the joint before (96 to the left) to its own knob
    at the frame's centre. Frame 1 is the mirrored link of the left arms."""
    w = sw(fw, fh, 20)
    cx, cy = fw / 2, fh / 2
    flip = -1 if i % 2 else 1
    out = rect(cx - 92, cy - 11, 90, 22, '#c84028', INK, w, 8)
    for k in range(3):
        out += rect(cx - 82 + 26 * k, cy - 13, 12, 26, '#8a8e96', INK, w * .6, 3)
    out += poly([(cx - 70, cy + flip * 11), (cx - 40, cy + flip * 20), (cx - 20, cy + flip * 11)], '#8a2418', INK, w * .6)
    out += ellipse(cx, cy, 12, 12, '#a8b0bc', INK, w) + ellipse(cx, cy, 4, 4, '#404040', 'none', 0)
    return out


def crabTip(i, n, fw, fh, p):
    """Frame 0 the cargo launcher (a scoop past its joint where the cargo rides), frame 1 the laser
    (a nozzle to its muzzle 30 past the joint)."""
    w = sw(fw, fh, 24)
    cx, cy = fw / 2, fh / 2
    out = rect(cx - 70, cy - 12, 70, 24, '#c84028', INK, w, 8)
    if i == 0:
        out += path('M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z' % (f(cx), f(cy - 16), f(cx + 28), f(cy - 30), f(cx + 44), f(cy - 20),
                                                                   f(cx + 44), f(cy + 20), f(cx + 28), f(cy + 30), f(cx), f(cy + 16)), '#8a8e96', INK, w)
        out += ellipse(cx + 30, cy, 10, 14, '#505860', 'none', 0)
    else:
        out += rect(cx - 4, cy - 8, 34, 16, '#8a8e96', INK, w, 3) + ellipse(cx + 30, cy, 6, 9, '#ffd040', INK, w * .6)
        out += ellipse(cx - 36, cy, 9, 9, '#ffd040', INK, w * .6)
    return out


def eggCity(i, n, fw, fh, p):
    """A city inside a giant egg: towers and domes behind glass, lit windows, a metal base ring."""
    w = sw(fw, fh, 90)
    cx, cy = fw / 2, fh / 2 - 10
    rx, ry = fw * .41, fh * .47
    out = ellipse(cx, cy, rx, ry, '#f4ead0', INK, w * 2)
    out += ellipse(cx, cy + ry * .18, rx * .86, ry * .7, '#1c2a48', INK, w)
    rnd = random.Random(59)
    for k in range(11):   # towers on the skyline
        x = cx - rx * .7 + k * rx * .14
        h = ry * (.3 + .55 * rnd.random())
        top = cy + ry * .7 - h
        out += rect(x, top, rx * .11, h, ['#5a6a8a', '#6a7a9a', '#4a5a7a'][k % 3], INK, w * .6)
        for row in range(int(h // 26)):
            out += rect(x + rx * .03, top + 10 + row * 26, rx * .05, 8, '#ffe070', 'none', 0)
    for dx in (-.35, .3):
        out += ellipse(cx + rx * dx, cy + ry * .55, rx * .2, ry * .12, '#80c0e0', INK, w * .6)
    out += rect(cx - rx * .9, cy + ry * .72, rx * 1.8, ry * .12, '#8a8e96', INK, w * 1.2, 10)
    out += path('M%s %s Q%s %s %s %s' % (f(cx - rx * .6), f(cy - ry * .75), f(cx - rx * .2), f(cy - ry * .92), f(cx + rx * .1), f(cy - ry * .85)), 'none', '#ffffff', w * 4)
    return out


def chefBody(i, n, fw, fh, p):
    """The chef robot: a barrel torso (below the point), a round head with a tall white hat above."""
    w = sw(fw, fh, 70)
    cx, cy = fw / 2, fh / 2
    out = ellipse(cx, cy + 60, 70, 66, '#c8ccd4', INK, w * 1.4)
    out += rect(cx - 40, cy + 30, 80, 16, '#8a8e96', INK, w, 6)
    for k in (-1, 0, 1):
        out += ellipse(cx + 26 * k, cy + 76, 7, 7, '#ff5030', INK, w * .6)
    out += ellipse(cx, cy - 55, 35, 33, '#dfe3ea', INK, w * 1.2)
    for side in (-1, 1):
        out += ellipse(cx + side * 13, cy - 58, 8, 9, '#40e0ff', INK, w * .8)
    out += path('M%s %s Q%s %s %s %s' % (f(cx - 14), f(cy - 38), f(cx), f(cy - 30), f(cx + 14), f(cy - 38)), 'none', INK, w * 1.5)
    out += rect(cx - 28, cy - 100, 56, 18, '#ffffff', INK, w)
    for dx in (-18, 0, 18):
        out += ellipse(cx + dx, cy - 108, 17, 16, '#ffffff', INK, w)
    return out


def chefApron(i, n, fw, fh, p):
    """The apron below the torso, its hem fluttering from frame to frame (the point is the frame's
    centre; the apron hangs from 40 to 150 below it, wider than the torso at its hem)."""
    w = sw(fw, fh, 60)
    cx, cy = fw / 2, fh / 2
    ph = 2 * math.pi * i / max(n, 1)
    hem = ' '.join('L%s %s' % (f(cx + 84 - 168 * k / 8.0), f(cy + 148 + 8 * math.sin(ph + k * 1.2))) for k in range(9))
    out = path('M%s %s L%s %s %s Z' % (f(cx - 50), f(cy + 40), f(cx + 50), f(cy + 40), hem), '#ffffff', INK, w)
    for k in range(1, 4):
        out += path('M%s %s L%s %s' % (f(cx - 50 + 25 * k), f(cy + 40), f(cx - 84 + 42 * k), f(cy + 146)), 'none', '#c0c4cc', w * .6)
    return out


def chefArm(i, n, fw, fh, p):
    """Frames 0 and 1: the right and the left arm strips (a jointed sleeve along x); frame 2: the hand."""
    w = sw(fw, fh, 16)
    cx, cy = fw / 2, fh / 2
    if i < 2:
        col = '#c8ccd4' if i == 0 else '#b8bcc4'
        out = rect(2, cy - 9, fw - 4, 18, col, INK, w, 8)
        for k in range(1, 6):
            out += path('M%s %s V%s' % (f(fw * k / 6.0), f(cy - 9), f(cy + 9)), 'none', '#6a7078', w * .8)
        return out
    out = ellipse(cx + 10, cy, 20, 18, '#dfe3ea', INK, w)
    for dy in (-12, 0, 12):
        out += rect(cx + 22, cy + dy - 4, 16, 8, '#c8ccd4', INK, w * .6, 4)
    return out

# ---- figures: each draws frame i of n into a box of fw x fh ------------------------------------------

def hen(i, n, fw, fh, p):
    body = p.get('colour', '#f4f0e6')
    w = sw(fw, fh)
    cx, cy = fw * 0.5, fh * 0.56
    flap = math.sin(2 * math.pi * i / max(n, 1))          # wings up and down over the cycle
    out = []
    out.append(path('M%s %s l%s %s M%s %s l%s %s' % (f(cx - fw * .08), f(fh * .78), f(-fw * .04), f(fh * .16),
                                                      f(cx + fw * .08), f(fh * .78), f(fw * .04), f(fh * .16)),
                    'none', '#e09a20', w * 1.6))
    for side in (-1, 1):   # wings behind the body, raised or lowered
        ang = side * (-25 + 55 * flap)
        wing = ellipse(cx + side * fw * .27, cy - fh * .02, fw * .20, fh * .09, p.get('wing', '#d8cfbf'), INK, w)
        out.append(rot(cx + side * fw * .12, cy, ang, wing))
    out.append(ellipse(cx, cy, fw * .24, fh * .26, body, INK, w))
    out.append(ellipse(cx, fh * .25, fw * .14, fh * .14, body, INK, w))
    for k in range(3):     # comb
        out.append(ellipse(cx - fw * .06 + k * fw * .06, fh * .11, fw * .04, fh * .05, '#d82020', INK, w * .7))
    out.append(poly([(cx - fw * .05, fh * .28), (cx + fw * .05, fh * .28), (cx, fh * .37)], '#f0a818', INK, w * .7))
    out.append(ellipse(cx, fh * .39, fw * .025, fh * .04, '#d82020', INK, w * .5))  # wattle
    for side in (-1, 1):
        out.append(ellipse(cx + side * fw * .055, fh * .22, fw * .022, fh * .028, '#101010', 'none', 0))
    if p.get('suit'):
        out.append(rect(cx - fw * .2, cy + fh * .05, fw * .4, fh * .08, p['suit'], INK, w * .7))
    return ''.join(out)


def bossChickBody(i, n, fw, fh, p):
    """Frame 0 the boss chick's body; frame 1 its body and wings again in pale grey, drawn over the
    first and tinted by the game, so that each copy of the brood wears its own colour."""
    if i == 0:
        return hen(0, 1, fw, fh, p)
    w = sw(fw, fh)
    cx, cy = fw * 0.5, fh * 0.56
    out = []
    for side in (-1, 1):
        wing = ellipse(cx + side * fw * .27, cy - fh * .02, fw * .20, fh * .09, '#d8d8d8', INK, w)
        out.append(rot(cx + side * fw * .12, cy, side * -25, wing))
    out.append(ellipse(cx, cy, fw * .24, fh * .26, '#f4f4f4', INK, w))
    out.append(ellipse(cx, cy + fh * .06, fw * .14, fh * .14, '#ffffff', 'none', 0))
    return ''.join(out)


def chick(i, n, fw, fh, p):
    w = sw(fw, fh)
    cx, cy = fw / 2, fh * .55
    hop = math.sin(2 * math.pi * i / max(n, 1)) * fh * .04
    return ''.join([ellipse(cx, cy - hop, fw * .34, fh * .32, p.get('colour', '#ffd83a'), INK, w),
                    ellipse(cx + fw * .18, cy - hop, fw * .12, fh * .08, '#f2be20', INK, w * .7),
                    poly([(cx - fw * .07, cy - fh * .05 - hop), (cx + fw * .07, cy - fh * .05 - hop), (cx, cy + fh * .06 - hop)],
                         '#f07818', INK, w * .7),
                    ellipse(cx - fw * .1, cy - fh * .14 - hop, fw * .035, fh * .04, '#101010', 'none', 0),
                    ellipse(cx + fw * .1, cy - fh * .14 - hop, fw * .035, fh * .04, '#101010', 'none', 0)])


def egg(i, n, fw, fh, p):
    w = sw(fw, fh, 18)
    cx = fw / 2
    d = 'M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (
        f(cx), f(fh * .06), f(cx + fw * .48), f(fh * .06), f(cx + fw * .46), f(fh * .94), f(cx), f(fh * .94),
        f(cx - fw * .46), f(fh * .94), f(cx - fw * .48), f(fh * .06), f(cx), f(fh * .06))
    out = [path(d, p.get('colour', '#f6eedc'), INK, w),
           ellipse(cx - fw * .14, fh * .3, fw * .06, fh * .1, '#ffffff', 'none', 0, ' opacity="0.7"')]
    if p.get('crack') and i > 0:
        k = i / max(n - 1, 1)
        out.append(path('M%s %s l%s %s l%s %s l%s %s' % (f(fw * .12), f(fh * .5), f(fw * .2 * k + 2), f(-fh * .08),
                                                         f(fw * .2 * k + 2), f(fh * .1), f(fw * .25 * k + 2), f(-fh * .1)),
                        'none', INK, w))
    return ''.join(out)


def coin(i, n, fw, fh, p):
    w = sw(fw, fh, 16)
    turn = abs(math.cos(math.pi * i / max(n, 1)))      # a coin turning about its upright axis
    rx = max(fw * .42 * turn, fw * .07)
    out = [ellipse(fw / 2 + fw * .03, fh / 2, rx, fh * .42, '#a8741a', INK, w),
           ellipse(fw / 2, fh / 2, rx, fh * .42, p.get('colour', '#ffcc30'), INK, w)]
    if turn > .35:
        out.append(ellipse(fw / 2, fh / 2, rx * .62, fh * .26, 'none', '#b8861e', w))
        out.append(ellipse(fw / 2, fh / 2, rx * .2, fh * .1, '#fff0a0', 'none', 0))
    return ''.join(out)


def ship(i, n, fw, fh, p):
    w = sw(fw, fh, 24)
    cx, cy = fw / 2, fh / 2
    body = p.get('colour', '#c8d4e0')
    bank = math.sin(2 * math.pi * i / max(n, 1)) if p.get('bank') else 0
    hull = [(cx, fh * .06), (cx + fw * .12, fh * .45), (cx + fw * (.44 - .1 * bank), fh * .8),
            (cx + fw * .14, fh * .78), (cx + fw * .1, fh * .92), (cx - fw * .1, fh * .92), (cx - fw * .14, fh * .78),
            (cx - fw * (.44 + .1 * bank), fh * .8), (cx - fw * .12, fh * .45)]
    g = poly(hull, body, INK, w) + ellipse(cx, fh * .42, fw * .06, fh * .13, p.get('cockpit', '#40b8ff'), INK, w * .7)
    g += rect(cx - fw * .3, fh * .7, fw * .05, fh * .12, p.get('trim', '#e03030'), INK, w * .5)
    g += rect(cx + fw * .25, fh * .7, fw * .05, fh * .12, p.get('trim', '#e03030'), INK, w * .5)
    if p.get('spin'):
        return rot(cx, cy, 360.0 * i / n, g)
    return g


def rocket(i, n, fw, fh, p):
    """A rocket nose to the right, the way it flies (shots turn with their course): the ship's
    hull drawn upright in the turned frame and turned a quarter clockwise."""
    return '<g transform="translate(%s 0) rotate(90)">%s</g>' % (f(fw), ship(i, n, fh, fw, p))


def flame(i, n, fw, fh, p):
    k = 0.6 + 0.4 * abs(math.sin(math.pi * (i + 1) / (n + 1) * 2))
    return (ellipse(fw / 2, fh * .5 * k, fw * .3, fh * .48 * k, p.get('colour', '#ff8020'), 'none', 0, ' opacity="0.85"') +
            ellipse(fw / 2, fh * .4 * k, fw * .14, fh * .3 * k, '#fff4a0', 'none', 0))


def playerShip(i, n, fw, fh, p):
    """The player's ship, nose to the right (the direction of travel), its left side up. Banked
    frames run from full left (frame 0) over level (the middle frame) to full right (the last):
    the ship turns its belly the way it moves, so the wing on that side spreads (where the wing
    glow stretches) and the other one is foreshortened and in shadow, and the cockpit slides
    towards the moving side. The hull is near white so that the player's colour tints it."""
    w = sw(fw, fh, 24)
    cx, cy = fw / 2, fh / 2
    body = p.get('colour', '#eef2f6')
    bank = -1 + 2.0 * i / (n - 1) if n > 1 else 0
    up = fh * .44 * (1 - .55 * max(bank, 0))       # the left wing (image top)
    down = fh * .44 * (1 - .55 * max(-bank, 0))    # the right wing (image bottom)
    hull = [(fw * .94, cy), (fw * .55, cy - fh * .12), (fw * .2, cy - up), (fw * .22, cy - fh * .14),
            (fw * .08, cy - fh * .1), (fw * .08, cy + fh * .1), (fw * .22, cy + fh * .14), (fw * .2, cy + down),
            (fw * .55, cy + fh * .12)]
    g = poly(hull, body, INK, w)
    shade = '#5a6470'
    if bank < 0:
        g += poly([(fw * .55, cy + fh * .12), (fw * .2, cy + down), (fw * .22, cy + fh * .14)], shade, INK, w * .5)
    elif bank > 0:
        g += poly([(fw * .55, cy - fh * .12), (fw * .2, cy - up), (fw * .22, cy - fh * .14)], shade, INK, w * .5)
    g += ellipse(fw * .58, cy + fh * .12 * bank, fw * .13, fh * .06, p.get('cockpit', '#40b8ff'), INK, w * .7)
    g += rect(fw * .3, cy - up * .8, fw * .12, fh * .05, p.get('trim', '#e03030'), INK, w * .5)
    g += rect(fw * .3, cy + down * .8 - fh * .05, fw * .12, fh * .05, p.get('trim', '#e03030'), INK, w * .5)
    return g


def playerFlame(i, n, fw, fh, p):
    """Frame i is the flame of player i, in that player's colour: yellow, green, orange, blue."""
    colours = p.get('colours', ['#ffff00', '#80ff00', '#ff8000', '#0080ff'])
    c = colours[i % len(colours)]
    return (ellipse(fw / 2, fh * .5, fw * .36, fh * .46, c, 'none', 0, ' opacity="0.9"') +
            ellipse(fw / 2, fh * .45, fw * .16, fh * .28, '#ffffff', 'none', 0))


def glowdot(i, n, fw, fh, p):
    gid = 'g%d' % i
    c = p.get('colour', '#ffffff')
    grow = 0.55 + 0.45 * (i + 1) / n if n > 1 and p.get('grow', True) else 1.0
    core = p.get('core', '#ffffff')
    return ('<defs>%s</defs>' % radial(gid, [(0, core, 1), (.35, c, .85), (1, c, 0)]) +
            ellipse(fw / 2, fh / 2, fw / 2 * grow * p.get('sx', 1), fh / 2 * grow * p.get('sy', 1), 'url(#%s)' % gid, 'none', 0))


def bullet(i, n, fw, fh, p):
    c = p.get('colour', '#ff4040')
    w = sw(fw, fh, 14)
    gid = 'b%d' % i
    k = 1 - 0.15 * i
    return ('<defs>%s</defs>' % radial(gid, [(0, '#ffffff', 1), (.5, c, .9), (1, c, 0)]) +
            ellipse(fw / 2, fh / 2, fw * .5 * k, fh * .5 * k, 'url(#%s)' % gid, 'none', 0) +
            ellipse(fw / 2, fh / 2, fw * .2 * k, fh * .3 * k, c, INK, w * .6))


def streak(i, n, fw, fh, p):
    """A shot's streak lying along +x: faint at its tail (left), brightest at its head (right edge),
    where the shot itself is; frames grow heavier from the first."""
    c = p.get('colour', '#ffa020')
    k = 0.55 + 0.45 * (i % 3) / 2.0
    gid = 's%d' % i
    out = '<defs>%s</defs>' % linear(gid, [(0, c, 0), (.6, c, .6), (.92, '#ffffff', 1), (1, '#ffffff', 1)], vertical=False)
    h = fh * k
    out += rect(0, (fh - h) / 2, fw, h, 'url(#%s)' % gid, 'none', 0, h / 2)
    out += ellipse(fw - h * .6, fh / 2, h * .55, h * .45, '#ffffff', 'none', 0)
    return out


def beam(i, n, fw, fh, p):
    c = p['colours'][i % len(p['colours'])] if 'colours' in p else p.get('colour', '#40a0ff')
    gid = 'l%d' % i
    out = '<defs>%s</defs>' % linear(gid, [(0, c, 0), (.35, c, .8), (.5, '#ffffff', 1), (.65, c, .8), (1, c, 0)])
    out += rect(0, 0, fw, fh, 'url(#%s)' % gid, 'none', 0)
    if p.get('rings'):
        # Rings seen edge-on: bright bands across the beam that the scroll carries along.
        for k in range(p['rings']):
            x = (k + .5) * fw / p['rings']
            out += ellipse(x, fh / 2, fw / (6.0 * p['rings']), fh * .45, 'none', '#ffffff', max(1, fw / (24.0 * p['rings'])))
    if p.get('zig'):
        rnd = random.Random(i * 7 + 3)
        # Both ends level in the middle, so that the bolt runs on unbroken where the bar repeats the picture.
        xs = list(range(0, fw, max(2, fw // 12))) + [fw]
        ys = [fh / 2 + rnd.uniform(-fh * .35, fh * .35) for x in xs]
        ends = [(0, fh / 2), (4, fh / 2)] + [(x, y) for x, y in zip(xs, ys) if 8 <= x <= fw - 8] + [(fw - 4, fh / 2), (fw, fh / 2)]
        pts = ' '.join('%s,%s' % (f(x), f(y)) for x, y in ends)
        out += '<polyline points="%s" fill="none" stroke="#ffffff" stroke-width="%s"/>' % (pts, f(max(1, fh / 10)))
    return out


def stripes(i, n, fw, fh, p):
    out = rect(0, 0, fw, fh, p.get('colour', '#ffd000'), 'none', 0)
    step = fh
    for x in range(-fh + (i * step // max(n, 1)), fw + fh, step):
        out += poly([(x, fh), (x + fh / 2, 0), (x + fh, 0), (x + fh / 2, fh)], p.get('second', '#181818'), 'none', 0)
    return out


def barrierBlocks(i, n, fw, fh, p):
    """Frame 3k + s is block kind k (A1, A2, A3, B1, B2, C1) at damage stage s: each kind its own
    pair of colours, each stage more cracks."""
    kinds = p.get('kinds', [])
    if i >= 3 * len(kinds):
        return ''
    colour, second = kinds[i // 3]
    out = stripes(0, 1, fw, fh, {'colour': colour, 'second': second})
    out += rect(0.5, 0.5, fw - 1, fh - 1, 'none', INK, 1)
    for c in range(i % 3):
        x = fw * (0.3 + 0.4 * c)
        out += path('M%s 0 L%s %s L%s %s L%s %s' % (f(x), f(x - 4), f(fh * 0.35), f(x + 3), f(fh * 0.6), f(x - 2), f(fh)),
                    'none', INK, 1.5)
    return out


def panel(i, n, fw, fh, p):
    cs = p.get('colours', ['#80ff00', '#184018'])
    b, fill = cs[(2 * i) % len(cs)], cs[(2 * i + 1) % len(cs)]
    w = max(2, p.get('border', 3))
    return rect(w / 2, w / 2, fw - w, fh - w, fill, b, w, p.get('r', 4), ' fill-opacity="0.88"')


def speechBubble(i, n, fw, fh, p):
    """Frames 0 and 1: the first speaker (green rim), 2 and 3: the second (orange rim); the odd
    frames have the tail on the right. The bubble stretches the frame in nine pieces with 15-pixel
    borders and pads its text by only 20 pixels in all: the rims are thin (the top one ends 3
    pixels down, the body's bottom one 13 pixels up) and the tail fits in the bottom border."""
    rim = ['#40ff90', '#ff9020'][(i // 2) % 2]
    body = rect(2, 2, fw - 4, fh - 14, '#10141c', rim, 2, 10, ' fill-opacity="0.92"')
    tail = [(8, fh - 14), (20, fh - 14), (4, fh - 1)]
    joint = 9
    if i % 2:
        tail = [(fw - x, y) for x, y in tail]
        joint = fw - 18
    return body + poly(tail, "#10141c", rim, 2) + rect(joint, fh - 15, 9, 4, "#10141c", "none", 0)


def ring(i, n, fw, fh, p):
    w = min(fw, fh) * p.get('width', .08)
    return ellipse(fw / 2, fh / 2, fw / 2 - w, fh / 2 - w, 'none', p.get('colour', '#ffffff'), w * 2 * (1 - 0.1 * i))


def ringStrip(i, n, fw, fh, p):
    """A blast ring's cross-section, wrapped round the ring: the inner edge (top) fades out, the
    outer edge (bottom) is the bright front. A picture of a whole ring would wrap into petals."""
    c = p.get('colour', '#ffffff')
    gid = 'r%d' % i
    out = '<defs>%s</defs>' % linear(gid, [(0, c, 0), (.55, c, .55), (.82, '#ffffff', 1), (1, c, 0)])
    return out + rect(0, 0, fw, fh, 'url(#%s)' % gid, 'none', 0)


def playerRing(i, n, fw, fh, p):
    """Frame i is the arrival ring of player i, in that player's colour: yellow, green, orange, blue.
    Like the blast rings, a cross-section that the ring wraps round itself: a whole ring in a frame
    would wrap into petals."""
    colours = p.get('colours', ['#ffff00', '#80ff00', '#ff8000', '#0080ff'])
    return ringStrip(i, n, fw, fh, {'colour': colours[i % len(colours)]})


def shard(i, n, fw, fh, p):
    rnd = random.Random(p.get('seed', 1) * 31 + i)
    pts = []
    for k in range(p.get('corners', 5)):
        a = 2 * math.pi * k / p.get('corners', 5) + rnd.uniform(-.3, .3)
        r = rnd.uniform(.25, .48)
        pts.append((fw / 2 + math.cos(a) * fw * r, fh / 2 + math.sin(a) * fh * r))
    return poly(pts, p.get('colour', '#909090'), INK, sw(fw, fh, 16), p.get('extra', ''))


def nut(i, n, fw, fh, p):
    pts = [(fw / 2 + math.cos(math.pi / 3 * k) * fw * .44, fh / 2 + math.sin(math.pi / 3 * k) * fh * .44) for k in range(6)]
    return poly(pts, '#a0a4a8', INK, sw(fw, fh, 14)) + ellipse(fw / 2, fh / 2, fw * .17, fh * .17, '#303030', INK, 1)


def screw(i, n, fw, fh, p):
    w = sw(fw, fh, 14)
    return (rect(fw * .4, fh * .3, fw * .2, fh * .64, '#b0b0b0', INK, w) + ellipse(fw / 2, fh * .24, fw * .34, fh * .16, '#c8c8c8', INK, w) +
            path('M%s %s h%s' % (f(fw * .3), f(fh * .24), f(fw * .4)), 'none', INK, w))


def giftbox(i, n, fw, fh, p):
    w = sw(fw, fh, 18)
    c = p.get('colour', '#e03050')
    return (rect(fw * .1, fh * .3, fw * .8, fh * .62, c, INK, w, 2) + rect(fw * .05, fh * .2, fw * .9, fh * .16, c, INK, w, 2) +
            rect(fw * .43, fh * .2, fw * .14, fh * .72, '#ffe040', INK, w * .6))


def giftbow(i, n, fw, fh, p):
    w = sw(fw, fh, 16)
    return (ellipse(fw * .3, fh * .5, fw * .25, fh * .3, '#ffe040', INK, w) + ellipse(fw * .7, fh * .5, fw * .25, fh * .3, '#ffe040', INK, w) +
            ellipse(fw / 2, fh / 2, fw * .12, fh * .14, '#f0b000', INK, w))


def atom(i, n, fw, fh, p):
    w = sw(fw, fh, 20)
    out = ''
    for k in range(3):
        out += rot(fw / 2, fh / 2, 60 * k + 360.0 * i / max(n, 1) / 3,
                   ellipse(fw / 2, fh / 2, fw * .44, fh * .15, 'none', p.get('colour', '#60c0ff'), w * 1.4))
    return out + ellipse(fw / 2, fh / 2, fw * .13, fh * .13, '#ff5050', INK, w)


def key(i, n, fw, fh, p):
    w = sw(fw, fh, 14)
    c = p.get('colour', '#ffd040')
    return (ellipse(fw * .28, fh / 2, fw * .2, fh * .22, c, INK, w) + ellipse(fw * .28, fh / 2, fw * .07, fh * .08, '#302000', 'none', 0) +
            rect(fw * .45, fh * .44, fw * .48, fh * .12, c, INK, w) + rect(fw * .7, fh * .54, fw * .07, fh * .16, c, INK, w) +
            rect(fw * .83, fh * .54, fw * .07, fh * .2, c, INK, w))


FOODS = ['drumstick', 'burger', 'apple', 'cheese', 'fries', 'sausage', 'donut', 'pizza', 'icecream', 'roast']


def food(i, n, fw, fh, p):
    w = sw(fw, fh, 16)
    kind = FOODS[i % len(FOODS)] if 'kind' not in p else p['kind']
    cx, cy = fw / 2, fh / 2
    if kind == 'drumstick':
        return rot(cx, cy, -35, rect(cx - fw * .05, cy, fw * .1, fh * .4, '#f4ecd8', INK, w) + ellipse(cx, cy - fh * .1, fw * .24, fh * .28, '#c0692a', INK, w))
    if kind == 'burger':
        return (ellipse(cx, cy - fh * .12, fw * .4, fh * .2, '#e0a040', INK, w) + rect(fw * .1, cy - fh * .04, fw * .8, fh * .1, '#603010', INK, w, 3) +
                rect(fw * .08, cy + fh * .05, fw * .84, fh * .06, '#40c040', INK, w * .6, 2) + rect(fw * .1, cy + fh * .1, fw * .8, fh * .14, '#e0a040', INK, w, 4))
    if kind == 'apple':
        return ellipse(cx, cy + fh * .05, fw * .36, fh * .34, '#d02828', INK, w) + rect(cx - 1, fh * .1, 2.5, fh * .16, '#603010', INK, w * .5) + ellipse(cx + fw * .12, fh * .16, fw * .1, fh * .05, '#40b030', INK, w * .5)
    if kind == 'cheese':
        return poly([(fw * .1, fh * .75), (fw * .9, fh * .75), (fw * .9, fh * .45), (fw * .1, fh * .3)], '#ffd840', INK, w) + ellipse(fw * .6, fh * .6, fw * .07, fh * .06, '#e0a820', 'none', 0)
    if kind == 'fries':
        out = ''.join(rect(fw * (.25 + .1 * k), fh * (.15 + .04 * (k % 2)), fw * .07, fh * .5, '#ffe070', INK, w * .6) for k in range(5))
        return out + poly([(fw * .2, fh * .45), (fw * .8, fh * .45), (fw * .7, fh * .9), (fw * .3, fh * .9)], '#e02020', INK, w)
    if kind == 'sausage':
        return rot(cx, cy, 20, rect(fw * .1, cy - fh * .14, fw * .8, fh * .28, '#b04828', INK, w, fh * .14))
    if kind == 'donut':
        return ellipse(cx, cy, fw * .4, fh * .38, '#d89048', INK, w) + ellipse(cx, cy, fw * .34, fh * .3, '#f070b0', 'none', 0) + ellipse(cx, cy, fw * .12, fh * .11, '#000000', INK, w, ' fill-opacity="0"')
    if kind == 'pizza':
        return poly([(cx, fh * .9), (fw * .1, fh * .15), (fw * .9, fh * .15)], '#ffd060', INK, w) + ''.join(ellipse(fw * x, fh * y, fw * .06, fh * .06, '#c02020', 'none', 0) for x, y in ((.4, .3), (.6, .35), (.5, .55)))
    if kind == 'icecream':
        return poly([(fw * .3, fh * .45), (fw * .7, fh * .45), (cx, fh * .95)], '#d8a060', INK, w) + ellipse(cx, fh * .35, fw * .24, fh * .2, '#ffd0e0', INK, w)
    return ellipse(cx, cy, fw * .4, fh * .3, '#a85020', INK, w) + ellipse(cx - fw * .1, cy - fh * .08, fw * .12, fh * .06, '#d88040', 'none', 0)


def medal(i, n, fw, fh, p):
    w = sw(fw, fh, 16)
    # Fifteen medals: a colour each, and their number, so neighbours in the cabinet differ.
    cols = ['#ffd040', '#d0d0d8', '#d08040', '#60c0ff', '#ff6080', '#80e060', '#c080ff', '#ffffff',
            '#40e0d0', '#ffa0d0', '#a0a040', '#e06020', '#8080ff', '#c0ffc0', '#ff4040']
    c = cols[i % len(cols)]
    return (poly([(fw * .3, 0), (fw * .45, fh * .45), (fw * .55, fh * .45), (fw * .7, 0)], ['#2050d0', '#d02030'][i % 2], INK, w) +
            ellipse(fw / 2, fh * .65, fw * .3, fh * .3, c, INK, w) + text(fw / 2, fh * .75, fh * .28, str(i + 1), INK))


def creature(i, n, fw, fh, p):
    """A round body with eyes and limbs: the bosses' and enemies' parts. Frames squash and blink."""
    w = sw(fw, fh, 22)
    c = p.get('colour', '#c04040')
    k = 1 + 0.06 * math.sin(2 * math.pi * i / max(n, 1))
    cx, cy = fw / 2, fh / 2
    out = ''
    for leg in range(p.get('legs', 0)):
        a = math.pi * (leg + .5) / p['legs']
        out += path('M%s %s L%s %s' % (f(cx), f(cy), f(cx + math.cos(a) * fw * .48), f(cy + math.sin(a) * fh * .48 * k)), 'none', p.get('limb', c), w * 2.5)
    out += ellipse(cx, cy, fw * .4 / k, fh * .36 * k, c, INK, w)
    if p.get('stripes'):
        for s in range(3):
            out += rect(cx - fw * .3, cy - fh * .2 + s * fh * .15, fw * .6, fh * .05, p['stripes'], 'none', 0)
    blink = (i % 4 == 3)
    for side in (-1, 1):
        out += ellipse(cx + side * fw * .13, cy - fh * .1, fw * .08, fh * (.01 if blink else .08), '#ffffff', INK, w * .6)
        if not blink:
            out += ellipse(cx + side * fw * .13, cy - fh * .08, fw * .03, fh * .04, '#000000', 'none', 0)
    if p.get('label'):
        out += text(cx, cy + fh * .25, fh * .14, p['label'], '#ffffff', stroke=INK)
    return out


def invaderChunk(i, n, fw, fh, p):
    """Frame k is chunk kind k of the giant invader: 0 plain, 1 and 2 its rounded left and right
    corners, 3 and 4 the two shades of its checkered belly, 5 a glowing stud, 6 an eye. Square
    blocks, so that a wall of them reads as one creature with holes shot in it."""
    body, dark, light = p.get('colour', '#d050d0'), p.get('dark', '#8a2a8a'), p.get('light', '#f0a0f0')
    m = 1.0
    fill = {3: dark, 4: light}.get(i, body)
    out = ''
    if i == 1:
        out += path('M%s %s L%s %s L%s %s L%s %s Q%s %s %s %s Z' % (f(fw * .45), f(m), f(fw - m), f(m), f(fw - m), f(fh - m),
                    f(m), f(fh - m), f(m), f(m), f(fw * .45), f(m)), fill, INK, 1)
    elif i == 2:
        out += path('M%s %s L%s %s L%s %s L%s %s Q%s %s %s %s Z' % (f(fw * .55), f(m), f(m), f(m), f(m), f(fh - m),
                    f(fw - m), f(fh - m), f(fw - m), f(m), f(fw * .55), f(m)), fill, INK, 1)
    else:
        out += rect(m, m, fw - 2 * m, fh - 2 * m, fill, INK, 1)
    # A bevel: light along the top, dark along the bottom.
    out += rect(m + 2, m + 2, fw - 2 * m - 4, 3, light if i != 4 else '#ffffff', 'none', 0, extra=' opacity="0.7"')
    out += rect(m + 2, fh - m - 5, fw - 2 * m - 4, 3, dark if i != 3 else '#401040', 'none', 0, extra=' opacity="0.7"')
    if i == 3:
        out += rect(fw * .3, fh * .3, fw * .4, fh * .4, body, INK, 1)
    elif i == 4:
        out += ellipse(fw / 2, fh / 2, fw * .14, fh * .14, dark, INK, 1)
    elif i == 5:
        out += ellipse(fw / 2, fh / 2, fw * .3, fh * .3, '#ffe040', INK, 1)
        out += ellipse(fw * .44, fh * .42, fw * .1, fh * .1, '#ffffff', 'none', 0)
    elif i == 6:
        out += ellipse(fw / 2, fh / 2, fw * .38, fh * .34, '#ffffff', INK, 1)
        out += ellipse(fw / 2, fh * .55, fw * .16, fh * .18, '#000000', 'none', 0)
    return out


def limb(i, n, fw, fh, p):
    w = sw(fw, fh, 16)
    c = p.get('colour', '#f4f0e6')
    ang = -30 + 60.0 * i / max(n - 1, 1)
    return rot(fw / 2, fh * .2, ang, rect(fw * .38, fh * .1, fw * .24, fh * .75, c, INK, w, fw * .1) + ellipse(fw / 2, fh * .85, fw * .18, fh * .1, p.get('tip', '#f0a818'), INK, w))


def feather(i, n, fw, fh, p):
    w = sw(fw, fh, 20)
    body = ellipse(fw / 2, fh / 2, fw * .16, fh * .44, p.get('colour', '#f8f4ea'), INK, w) + path('M%s %s L%s %s' % (f(fw / 2), f(fh * .06), f(fw / 2), f(fh * .96)), 'none', '#a09080', w)
    return rot(fw / 2, fh / 2, 360.0 * i / max(n, 1) if n > 1 else 25, body)


def planet(i, n, fw, fh, p):
    cols = p.get('colours', ['#4080e0', '#d09040', '#a040c0', '#40c080', '#e05030', '#80c0ff'])
    c = cols[i % len(cols)]
    w = sw(fw, fh, 40)
    gid = 'p%d' % i
    out = '<defs>%s</defs>' % radial(gid, [(0, '#ffffff', .35), (.6, c, 0), (1, '#000000', .45)])
    out += ellipse(fw / 2, fh / 2, fw * .46, fh * .46, c, INK, w)
    rnd = random.Random(i + p.get('seed', 0))
    for b in range(3):
        out += ellipse(fw / 2, fh * rnd.uniform(.3, .7), fw * .42, fh * .04, '#ffffff', 'none', 0, ' opacity="0.25"')
    out += ellipse(fw / 2, fh / 2, fw * .46, fh * .46, 'url(#%s)' % gid, 'none', 0)
    if p.get('ring'):
        out += ellipse(fw / 2, fh / 2, fw * .49, fh * .12, 'none', '#f0e0a0', w * 2)
    return out


def snowflake(i, n, fw, fh, p):
    w = sw(fw, fh, 14)
    out = ''
    for k in range(6):
        arm = 'M%s %s L%s %s M%s %s l%s %s M%s %s l%s %s' % (
            f(fw / 2), f(fh / 2), f(fw / 2), f(fh * .06), f(fw / 2), f(fh * .22), f(-fw * .1), f(-fh * .08), f(fw / 2), f(fh * .22), f(fw * .1), f(-fh * .08))
        out += rot(fw / 2, fh / 2, 60 * k, path(arm, 'none', STAR, w))
    return out


def crosshair(i, n, fw, fh, p):
    w = sw(fw, fh, 14)
    c = p.get('colour', '#ff4040')
    return ellipse(fw / 2, fh / 2, fw * .36, fh * .36, 'none', c, w) + path('M%s 0 V%s M0 %s H%s' % (f(fw / 2), f(fh), f(fh / 2), f(fw)), 'none', c, w)


def pushpin(i, n, fw, fh, p):
    # Frame 0 marks the player's own place (red), frame 1 the other peer's (blue).
    w = sw(fw, fh, 14)
    head, shine = [('#e02020', '#ffa0a0'), ('#2060e0', '#a0c0ff')][i % 2]
    return (path('M%s %s L%s %s' % (f(fw * .5), f(fh * .5), f(fw * .5), f(fh * .98)), 'none', '#c0c0c0', w * 1.5) +
            ellipse(fw / 2, fh * .3, fw * .3, fh * .26, head, INK, w) + ellipse(fw * .42, fh * .22, fw * .08, fh * .07, shine, 'none', 0))


def ufo(i, n, fw, fh, p):
    # A clear dome over the top half (the pilot sprite under the body shows through it) and the
    # disc below the centre.
    w = sw(fw, fh, 24)
    out = ellipse(fw / 2, fh * .36, fw * .26, fh * .28, '#c8f0ff', INK, w, ' fill-opacity="0.22"')
    out += ellipse(fw * .42, fh * .24, fw * .05, fh * .08, '#ffffff', 'none', 0, ' opacity="0.6"')
    out += ellipse(fw / 2, fh * .66, fw * .47, fh * .14, '#9098a8', INK, w)
    for k in range(5):
        on = (k + i) % 2 == 0
        out += ellipse(fw * (.18 + .16 * k), fh * .68, fw * .035, fh * .035, '#ffe040' if on else '#604000', INK, w * .4)
    return out


def ufoPilot(i, n, fw, fh, p):
    # Only the top half of a frame shows through the saucer's dome (the body's disc hides the
    # rest), so each pilot is a head up there: 0-1 alien, 2-3 chick, 4-5 chicken (the odd frames
    # after the dome cracked: dazed eyes and the cracks), 6 the chicken's wings over the rim.
    w = sw(fw, fh, 24)
    cx, cy = fw / 2, fh * .32
    kind, cracked = i // 2, i % 2 == 1
    out = ''
    if kind == 3:
        for side in (-1, 1):
            out += rot(cx + side * fw * .36, fh * .52, side * -25,
                       ellipse(cx + side * fw * .36, fh * .52, fw * .14, fh * .07, '#f4f0e6', INK, w))
        return out
    if kind == 0:
        out += path('M%s %s l%s %s M%s %s l%s %s' % (f(cx - fw * .12), f(cy - fh * .2), f(-fw * .08), f(-fh * .1),
                                                      f(cx + fw * .12), f(cy - fh * .2), f(fw * .08), f(-fh * .1)), 'none', INK, w)
        out += ellipse(cx, cy, fw * .3, fh * .25, '#60e040', INK, w)
        eye, beak = '#101010', None
    elif kind == 1:
        out += ellipse(cx, cy, fw * .28, fh * .25, '#ffe030', INK, w)
        eye, beak = '#101010', '#ff7010'
    else:
        for k in range(3):
            out += ellipse(cx - fw * .09 + k * fw * .09, cy - fh * .24, fw * .065, fh * .07, '#e01818', INK, w * .6)
        out += ellipse(cx, cy, fw * .27, fh * .25, '#ffffff', INK, w)
        out += ellipse(cx + fw * .02, cy + fh * .2, fw * .04, fh * .06, '#e01818', INK, w * .5)
        eye, beak = '#101010', '#f0a818'
    for side in (-1, 1):
        ex = cx + side * fw * .12
        if cracked:
            out += path('M%s %s l%s %s M%s %s l%s %s' % (f(ex - fw * .05), f(cy - fh * .09), f(fw * .1), f(fh * .1),
                                                          f(ex + fw * .05), f(cy - fh * .09), f(-fw * .1), f(fh * .1)),
                        'none', eye, w)
        else:
            big = kind == 0
            out += ellipse(ex, cy - fh * .04, fw * (.08 if big else .045), fh * (.09 if big else .05), eye, 'none', 0)
    if beak:
        out += poly([(cx - fw * .08, cy + fh * .04), (cx + fw * .08, cy + fh * .04), (cx, cy + fh * .15)], beak, INK, w * .6)
    if cracked:
        out += path('M%s %s l%s %s l%s %s l%s %s M%s %s l%s %s l%s %s' % (
            f(fw * .1), f(fh * .04), f(fw * .14), f(fh * .14), f(fw * .1), f(-fh * .06), f(fw * .16), f(fh * .16),
            f(fw * .66), f(fh * .02), f(fw * .1), f(fh * .12), f(fw * .1), f(fh * .02)), 'none', '#ffffff', w * 1.3)
    return out


def astronaut(i, n, fw, fh, p):
    w = sw(fw, fh, 20)
    g = (rect(fw * .3, fh * .4, fw * .4, fh * .4, '#f0f0f0', INK, w, 4) + ellipse(fw / 2, fh * .3, fw * .2, fh * .18, '#f0f0f0', INK, w) +
         ellipse(fw / 2, fh * .3, fw * .13, fh * .1, '#3080c0', INK, w * .6) + rect(fw * .18, fh * .45, fw * .12, fh * .08, '#f0f0f0', INK, w) +
         rect(fw * .7, fh * .45, fw * .12, fh * .08, '#f0f0f0', INK, w))
    return rot(fw / 2, fh / 2, 360.0 * i / max(n, 1), g)


def droid(i, n, fw, fh, p):
    w = sw(fw, fh, 20)
    eye = ['#ff3030', '#ff9030', '#30ff60', '#3090ff'][i % 4]
    return (rect(fw * .15, fh * .2, fw * .7, fh * .6, '#8890a0', INK, w, 6) + rect(fw * .25, fh * .35, fw * .5, fh * .18, '#202830', INK, w * .6, 3) +
            ellipse(fw / 2, fh * .44, fw * .08 + i, fh * .06, eye, 'none', 0) + path('M%s %s V%s' % (f(fw / 2), f(fh * .2), f(fh * .05)), 'none', INK, w))


def plainball(i, n, fw, fh, p):
    w = sw(fw, fh, 20)
    c = p.get('colour', '#ffffff')
    out = ellipse(fw / 2, fh / 2, fw * .44, fh * .44, c, INK, w)
    if p.get('patch'):
        out += ''.join(poly([(fw / 2 + math.cos(a + math.pi / 5 * k) * fw * .14, fh / 2 + math.sin(a + math.pi / 5 * k) * fh * .14) for k in range(0, 10, 2)], p['patch'], INK, w * .5) for a in (0,))
    if p.get('label'):
        out += text(fw / 2, fh * .62, fh * .34, p['label'], '#ffffff', stroke=INK)
    return out


def worldmap(i, n, fw, fh, p):
    """An equirectangular map: longitude -180..180 left to right, latitude 90..-90 top to bottom."""
    def pt(lon, lat):
        return ((lon + 180) / 360.0 * fw, (90 - lat) / 180.0 * fh)
    lands = [
        [(-165, 68), (-140, 70), (-95, 72), (-80, 62), (-60, 55), (-66, 45), (-80, 30), (-81, 25), (-97, 27), (-105, 20), (-95, 15),
         (-83, 9), (-80, 8), (-90, 15), (-106, 23), (-117, 32), (-124, 42), (-124, 48), (-135, 58), (-160, 58)],
        [(-80, 10), (-60, 10), (-50, 0), (-35, -7), (-40, -22), (-58, -38), (-66, -55), (-73, -50), (-71, -18), (-80, -2)],
        [(-10, 36), (-9, 43), (-2, 48), (-5, 58), (10, 58), (5, 62), (20, 70), (40, 68), (60, 70), (100, 76), (140, 72), (180, 68),
         (160, 60), (140, 50), (128, 35), (121, 22), (108, 12), (100, 2), (95, 16), (78, 8), (72, 20), (57, 25), (44, 12),
         (35, 30), (28, 36), (10, 38)],
        [(-17, 15), (-10, 5), (8, 4), (10, -2), (12, -17), (19, -35), (30, -31), (40, -15), (41, -2), (51, 11), (43, 12),
         (33, 31), (10, 37), (-6, 36)],
        [(114, -22), (122, -18), (136, -12), (142, -11), (153, -26), (150, -37), (140, -38), (130, -32), (115, -34)],
        [(-180, -78), (180, -78), (180, -90), (-180, -90)],
        [(-52, 60), (-45, 82), (-20, 82), (-22, 70), (-40, 64)],
    ]
    gid = 'sea'
    out = '<defs>%s</defs>' % linear(gid, [(0, '#0a2a5a', 1), (.5, '#134a8a', 1), (1, '#0a2a5a', 1)])
    out += rect(0, 0, fw, fh, 'url(#sea)', 'none', 0)
    for lon in range(-180, 181, 30):
        x, _ = pt(lon, 0)
        out += path('M%s 0 V%s' % (f(x), f(fh)), 'none', '#3a70b0', 1)
    for lat in range(-60, 61, 30):
        _, y = pt(0, lat)
        out += path('M0 %s H%s' % (f(y), f(fw)), 'none', '#3a70b0', 1)
    for land in lands:
        out += poly([pt(*q) for q in land], '#4a9a40', '#1e4a18', 2)
    return out


def logo(i, n, fw, fh, p):
    gid = 'lg%d' % i
    out = '<defs>%s</defs>' % linear(gid, [(0, '#fff6a0', 1), (.5, '#ffb020', 1), (1, '#c04010', 1)])
    if i == 0:
        out += text(fw / 2, fh * .62, fh * .5, 'KR7', 'url(#%s)' % gid, stroke=INK)
        out += text(fw / 2, fh * .92, fh * .24, 'VINDLEDEMO', '#ffe8a0', stroke=INK)
    else:   # drawn over the title later: sparkles at its ends and a gold underline
        for sx, sy, r in ((.16, .3, .16), (.84, .3, .16), (.5, .12, .1)):
            cx, cy, rr = fw * sx, fh * sy, fh * r
            out += poly([(cx, cy - rr), (cx + rr * .25, cy - rr * .25), (cx + rr, cy), (cx + rr * .25, cy + rr * .25),
                         (cx, cy + rr), (cx - rr * .25, cy + rr * .25), (cx - rr, cy), (cx - rr * .25, cy - rr * .25)],
                        '#ffe8a0', 'none', 0)
        out += rect(fw * .22, fh * .95, fw * .56, fh * .04, '#ffc030', 'none', 0)
    return out


def label(i, n, fw, fh, p):
    return text(fw / 2, fh * .62, min(fh * .35, fw / max(len(p.get('text', 'X')), 1) * 1.5), p.get('text', 'X'), p.get('colour', '#ffffff'), stroke=INK)


def dashed(i, n, fw, fh, p):
    out = ''
    for x in range(0, fw, 8):
        out += rect(x + 1, fh * .35, 5, fh * .3, p.get('colour', '#ffffff'), 'none', 0)
    return out


def bars(i, n, fw, fh, p):
    cs = p.get('colours', ['#303030', '#40e040'])
    return rect(1, 1, fw - 2, fh - 2, cs[i % len(cs)], INK, 2, min(fw, fh) / 4)


def button(i, n, fw, fh, p):
    w = sw(fw, fh, 14)
    sym = p.get('symbols', ['◀', '▶', '▲', '●', '■'])[i % 5]
    return ellipse(fw / 2, fh / 2, fw * .44, fh * .44, '#ffffff', INK, w, ' fill-opacity="0.35"') + text(fw / 2, fh * .64, fh * .4, sym, '#ffffff', stroke=INK)


def flagsheet(i, n, fw, fh, p):
    """The 15 flags, in the order en fr de it es ru he el pl ro pt ja ko cs nl."""
    code = ['en', 'fr', 'de', 'it', 'es', 'ru', 'he', 'el', 'pl', 'ro', 'pt', 'ja', 'ko', 'cs', 'nl'][i]
    m = 4
    x0, y0, W, H = m, fh * .18, fw - 2 * m, fh * .64
    out = ''

    def hb(cols, weights=None):
        weights = weights or [1] * len(cols)
        tot, y, s = sum(weights), y0, ''
        for c, wt in zip(cols, weights):
            s += rect(x0, y, W, H * wt / tot, c, 'none', 0)
            y += H * wt / tot
        return s

    def vb(cols, weights=None):
        weights = weights or [1] * len(cols)
        tot, x, s = sum(weights), x0, ''
        for c, wt in zip(cols, weights):
            s += rect(x, y0, W * wt / tot, H, c, 'none', 0)
            x += W * wt / tot
        return s
    if code == 'en':
        out = rect(x0, y0, W, H, '#1a3a8a', 'none', 0)
        out += path('M%s %s L%s %s M%s %s L%s %s' % (f(x0), f(y0), f(x0 + W), f(y0 + H), f(x0 + W), f(y0), f(x0), f(y0 + H)), 'none', '#ffffff', H * .16)
        out += path('M%s %s L%s %s M%s %s L%s %s' % (f(x0), f(y0), f(x0 + W), f(y0 + H), f(x0 + W), f(y0), f(x0), f(y0 + H)), 'none', '#d01830', H * .06)
        out += rect(x0, y0 + H * .38, W, H * .24, '#ffffff', 'none', 0) + rect(x0 + W * .42, y0, W * .16, H, '#ffffff', 'none', 0)
        out += rect(x0, y0 + H * .43, W, H * .14, '#d01830', 'none', 0) + rect(x0 + W * .46, y0, W * .08, H, '#d01830', 'none', 0)
    elif code == 'fr': out = vb(['#1a3a9a', '#ffffff', '#e02030'])
    elif code == 'de': out = hb(['#000000', '#dd0000', '#ffce00'])
    elif code == 'it': out = vb(['#009246', '#ffffff', '#ce2b37'])
    elif code == 'es': out = hb(['#c60b1e', '#ffc400', '#c60b1e'], [1, 2, 1])
    elif code == 'ru': out = hb(['#ffffff', '#1c3fa0', '#d52b1e'])
    elif code == 'he':
        out = hb(['#ffffff', '#0038b8', '#ffffff', '#0038b8', '#ffffff'], [1, 1.2, 4, 1.2, 1])
        cx, cy, r = x0 + W / 2, y0 + H / 2, H * .18
        for a0 in (90, 270):
            out += poly([(cx + r * math.cos(math.radians(a0 + 120 * k)), cy - r * math.sin(math.radians(a0 + 120 * k))) for k in range(3)], 'none', '#0038b8', H * .04)
    elif code == 'el':
        out = hb(['#0d5eaf', '#ffffff'] * 4 + ['#0d5eaf'])
        out += rect(x0, y0, W * .38, H * 5 / 9, '#0d5eaf', 'none', 0) + rect(x0, y0 + H * 2 / 9, W * .38, H / 9, '#ffffff', 'none', 0) + rect(x0 + W * .15, y0, W * .08, H * 5 / 9, '#ffffff', 'none', 0)
    elif code == 'pl': out = hb(['#ffffff', '#dc143c'])
    elif code == 'ro': out = vb(['#002b7f', '#fcd116', '#ce1126'])
    elif code == 'pt': out = vb(['#006600', '#ff0000'], [2, 3]) + ellipse(x0 + W * .4, y0 + H / 2, H * .2, H * .2, '#ffcc00', INK, 1)
    elif code == 'ja': out = rect(x0, y0, W, H, '#ffffff', 'none', 0) + ellipse(x0 + W / 2, y0 + H / 2, H * .3, H * .3, '#bc002d', 'none', 0)
    elif code == 'ko':
        out = rect(x0, y0, W, H, '#ffffff', 'none', 0) + ellipse(x0 + W / 2, y0 + H / 2, H * .25, H * .25, '#cd2e3a', 'none', 0)
        out += path('M%s %s a%s %s 0 0 0 %s 0 Z' % (f(x0 + W / 2 - H * .25), f(y0 + H / 2), f(H * .25), f(H * .25), f(H * .5)), '#0047a0', 'none', 0)
    elif code == 'cs': out = hb(['#ffffff', '#d7141a']) + poly([(x0, y0), (x0 + W * .5, y0 + H / 2), (x0, y0 + H)], '#11457e', 'none', 0)
    elif code == 'nl': out = hb(['#ae1c28', '#ffffff', '#21468b'])
    return out + rect(x0, y0, W, H, 'none', INK, 1.5) + text(fw / 2, fh * .97, fh * .14, code.upper(), '#ffffff', stroke=INK)


def starfield(i, n, fw, fh, p):
    """Stars of three sizes over a faint nebula, seeded; tinted for the variants."""
    rnd = random.Random(p.get('seed', 7))
    tint = p.get('colour', '#ffffff')
    out = rect(0, 0, fw, fh, p.get('sky', '#000004'), 'none', 0)
    out += '<defs>%s</defs>' % radial('neb', [(0, tint, .22), (1, tint, 0)])
    for k in range(5):   # each cloud also drawn a tile away on every side, so the tile repeats seamlessly
        x, y, rx, ry = rnd.uniform(0, fw), rnd.uniform(0, fh), rnd.uniform(fw * .1, fw * .3), rnd.uniform(fh * .08, fh * .25)
        for dx in (-fw, 0, fw):
            for dy in (-fh, 0, fh):
                out += ellipse(x + dx, y + dy, rx, ry, 'url(#neb)', 'none', 0)
    # Fill-opacity, not opacity, on the many one-paint shapes here and in the galaxy: the renderer
    # draws an element with opacity on a layer of its own as large as the picture, thousands of them.
    for k in range(p.get('count', 500)):
        x, y = rnd.uniform(0, fw), rnd.uniform(0, fh)
        size = rnd.choice([.5, .5, .5, .8, .8, 1.2, 1.8])
        if p.get('streak'):
            ln = size * rnd.uniform(8, 30)
            out += rect(x, y, size, ln, tint if rnd.random() < .5 else STAR, 'none', 0, extra=' fill-opacity="%s"' % f(rnd.uniform(.4, 1)))
        else:
            out += ellipse(x, y, size, size, tint if rnd.random() < .4 else STAR, 'none', 0, ' fill-opacity="%s"' % f(rnd.uniform(.4, 1)))
    return out


def galaxy(i, n, fw, fh, p):
    """A two-armed spiral galaxy seen aslant, filling its whole picture, which is drawn at its own
    size behind the galaxy map: the route, its names and every place the map's camera stands lie
    on the galaxy. The picture is a JPEG without alpha drawn over black, so its haze fades out only
    near the picture's edges. No colour has a green above 190: where the galaxy and the captions'
    white letters meet, the letters still tell themselves apart."""
    rnd = random.Random(11)
    cx, cy = fw / 2.0, fh / 2.0
    R = fw / 2.0      # the disk's radius in its own plane
    q = fh / float(fw)   # the tilt squashes the disk to the picture's shape

    def at(r, a):
        return cx + r * math.cos(a), cy + r * math.sin(a) * q

    def cloud(x, y, rx, ry, fill, extra=''):
        # Thousands of these: no stroke attributes, to keep the file small.
        return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>' % (f(x), f(y), f(rx), f(ry), fill, extra)

    defs = (radial('haze', [(0, '#40307a', 1), (.55, '#2c1f66', .92), (.82, '#180e44', .75), (1, '#000000', 0)]) +
            radial('arm', [(0, '#6478d8', .42), (.6, '#4858b0', .18), (1, '#4858b0', 0)]) +
            radial('dust', [(0, '#000000', .3), (1, '#000000', 0)]) +
            radial('knot', [(0, '#ff70b4', .8), (1, '#ff70b4', 0)]) +
            radial('core', [(0, '#ffbe80', 1), (.25, '#eea070', .85), (.6, '#a05a80', .35), (1, '#402050', 0)]) +
            radial('nucleus', [(0, '#ffbe80', 1), (1, '#ffbe80', 0)]))
    out = rect(0, 0, fw, fh, '#000000', 'none', 0) + '<defs>%s</defs>' % defs
    out += ellipse(cx, cy, fw * .5, fh * .5, 'url(#haze)', 'none', 0)
    # The arms: logarithmic spirals from a tenth of the radius out to nine tenths in 1.75 turns,
    # soft bright clouds with dark dust on their inner side and pink knots of young stars.
    turns = 1.75 * 2 * math.pi
    pitch = math.log(9.0) / turns
    arms = []
    for arm in (0.0, math.pi):
        for k in range(180):
            th = turns * k / 179.0
            r = .1 * R * math.exp(pitch * th) * rnd.uniform(.97, 1.03)
            arms.append((r, th + arm))
    for r, a in arms:
        x, y = at(r, a)
        w = R * (.05 + .05 * r / R)
        fade = min(1.0, (1 - r / R) * 6)
        out += cloud(x, y, w, w * q, 'url(#arm)', ' fill-opacity="%s"' % f(fade))
    # The dust: many small overlapping clouds, so that the lane reads as one ragged band.
    for arm in (0.0, math.pi):
        for k in range(420):
            th = turns * k / 419.0
            r = .1 * R * math.exp(pitch * th) * .95 * rnd.uniform(.98, 1.02)
            x, y = at(r, th + arm - .05)
            w = R * (.012 + .02 * r / R) * rnd.uniform(.6, 1.4)
            out += cloud(x, y, w * 1.6, w * q, 'url(#dust)')
    for k in range(120):
        r, a = rnd.choice(arms)
        x, y = at(r + rnd.gauss(0, R * .02), a + rnd.gauss(0, .05))
        w = rnd.uniform(6, 16)
        out += cloud(x, y, w, w * .7, 'url(#knot)')
    out += ellipse(cx, cy, fw * .14, fh * .2, 'url(#core)', 'none', 0)
    out += ellipse(cx, cy, fw * .025, fh * .05, 'url(#nucleus)', 'none', 0)
    # Stars: half along the arms, half over the disk, thinning out towards its rim.
    for k in range(2600):
        if k % 2 == 0:
            r, a = rnd.choice(arms)
            r += rnd.gauss(0, R * .04)
            a += rnd.gauss(0, .08)
        else:
            r, a = min(rnd.expovariate(1 / (.35 * R)), .97 * R), rnd.uniform(0, 2 * math.pi)
        r = abs(r)
        if r >= .97 * R:
            continue
        x, y = at(r, a)
        size = rnd.choice([.7, .7, .9, .9, 1.2, 1.6])
        colour = rnd.choice(['#a8beff', '#a8beff', '#ffbe80', '#c8b0ff'])
        fade = 1 - (r / R) ** 3
        out += '<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="%s"/>' % (f(x), f(y), f(size), colour, f(rnd.uniform(.35, 1) * fade))
    return out


def explosion(i, n, fw, fh, p):
    k = (i + 1) / n
    c = p.get('colour', '#ff9020')
    gid = 'e%d' % i
    fade = 1 - k * .8
    out = '<defs>%s</defs>' % radial(gid, [(0, p.get('core', '#fff8c0'), fade), (.5, c, fade * .8), (1, c, 0)])
    rnd = random.Random(i * 13 + p.get('seed', 0))
    for b in range(5):
        out += ellipse(fw / 2 + rnd.uniform(-1, 1) * fw * .15 * k, fh / 2 + rnd.uniform(-1, 1) * fh * .15 * k, fw * (.15 + .3 * k), fh * (.15 + .3 * k), 'url(#%s)' % gid, 'none', 0)
    return out


def plasma(i, n, fw, fh, p):
    rnd = random.Random(p.get('seed', 3) + i)
    c = p.get('colour', '#40ffb0')
    out = ''
    out += '<defs>%s</defs>' % radial('pz', [(0, c, .7), (1, c, 0)])
    for k in range(p.get('blobs', 40)):
        out += ellipse(rnd.uniform(0, fw), rnd.uniform(fh * .2, fh * .8), rnd.uniform(fw * .03, fw * .12), rnd.uniform(fh * .1, fh * .3), 'url(#pz)', 'none', 0)
    return out


def burgership(i, n, fw, fh, p):
    w = sw(fw, fh, 20)
    return (ellipse(fw / 2, fh * .35, fw * .45, fh * .28, '#e0a040', INK, w) + rect(fw * .05, fh * .45, fw * .9, fh * .1, '#40c040', INK, w, 3) +
            rect(fw * .06, fh * .55, fw * .88, fh * .14, '#603010', INK, w, 4) + rect(fw * .08, fh * .68, fw * .84, fh * .18, '#e0a040', INK, w, 6) +
            ellipse(fw * .3, fh * .25, fw * .03, fh * .02, '#fff0c0', 'none', 0) + ellipse(fw * .6, fh * .2, fw * .03, fh * .02, '#fff0c0', 'none', 0))


def portal(i, n, fw, fh, p):
    """A swirling gate: a dark eye inside glowing rings, wound by many thin spiral arms."""
    cx, cy = fw / 2, fh / 2
    out = '<defs>%s</defs>' % radial('pt', [(0, '#000000', 1), (.25, '#180838', 1), (.6, '#6020c0', .9), (1, '#c080ff', 0)])
    out += ellipse(cx, cy, fw * .48, fh * .48, 'url(#pt)', 'none', 0)
    w = sw(fw, fh, 110)
    for k, r in enumerate((.14, .21, .28, .35, .42)):
        out += ellipse(cx, cy, fw * r, fh * r, 'none', '#d8b8ff', w * (1.6 - .2 * k), ' opacity="%s"' % f(.75 - .12 * k))
    arms = 18
    for k in range(arms):
        pts = []
        for j in range(13):
            t = j / 12
            r = (.07 + .36 * t) * min(fw, fh)
            a = 2 * math.pi * k / arms + 20 * i * math.pi / 180 + t * math.pi * .8
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        d = 'M' + ' L'.join('%s %s' % (f(x), f(y)) for x, y in pts)
        out += path(d, 'none', '#f0e0ff', w, ' opacity="0.45"')
    return out


def station(i, n, fw, fh, p):
    """A space station: a hexagonal hub between two solar wings, with a docking light."""
    w = sw(fw, fh, 30)
    cx, cy = fw / 2, fh / 2
    out = ''
    for side in (-1, 1):
        out += rect(cx + side * fw * .28 - fw * .18, cy - fh * .1, fw * .36, fh * .2, '#2a4a8a', INK, w)
        for k in range(1, 4):
            out += path('M%s %s V%s' % (f(cx + side * fw * .28 - fw * .18 + k * fw * .09), f(cy - fh * .1), f(cy + fh * .1)), 'none', '#6080c0', w * .6)
    hub = [(cx + math.cos(math.pi / 3 * k) * fw * .16, cy + math.sin(math.pi / 3 * k) * fh * .16) for k in range(6)]
    out += poly(hub, '#b0b4bc', INK, w) + ellipse(cx, cy, fw * .06, fh * .06, '#40ff60', INK, w * .5)
    if i == 1:
        # The second frame: the station drowned in egg white, with the yolk on its hub.
        out += ellipse(cx, cy, fw * .48, fh * .2, '#fffbe8', '#e0d8b0', w, ' fill-opacity="0.92"')
        out += ellipse(cx, cy, fw * .12, fh * .12, '#ffc020', '#c08000', w)
    return out


def cannon(i, n, fw, fh, p):
    w = sw(fw, fh, 24)
    return (rect(fw * .38, fh * .05, fw * .24, fh * .55, '#707880', INK, w, 4) + ellipse(fw / 2, fh * .7, fw * .4, fh * .25, p.get('colour', '#a05030'), INK, w) +
            ellipse(fw / 2, fh * .08, fw * .12, fh * .04, '#202020', INK, w * .6))


# The egg cannon boss, drawn in its own units: it sits on the playfield's right edge facing left.
# Its frames are centred on the boss (its hit circles are placed from the picture's centre), so they
# reach as far left of it, empty there, as its rear masses reach to the right.
EGG_CANNON_X = 320


def eggcannon(i, n, fw, fh, p):
    """Frame 0, the backdrop: a dark armoured housing behind the whole gun. Frame 1, the gun: two
    rust-red rear masses, two pods with their side barrels, the main barrel and, in the middle,
    a big pale egg in its chamber with the inner muzzle glowing on its front. The shapes cover the
    gun's hit circles: centre (84, 0) radius 140, pods (84, +-300) radius 100, rear (160, +-180)
    radius 150; the muzzles at (-118, 0), (-110, +-200) and (-8, 0)."""
    def at(x, y):
        return EGG_CANNON_X + x, fh / 2.0 - y
    w = 6
    if i == 0:
        x0, y0 = at(-30, 410)
        # (clear of the frame's right edge, where the gun's frame begins on the sheet)
        out = rect(x0, y0, 336, 820, '#3a3632', INK, w, 48)
        for k in range(-3, 4):
            bx, by = at(-10, k * 110 + 18)
            out += rect(bx, by, 300, 36, '#4a4540', '#24201c', 3, 10)
        for y in (-360, 360):
            out += ellipse(*at(286, y), 14, 14, '#8a8278', INK, 3)
        return out
    out = ''
    for y in (-180, 180):
        out += ellipse(*at(160, y), 150, 150, '#9a4a2c', INK, w)
        out += ellipse(*at(190, y), 70, 70, '#7a3820', INK, 4)
    for y in (-200, 200):
        bx, by = at(-110, y + 26)
        out += rect(bx, by, 200, 52, '#7c848c', INK, w, 8)
        out += ellipse(*at(-110, y), 12, 26, '#181818', INK, 4)
    for y in (-300, 300):
        out += ellipse(*at(84, y), 100, 100, '#b0682e', INK, w)
        out += ellipse(*at(84, y), 44, 44, '#f0c060', INK, 4)
    bx, by = at(-118, 46)
    out += rect(bx, by, 200, 92, '#8c949c', INK, w, 10)
    out += ellipse(*at(-118, 0), 16, 46, '#181818', INK, 4)
    out += ellipse(*at(84, 0), 150, 140, '#5a5e66', INK, w)
    out += ellipse(*at(96, 0), 100, 120, '#f4ead2', INK, w)
    out += ellipse(*at(70, 40), 26, 34, '#ffffff', 'none', 0, ' fill-opacity="0.7"')
    out += ellipse(*at(-8, 0), 26, 26, '#ff8020', INK, 4)
    return out



def satellite(i, n, fw, fh, p):
    """A satellite gun seen from above, facing +x (its flight angle turns it): a round hull in the
    gun's colour, a barrel to the right and the frame's own motion: spinning barrel stripes, a
    flickering nozzle flame or a pulsing hull, as the 'motion' parameter says."""
    w = sw(fw, fh, 24)
    c = p.get('colour', '#a05030')
    motion = p.get('motion', 'spin')
    r = .3 + (.06 * math.sin(math.pi * i / max(n - 1, 1)) if motion == 'pulse' else 0)
    out = rect(fw * .5, fh * .4, fw * .45, fh * .2, '#707880', INK, w, 2)
    if motion == 'spin':
        y = fh * (.42 + .12 * (i % n) / max(n, 1))
        out += rect(fw * .55, y, fw * .38, fh * .05, '#30343a', 'none', 0)
    elif motion == 'flame' and i > 0:
        out += ellipse(fw * .96, fh / 2, fw * (.02 + .02 * i), fh * (.04 + .02 * i), '#ffb020', 'none', 0)
    return out + ellipse(fw * .42, fh / 2, fw * r, fh * r, c, INK, w) + ellipse(fw * .42, fh / 2, fw * .1, fh * .1, '#f0f0f0', INK, w * .6)


def ammogauge(i, n, fw, fh, p):
    """The rounds left, over the satellite: a bar along its rear edge that empties frame by frame
    (frame 0 full, the last nearly empty)."""
    w = sw(fw, fh, 28)
    left = (n - i) / float(n)
    return (rect(fw * .1, fh * .08, fw * .1, fh * .84, '#202020', INK, w) +
            rect(fw * .1, fh * (.08 + .84 * (1 - left)), fw * .1, fh * .84 * left, p.get('colour', '#60c0ff'), 'none', 0))


def safebox(i, n, fw, fh, p):
    """Damage stage i of n, each plainly more broken than the one before: whole with its dial; a
    long crack and a dent; a second crack, a scorch and a bent corner; the door burst open on the
    glowing inside."""
    k = fw / 96.0
    w = 4 * k
    def pt(x, y):
        return '%s %s' % (f(x * k), f(y * k))
    body = ['#7c8894', '#6c7682', '#5c6470', '#4a505a'][min(i, 3)]
    out = rect(10 * k, 10 * k, 76 * k, 76 * k, body, INK, w, 6 * k)
    out += rect(18 * k, 18 * k, 60 * k, 60 * k, 'none', '#3a4048', 2.5 * k, 3 * k)
    for bx, by in [(16, 16), (80, 16), (16, 80), (80, 80)]:
        out += ellipse(bx * k, by * k, 3 * k, 3 * k, '#c8d0d8', INK, 1.5 * k)
    if i < 3:
        out += ellipse(48 * k, 48 * k, 15 * k, 15 * k, '#c0c8d0', INK, 3.5 * k)
        out += path('M%s L%s M%s L%s M%s L%s M%s L%s' % (pt(48, 36), pt(48, 44), pt(60, 48), pt(52, 48), pt(48, 60), pt(48, 52), pt(36, 48), pt(44, 48)), 'none', INK, 3 * k)
    if i >= 1:
        out += path('M%s L%s L%s L%s' % (pt(86, 30), pt(70, 38), pt(74, 50), pt(60, 58)), 'none', INK, w)
        out += ellipse(28 * k, 70 * k, 9 * k, 6 * k, '#3a4048', 'none', 0)
    if i >= 2:
        out += path('M%s L%s L%s L%s' % (pt(10, 40), pt(26, 46), pt(22, 58), pt(34, 64)), 'none', INK, w)
        out += ellipse(66 * k, 24 * k, 14 * k, 9 * k, '#2a2420', 'none', 0, ' opacity="0.8"')
        out += poly([(70 * k, 86 * k), (86 * k, 70 * k), (86 * k, 86 * k)], '#2a2e34', INK, 3 * k)
    if i >= 3:
        out += rect(30 * k, 30 * k, 36 * k, 36 * k, '#ffd040', INK, 3 * k)
        out += rect(36 * k, 36 * k, 24 * k, 24 * k, '#fff4b0', 'none', 0)
        out += poly([(30 * k, 30 * k), (14 * k, 22 * k), (14 * k, 70 * k), (30 * k, 66 * k)], '#8a949e', INK, 3 * k)
        out += path('M%s L%s L%s M%s L%s' % (pt(50, 10), pt(46, 24), pt(56, 30), pt(86, 60), pt(72, 62)), 'none', INK, w)
    return out


# The hit circles of the nine supernova rocks (offset x, y with y up, radius), in skin order: each
# rock is drawn as lumps over its circles, so that what hits it is what shows.
ROCK_CIRCLES = [
    [(0, 25, 35), (4, -30, 30)],
    [(28, 8, 50), (-33, -20, 38)],
    [(6, 0, 45)],
    [(-20, -10, 34), (25, 18, 22)],
    [(23, -19, 44), (-18, 18, 42)],
    [(8, 0, 31), (0, -50, 25), (0, 47, 21)],
    [(-16, -21, 34), (20, 21, 34)],
    [(40, 20, 55), (-50, -10, 48), (3, -44, 33)],
    [(32, -14, 56), (-50, -40, 46), (-31, 40, 44)],
]


def rock(i, n, fw, fh, p):
    rnd = random.Random(7 + i)
    k = fw / 192.0
    lumps = []
    for x, y, r in ROCK_CIRCLES[i % len(ROCK_CIRCLES)]:
        cx, cy = fw / 2 + x * k, fh / 2 - y * k
        pts = []
        for j in range(16):
            a = 2 * math.pi * j / 16 + rnd.uniform(-.12, .12)
            rr = r * k * rnd.uniform(.9, 1.02)
            pts.append((cx + rr * math.cos(a), cy - rr * math.sin(a)))
        lumps.append((cx, cy, r * k, pts))
    colour = p.get('colour', '#7a5a48')
    # Outlined first, then filled again without outline, so only the rock's own edge shows.
    out = ''.join(poly(pts, colour, INK, 5 * k) for _, _, _, pts in lumps)
    out += ''.join(poly(pts, colour, 'none', 0) for _, _, _, pts in lumps)
    for cx, cy, r, _ in lumps:
        out += ellipse(cx - r * .25, cy - r * .3, r * .45, r * .3, '#a07c62', 'none', 0)
        for _ in range(2):
            a, d, cr = rnd.uniform(0, 2 * math.pi), rnd.uniform(.2, .55) * r, rnd.uniform(.12, .2) * r
            out += ellipse(cx + d * math.cos(a), cy + d * math.sin(a), cr, cr, '#4e3628', '#2a1a10', 2 * k)
    return out


def largeFeather(i, n, fw, fh, p):
    """The big drifting feather, lying along x: its vane covers its hit circles, which run from 65
    units behind the middle to 90 ahead of it."""
    k = fw / 192.0
    def pt(x, y):
        return '%s %s' % (f(fw / 2 + x * k), f(fh / 2 - y * k))
    vane = 'M%s C%s %s %s C%s %s %s Z' % (pt(-66, 8), pt(-50, 40), pt(30, 46), pt(92, 8), pt(40, -26), pt(-40, -24), pt(-66, 8))
    out = path(vane, p.get('colour', '#f8f4ea'), INK, 3 * k)
    for j in range(1, 14):
        x = -60 + j * 11
        out += path('M%s L%s' % (pt(x, 8), pt(x + 10, 8 + 26 - abs(x - 10) * .18)), 'none', '#c8bca8', 1.6 * k)
        out += path('M%s L%s' % (pt(x, 8), pt(x + 10, 8 - 22 + abs(x - 10) * .15)), 'none', '#c8bca8', 1.6 * k)
    return out + path('M%s L%s' % (pt(-88, 6), pt(88, 8)), 'none', '#8a7460', 3.5 * k)


def bomb(i, n, fw, fh, p):
    """A round mine as wide as its hit circle (radius 20 in a 48 frame), light enough to stand out
    on the dark playfield, its fuse ending where the glints come from: 20 ahead and 5 up of the
    middle."""
    k = fw / 48.0
    w = sw(fw, fh, 16)
    cx, cy = fw / 2, fh / 2
    tip = (cx + 20 * k, cy - 5 * k)
    return (ellipse(cx, cy, 17 * k, 17 * k, '#5a6274', INK, w) + ellipse(cx - 5 * k, cy - 6 * k, 6 * k, 4 * k, '#aab4c8', 'none', 0) +
            rect(cx + 9 * k, cy - 12 * k, 7 * k, 6 * k, '#8a8f98', INK, w * .8) +
            path('M%s %s Q%s %s %s %s' % (f(cx + 14 * k), f(cy - 11 * k), f(cx + 18 * k), f(cy - 14 * k), f(tip[0]), f(tip[1])), 'none', '#d0b070', w) +
            ellipse(tip[0], tip[1], 2.5 * k, 2.5 * k, '#ffd040', 'none', 0))


def pan(i, n, fw, fh, p):
    w = sw(fw, fh, 20)
    return ellipse(fw * .4, fh / 2, fw * .36, fh * .4, '#303030', INK, w) + ellipse(fw * .4, fh / 2, fw * .28, fh * .32, '#505050', 'none', 0) + rect(fw * .74, fh * .45, fw * .25, fh * .1, '#7a4a20', INK, w)


def bubble(i, n, fw, fh, p):
    w = sw(fw, fh, 24)
    return ellipse(fw / 2, fh / 2, fw * .45, fh * .45, '#80d0ff', '#e0f4ff', w, ' fill-opacity="0.25"') + ellipse(fw * .35, fh * .32, fw * .1, fh * .07, '#ffffff', 'none', 0, ' opacity="0.8"')


def sun(i, n, fw, fh, p):
    out = '<defs>%s</defs>' % radial('sn', [(0, '#ffffff', 1), (.3, '#fff080', 1), (.5, '#ffb020', .9), (1, '#ff6000', 0)])
    return out + ellipse(fw / 2, fh / 2, fw / 2, fh / 2, 'url(#sn)', 'none', 0)


def hudicon(kind, x, y, size):
    """A small label icon of the HUD in a size x size box at (x, y): the ship for lives, a rocket for
    missiles, a bolt for the weapon's power, rocket parts for the missile progress, a star for the
    score and a flame for the heat gauge."""
    s = size
    w = max(0.8, s / 14)
    if kind == 'lives':
        return poly([(x + s * .5, y + s * .05), (x + s * .95, y + s * .9), (x + s * .5, y + s * .7),
                     (x + s * .05, y + s * .9)], '#80e0ff', INK, w)
    if kind == 'missile':
        return (poly([(x + s * .5, y), (x + s * .72, y + s * .3), (x + s * .72, y + s * .75), (x + s * .28, y + s * .75),
                      (x + s * .28, y + s * .3)], '#e0e0e0', INK, w)
                + poly([(x + s * .28, y + s * .55), (x + s * .1, y + s), (x + s * .28, y + s * .85)], '#ff6040', INK, w)
                + poly([(x + s * .72, y + s * .55), (x + s * .9, y + s), (x + s * .72, y + s * .85)], '#ff6040', INK, w))
    if kind == 'power':
        return poly([(x + s * .6, y), (x + s * .15, y + s * .58), (x + s * .45, y + s * .58), (x + s * .35, y + s),
                     (x + s * .85, y + s * .4), (x + s * .55, y + s * .4)], '#ffe040', INK, w)
    if kind == 'progress':
        # Rocket parts gathering: a nose cone and two separate body pieces.
        return (poly([(x + s * .5, y), (x + s * .75, y + s * .32), (x + s * .25, y + s * .32)], '#e0e0e0', INK, w)
                + rect(x + s * .25, y + s * .4, s * .5, s * .22, '#c0c0c0', INK, w)
                + rect(x + s * .25, y + s * .7, s * .5, s * .22, '#909090', INK, w))
    if kind == 'score':
        pts = []
        for k in range(10):
            r = s * (.5 if k % 2 == 0 else .22)
            a = -math.pi / 2 + k * math.pi / 5
            pts.append((x + s / 2 + r * math.cos(a), y + s / 2 + r * math.sin(a)))
        return poly(pts, '#ffd040', INK, w)
    # heat
    return poly([(x + s * .5, y), (x + s * .85, y + s * .55), (x + s * .7, y + s), (x + s * .3, y + s),
                 (x + s * .15, y + s * .55), (x + s * .35, y + s * .4)], '#ff8020', INK, w)


def hudpiece(i, n, fw, fh, p):
    """The HUD's panels, one frame each, 256 x 64. 0: the score panel, drawn from the screen's top
    corner: a well for the score (the number ends at x 92) with a star, and the window of the heat
    gauge (whose bars lie over x 136 to 200) with a flame. 1 and 2: the side panels along the bottom
    edge, on the left (the frame's first 66 pixels lie off screen) and on the right (off screen from
    x 190), with an icon before each number: lives, missiles, weapon power, missile progress.
    3: the bonus popup's plate, drawn in the bonus's colour from its left-middle point at the screen
    edge: a light strip centred on the frame's middle row (the popups stack 30 pixels apart), from
    beyond the edge to x 214, under the label (from x 2) and the value (ending at x 206)."""
    # Each frame is clipped to its own cell: a panel running on beyond the screen edge must not
    # spill into the next frame.
    clip = ('<defs><clipPath id="cell"><rect x="0" y="0" width="%s" height="%s"/></clipPath></defs>'
            '<g clip-path="url(#cell)">%s</g>')
    return clip % (f(fw), f(fh), hudpanel(i, fw, fh))


def hudpanel(i, fw, fh):
    body, edge = '#103050', '#80c0ff'
    well = '#061828'
    if i == 0:
        out = rect(-8, -8, 238, 44, body, edge, 2, 8, ' fill-opacity="0.75"')
        out += rect(6, 4, 92, 24, well, edge, 1, 4, ' fill-opacity="0.9"')
        out += hudicon('score', 102, 6, 20)
        out += rect(130, 5, 76, 22, well, edge, 1, 4, ' fill-opacity="0.9"')
        out += hudicon('heat', 209, 6, 18)
        return out
    if i in (1, 2):
        first = 92 if i == 1 else 52
        out = rect(40 if i == 1 else 6, fh - 30, 210, 38, body, edge, 2, 8, ' fill-opacity="0.75"')
        for k, kind in enumerate(('lives', 'missile', 'power', 'progress')):
            x = first + 40 * k
            out += hudicon(kind, x - 21, fh - 23, 18)
        return out
    return rect(-8, fh / 2 - 13, 222, 26, '#a0a0a0', '#ffffff', 2, 8, ' fill-opacity="0.8"')


# The mother hen's shell: an egg outline (pointed end up) in two rings of pieces, outer ring first,
# the inner ring set half a piece round like bricks. Each frame shows one piece centred in its cell;
# its origin adjustment points from the cell's centre back at the shell's centre, so the game
# reassembles the shell by drawing every piece at (shell centre + its offset).
SHELL_RINGS = ((54, 1.0, 0.88, 0.0), (48, 0.88, 0.76, 0.5))   # pieces, outer and inner size, turn (pieces)
SHELL_RX, SHELL_RY = 128.0, 150.0


def shell_point(theta, size):
    # Narrower towards the top: an egg rather than an ellipse. Image y grows downwards.
    s = math.sin(theta)
    return (SHELL_RX * (1.0 - 0.12 * s) * math.cos(theta) * size, -SHELL_RY * s * size)


def shell_piece(i):
    """The piece's outline and its middle (whole pixels), both relative to the shell's centre."""
    k, ring = i, 0
    while k >= SHELL_RINGS[ring][0]:
        k -= SHELL_RINGS[ring][0]
        ring += 1
    count, outer, inner, turn = SHELL_RINGS[ring]
    step = 2.0 * math.pi / count
    t0 = (k + turn) * step
    outline = [shell_point(t0 + step * j / 4.0, outer) for j in range(5)] + \
              [shell_point(t0 + step * (4 - j) / 4.0, inner) for j in range(5)]
    mx, my = shell_point(t0 + step / 2.0, (outer + inner) / 2.0)
    return outline, ring, (int(round(mx)), int(round(my)))


def chips(i, n, fw, fh, p):
    outline, ring, (mx, my) = shell_piece(i)
    dx, dy = fw / 2.0 - mx, fh / 2.0 - my
    fill = '#f6ecd2' if ring == 0 else '#e6d2a4'
    return poly([(x + dx, y + dy) for x, y in outline], fill, INK, 1.2)


# Per-frame origin adjustments (x right, y down, pixels): from the frame's centre to the shell's centre.
chips.origins = lambda n: [shell_piece(i)[2] for i in range(n)]


def generic(i, n, fw, fh, p):
    return creature(i, n, fw, fh, p)


# ---- the sheets: name, file, width, height, frames (columns, rows), figure, parameters --------------
# Names are the resource names the game registers; files are the archive entries.

M = 'KR7Vindledemo.dat'
SHEETS = [
    ('networkPredictor', 'gfx/system/networkPredictor.tga', 32, 32, (1, 1), ring, {'colour': '#40ff40'}),
    ('crosshair', 'gfx/system/crosshair.tga', 32, 32, (1, 1), crosshair, {}),
    ('worldmap', 'vindle-edition/gfx/system/worldmap_KR7.jpg', 1024, 512, (1, 1), worldmap, {}),
    ('pushpin', 'gfx/system/pushpin.tga', 64, 32, (2, 1), pushpin, {}),
    ('ladder', 'gfx/gui/game/dashedline.tga', 64, 8, (1, 1), dashed, {}),
    ('mapMarker', 'gfx/gui/game/mapMarker.tga', 32, 32, (1, 1), crosshair, {'colour': '#ffe040'}),
    ('dock', 'gfx/gui/game/satelliteDock.tga', 64, 64, (1, 1), ring, {'colour': '#80c0ff', 'width': .12}),
    ('debugCircle', 'gfx/system/debugcircle.tga', 64, 64, (1, 1), ring, {'colour': '#ff00ff', 'width': .03}),
    ('debugGroup', 'gfx/system/debuggroup.tga', 64, 64, (1, 1), ring, {'colour': '#00ffff', 'width': .03}),
    ('logo', 'vindle-edition/gfx/logo4.tga', 512, 128, (1, 2), logo, {}),
    ('galaxy', 'gfx/galaxy.jpg', 4096, 1024, (1, 1), galaxy, {}),
    ('starfieldHyperspace', 'gfx/starfield4-hyperspace.jpg', 512, 512, (1, 1), starfield, {'streak': True, 'colour': '#a0c0ff', 'seed': 4}),
    ('starfield', 'gfx/starfield4.jpg', 512, 512, (1, 1), starfield, {'colour': '#a0b0ff', 'seed': 1}),
    ('starfieldRed', 'gfx/starfield4-red.jpg', 512, 512, (1, 1), starfield, {'colour': '#ff6050', 'seed': 2}),
    ('starfieldGreen', 'gfx/starfield4-green.jpg', 512, 512, (1, 1), starfield, {'colour': '#50ff70', 'seed': 3}),
    ('starfieldCyan', 'gfx/starfield4-cyan.jpg', 512, 512, (1, 1), starfield, {'colour': '#50f0ff', 'seed': 5}),
    ('gui-game-panel', 'vindle-edition/gfx/gui/game/panel.tga', 64, 128, (1, 2), panel, {'colours': ['#80ff00', '#102810', '#ffffff', '#303030']}),
    ('gui-game-speechBubble', 'vindle-edition/gfx/gui/game/speechbubble.tga', 256, 64, (4, 1), speechBubble, {}),
    # The scoreboard hangs from the top corner: as tall as four players' rows and the heading need
    # and more, so that its top edge stays above the screen and never crosses the heading.
    ('gui-game-scoreboard', 'vindle-edition/gfx/gui/game/scoreboard.tga', 256, 256, (1, 1), panel, {'colours': ['#80c0ff', '#102040']}),
    ('gui-invisible', 'gfx/gui/game/invisible.tga', 48, 16, (3, 1), panel, {'colours': ['#00000000', '#00000000'], 'border': 2}),
    ('gui-minimal-generic', 'gfx/gui/minimal/generic.tga', 96, 32, (3, 1), panel, {'colours': ['#606060', '#202020', '#c0c0c0', '#181818', '#ffffff', '#404040'], 'border': 2, 'r': 0}),
    ('gui-standard-generic', 'gfx/gui/standard/generic.tga', 96, 32, (3, 1), panel, {'colours': ['#606060', '#202428', '#9098a8', '#182030', '#d0d8e8', '#304060']}),
    ('gui-standard-thickframe', 'gfx/gui/standard/thickframe.tga', 96, 32, (3, 1), panel, {'colours': ['#606060', '#202428', '#a0a8c0', '#182030', '#e0e8ff', '#304060'], 'border': 5}),
    ('gui-standard-thinframe', 'gfx/gui/standard/thinframe.tga', 96, 32, (3, 1), panel, {'colours': ['#606060', '#00000000', '#9098a8', '#00000000', '#d0d8e8', '#00000000'], 'border': 2}),
    ('gui-standard-groove', 'gfx/gui/standard/groove.tga', 96, 32, (3, 1), panel, {'colours': ['#505050', '#00000000', '#607080', '#00000000', '#8090a0', '#00000000'], 'border': 3, 'r': 2}),
    ('gui-standard-panel-bevelinner', 'gfx/gui/standard/panel-bevelinner.tga', 96, 32, (3, 1), panel, {'colours': ['#505050', '#181818', '#708090', '#0c1420', '#a0b0c0', '#142030'], 'r': 1}),
    ('gui-standard-editbox', 'gfx/gui/standard/editbox.tga', 96, 32, (3, 1), panel, {'colours': ['#606060', '#303030', '#8090a0', '#f0f4f8', '#00a0ff', '#ffffff'], 'r': 1}),
    ('gui-standard-button', 'gfx/gui/standard/button.tga', 96, 32, (3, 1), panel, {'colours': ['#606060', '#303438', '#202020', '#4068a0', '#202020', '#2050c0'], 'r': 6}),
    ('gui-standard-button-nogroove', 'gfx/gui/standard/button-nogroove.tga', 96, 32, (3, 1), panel, {'colours': ['#505050', '#303438', '#4068a0', '#4068a0', '#2050c0', '#2050c0'], 'r': 6}),
    ('gui-standard-tab', 'gfx/gui/standard/tab.tga', 96, 32, (3, 1), panel, {'colours': ['#606060', '#282828', '#708090', '#202838', '#a0b0c0', '#283448'], 'r': 8}),
    ('gui-standard-tab-selected', 'gfx/gui/standard/tab-selected.tga', 96, 32, (3, 1), panel, {'colours': ['#606060', '#303030', '#c0d0e0', '#405070', '#ffffff', '#5068a0'], 'r': 8}),
    ('hud', 'vindle-edition/gfx/gui/game/hud.tga', 256, 256, (1, 4), hudpiece, {}),
    ('hudDestruction', 'vindle-edition/gfx/gui/game/hud-destruction.tga', 64, 32, (1, 2), bars, {'colours': ['#303030', '#e04020']}),
    ('hudHeat', 'vindle-edition/gfx/gui/game/hud-heat.tga', 64, 32, (1, 2), bars, {'colours': ['#303030', '#ff8020']}),
    ('percentageBar', 'vindle-edition/gfx/gui/game/percentageBar.tga', 64, 32, (1, 2), bars, {'colours': ['#303030', '#40e040']}),
    ('progressBoss', 'vindle-edition/gfx/gui/game/progressBoss.tga', 64, 32, (1, 2), bars, {'colours': ['#303030', '#e02060']}),
    ('medals', 'gfx/medals.tga', 512, 128, (8, 2), medal, {}),
    ('keyIcon', 'gfx/keyicon.tga', 32, 32, (1, 1), key, {}),
    ('circleBlur', 'gfx/circleblur.tga', 128, 64, (2, 1), glowdot, {'grow': False}),
    ('godcorona1', 'gfx/godcorona1.tga', 128, 128, (1, 1), glowdot, {'colour': '#ffe080'}),
    ('godcorona2', 'gfx/godcorona2.tga', 128, 128, (1, 1), glowdot, {'colour': '#80d0ff'}),
    ('lightshard', 'gfx/lightshard.tga', 32, 128, (1, 1), glowdot, {'colour': '#ffffc0', 'sx': .3}),
    ('ringA', 'vindle-edition/gfx/ringA.tga', 256, 64, (4, 1), playerRing, {}),
    ('ringB', 'gfx/ringB.tga', 128, 128, (1, 1), ringStrip, {'colour': '#ffe0b0'}),
    ('ringC', 'gfx/ringC.tga', 128, 128, (1, 1), ringStrip, {'colour': '#ffd0f0'}),
    ('warningStrip', 'gfx/warningstrip4.tga', 256, 32, (1, 1), stripes, {}),
    ('feather', 'gfx/feather_anim.tga', 128, 64, (4, 2), feather, {}),
    ('featherLarge', 'gfx/feather-large.tga', 192, 96, (1, 1), largeFeather, {}),
    ('particleVent', 'gfx/particle-vent.tga', 32, 32, (1, 1), glowdot, {'colour': '#c0c0c0'}),
    ('sparkB', 'gfx/sparkB.tga', 96, 16, (3, 1), glowdot, {'colour': '#ffd040', 'sy': .4}),
    ('particleExhaust', 'gfx/particle-exhaust.tga', 32, 32, (1, 1), glowdot, {'colour': '#ff8020'}),
    ('energyPull', 'gfx/energypull.tga', 192, 32, (3, 1), beam, {'colour': '#60ff60'}),
    ('energyPull2', 'gfx/energypull2.tga', 64, 32, (1, 1), beam, {'colour': '#ff60ff'}),
    ('warningBeam', 'gfx/warningBeam.tga', 256, 32, (1, 2), beam, {'colour': '#f0f0f0'}),
    ('flare4', 'gfx/flare-4.tga', 128, 64, (2, 1), glowdot, {'colour': '#a0c0ff', 'sx': .35, 'sy': .35}),
    ('flareMy', 'gfx/flare-my.tga', 192, 64, (3, 1), glowdot, {'colour': '#ffa0ff'}),
    ('debrisPanel', 'gfx/debris-panel.tga', 32, 32, (1, 1), shard, {'colour': '#8090a0', 'corners': 4}),
    ('debrisScrew', 'gfx/debris-screw.tga', 16, 16, (1, 1), screw, {}),
    ('debrisNut', 'gfx/debris-nut.tga', 16, 16, (1, 1), nut, {}),
    ('debrisGlass', 'gfx/debris-glass.tga', 32, 32, (1, 1), shard, {'colour': '#a0e0ff', 'corners': 3, 'extra': ' fill-opacity="0.6"'}),
    ('debrisGlass2', 'gfx/debris-glass2.tga', 32, 32, (1, 1), shard, {'colour': '#c0f0ff', 'corners': 4, 'seed': 2, 'extra': ' fill-opacity="0.6"'}),
    ('debrisEggshell', 'gfx/debris-eggshell.tga', 32, 32, (1, 1), shard, {'colour': '#f6eedc', 'corners': 5, 'seed': 3}),
    ('giftbox', 'gfx/giftbox.tga', 64, 64, (1, 1), giftbox, {}),
    ('giftbow', 'gfx/giftbow.tga', 32, 32, (1, 1), giftbow, {}),
    ('atom', 'gfx/atom.tga', 256, 32, (8, 1), atom, {}),
    ('coin', 'gfx/coin.tga', 256, 32, (8, 1), coin, {}),
    ('key', 'gfx/key.tga', 64, 32, (1, 1), key, {}),
    ('spaceshipClassic', 'vindle-edition/gfx/spaceship.tga', 320, 64, (5, 1), playerShip, {}),
    ('spaceshipHensolo', 'gfx/millennium.tga', 320, 64, (5, 1), playerShip, {'colour': '#f0e0c0', 'cockpit': '#ff6040'}),
    ('spaceship360', 'vindle-edition/gfx/spaceship360.tga', 512, 128, (8, 2), ship, {'spin': True}),
    ('spaceshipHensolo360', 'gfx/millennium360.tga', 512, 128, (8, 2), ship, {'spin': True, 'colour': '#e0c080', 'cockpit': '#ff6040'}),
    ('exhaustSpaceship', 'vindle-edition/gfx/exhaust4.tga', 64, 32, (4, 1), playerFlame, {}),
    ('bulletIon', 'gfx/bulletIon.tga', 32, 16, (2, 1), bullet, {'colour': '#ff4040'}),
    ('bulletNeutron', 'gfx/bulletNeutron.tga', 48, 16, (3, 1), bullet, {'colour': '#40ff60'}),
    ('bulletGatling', 'gfx/bulletGatling.tga', 64, 12, (1, 1), streak, {'colour': '#ffe040'}),
    ('bulletMachineGun', 'gfx/bulletMachineGun.tga', 384, 16, (6, 1), streak, {'colour': '#ffa020'}),
    ('bulletDroppings', 'gfx/bullet-droppings.tga', 16, 16, (1, 1), plainball, {'colour': '#806040'}),
    ('bulletBolt1', 'gfx/bullet-bolt1.tga', 16, 32, (1, 1), bullet, {'colour': '#60a0ff'}),
    ('bulletBolt2', 'gfx/bullet-bolt2.tga', 16, 32, (1, 1), bullet, {'colour': '#a060ff'}),
    ('bulletBolt3', 'gfx/bullet-bolt3.tga', 16, 32, (1, 1), bullet, {'colour': '#ff60a0'}),
    ('bulletBolt4', 'gfx/bullet-bolt4.tga', 16, 32, (1, 1), bullet, {'colour': '#ffffff'}),
    ('bulletSwarm', 'gfx/bullet-swarm.tga', 128, 16, (2, 1), bullet, {'colour': '#ff8040'}),
    ('bulletFluGlop', 'gfx/bullet-fluglop.tga', 16, 16, (1, 1), plainball, {'colour': '#90e040'}),
    ('invaderBullet', 'gfx/bullet-invader.tga', 8, 16, (1, 1), bullet, {'colour': '#ffffff'}),
    ('lightning', 'gfx/lightning-redone.tga', 256, 32, (1, 1), beam, {'colour': '#a0c0ff', 'zig': True}),
    ('plasmaSmooth', 'gfx/plasmaSmooth.tga', 256, 32, (1, 1), beam, {'colour': '#40ffb0'}),
    ('plasmaNoise', 'gfx/plasmaNoise.tga', 256, 32, (1, 1), plasma, {}),
    ('electroBeam1', 'gfx/electroBeam1.tga', 256, 96, (1, 3), beam, {'colour': '#80a0ff', 'zig': True}),
    ('crazyBeam', 'gfx/crazyBeam.tga', 256, 32, (1, 1), beam, {'colour': '#ff40ff', 'zig': True}),
    # One frame per beam style, weakest first; stacked, so each frame repeats along a beam.
    ('laser', 'gfx/laser.tga', 256, 64, (1, 4), beam, {'colours': ['#ff3030', '#ff8020', '#ffe030', '#ff40c0']}),
    ('thickLaserRed', 'gfx/laser-thick-red.tga', 64, 32, (1, 1), beam, {'colour': '#ff2010'}),
    ('bulletFork', 'gfx/bulletFork.tga', 32, 32, (2, 1), bullet, {'colour': '#40e0ff'}),
    ('satelliteMicrogun', 'gfx/satellite-microgun.tga', 128, 32, (4, 1), satellite, {'colour': '#6080a0', 'motion': 'spin'}),
    ('satelliteMicrogunAmmo', 'gfx/satellite-microgun-ammo.tga', 256, 32, (8, 1), ammogauge, {'colour': '#80c0ff'}),
    ('satelliteMicrogunMuzzle', 'gfx/satellite-microgun-muzzleFlash.tga', 32, 32, (1, 1), glowdot, {'colour': '#ffd040'}),
    ('satelliteMicrogunBullet', 'gfx/satellite-microgun-bullet.tga', 32, 8, (1, 1), streak, {'colour': '#ffe080'}),
    ('satelliteFlamethrower', 'gfx/satellite-flamethrower.tga', 128, 32, (4, 1), satellite, {'colour': '#c04020', 'motion': 'flame'}),
    ('satelliteFlamethrowerAmmo', 'gfx/satellite-flamethrower-ammo.tga', 256, 32, (8, 1), ammogauge, {'colour': '#ff8040'}),
    ('satelliteFlugun', 'gfx/satellite-flugun.tga', 128, 32, (4, 1), satellite, {'colour': '#60b030', 'motion': 'pulse'}),
    ('satelliteFlugunAmmo', 'gfx/satellite-flugun-ammo.tga', 256, 32, (8, 1), ammogauge, {'colour': '#80ff40'}),
    ('satelliteRocket', 'gfx/satellite-rocket.tga', 32, 16, (1, 1), rocket, {'colour': '#d0d0d0', 'cockpit': '#ff4040'}),
    # The taper beams repeat their picture along their length: each is as wide as a whole texture.
    ('taperBeamRings', 'vindle-edition/gfx/taperBeam-rings.tga', 256, 32, (1, 1), beam, {'colour': '#60ffff', 'rings': 4}),
    ('taperBeamBlue', 'gfx/taperBeam-blue.tga', 256, 32, (1, 1), beam, {'colour': '#4060ff'}),
    ('taperBeamGold', 'gfx/taperBeam-gold.tga', 256, 32, (1, 1), beam, {'colour': '#ffc020'}),
    ('superMissile', 'gfx/supermissile.tga', 48, 24, (1, 1), rocket, {'colour': '#e0e0e0', 'cockpit': '#ff2020', 'trim': '#ffd040'}),
    ('food', 'gfx/food.tga', 320, 32, (10, 1), food, {}),
    ('egg', 'vindle-edition/gfx/egg.tga', 16, 24, (1, 1), egg, {}),
    ('eggBreak', 'gfx/eggbreak.tga', 128, 32, (4, 1), egg, {'crack': True, 'colour': '#fff4c0'}),
    ('chick', 'vindle-edition/gfx/chick.tga', 128, 32, (4, 1), chick, {}),
    ('zoravarFace', 'vindle-edition/gfx/zoravar-face.tga', 256, 64, (4, 1), hen, {}),
    ('zoravarWings', 'vindle-edition/gfx/zoravar-wings.tga', 256, 64, (4, 1), hen, {'colour': '#e8e0d0'}),
    ('zoravarBodyStripes', 'vindle-edition/gfx/zoravar-body-stripes.tga', 256, 64, (4, 1), hen, {'suit': '#2060d0'}),
    ('zoravarBodyLeotard', 'vindle-edition/gfx/zoravar-body-leotard2.tga', 256, 64, (4, 1), hen, {'suit': '#e03080'}),
    ('zoravarBodyMetal', 'vindle-edition/gfx/zoravar-body-metal.tga', 256, 64, (4, 1), hen, {'suit': '#9aa4b0'}),
    ('astronaut', 'gfx/astronaut.tga', 288, 32, (9, 1), astronaut, {}),
    ('ufoSaucer', 'gfx/ufo-saucer.tga', 128, 128, (2, 2), ufo, {}),
    ('ufoPilot', 'gfx/ufo-pilot.tga', 224, 32, (7, 1), ufoPilot, {}),
    ('eggShell', 'gfx/eggShell.tga', 64, 96, (1, 1), egg, {'colour': '#e8d8b8'}),
    ('fenceEndpoint', 'gfx/fence-endpoint.tga', 32, 32, (1, 1), plainball, {'colour': '#a0a8b0'}),
    ('barrier', 'gfx/barrier.tga', 256, 256, (4, 8), barrierBlocks,
     {'kinds': [('#c0c8d0', '#606870'), ('#a8d0f0', '#2860a0'), ('#f0d890', '#a06810'), ('#b0e0a0', '#307830'),
                ('#d8b8f0', '#6838a0'), ('#f0a8a0', '#a02820')]}),
    ('barrierApplecore', 'gfx/barrier-applecore.tga', 64, 32, (1, 1), stripes, {'colour': '#f0e8c0', 'second': '#c03020'}),
    ('appleCore', 'gfx/applecore.tga', 128, 32, (4, 1), food, {'kind': 'apple'}),
    ('safebox', 'vindle-edition/gfx/safebox.tga', 384, 96, (4, 1), safebox, {}),
    ('bomb', 'gfx/bomb.tga', 48, 48, (1, 1), bomb, {}),
    ('superchickBody', 'vindle-edition/gfx/superchick-body.tga', 128, 128, (1, 1), hen, {'suit': '#d02020'}),
    ('superchickHead', 'vindle-edition/gfx/superchick-head.tga', 256, 64, (4, 1), chick, {'colour': '#f4f0e6'}),
    ('superchickLimbs', 'vindle-edition/gfx/superchick-limbs.tga', 96, 64, (3, 1), limb, {}),
    ('bosschickBody', 'gfx/bosschick-body.tga', 256, 128, (2, 1), bossChickBody, {'colour': '#ffd040', 'wing': '#f0b020'}),
    ('bosschickHead', 'gfx/bosschick-head.tga', 256, 64, (4, 1), chick, {}),
    ('bosschickLimbs', 'gfx/bosschick-limbs.tga', 96, 64, (3, 1), limb, {'colour': '#ffd040'}),
    ('infinichickBody', 'gfx/infinichick-body.tga', 128, 128, (1, 1), hen, {'colour': '#c0a0ff', 'wing': '#a080e0'}),
    ('infinichickHead', 'gfx/infinichick-head.tga', 256, 64, (4, 1), chick, {'colour': '#d0b8ff'}),
    ('infinichickLimbs', 'gfx/infinichick-limbs.tga', 96, 64, (3, 1), limb, {'colour': '#c0a0ff'}),
    ('bossCrabBody', 'vindle-edition/gfx/crab-body.tga', 768, 768, (3, 3), crabBody, {}),
    ('bossCrabTentacle', 'gfx/crab-tentacle.tga', 384, 48, (2, 1), crabLink, {}),
    ('bossCrabAttachments', 'gfx/crab-attachments.tga', 384, 96, (2, 1), crabTip, {}),
    ('zoravarLaunch', 'gfx/zoravar-launch.tga', 64, 64, (1, 1), hen, {}),
    ('bossMotherZez4Chips', 'vindle-edition/gfx/motherZez4-chips.tga', 544, 192, (17, 6), chips, {}),
    ('bossMotherZez4Yolk', 'gfx/motherZez4-yolk.tga', 128, 128, (1, 1), plainball, {'colour': '#ffb020'}),
    ('bossMotherZez4StructureFront', 'gfx/motherZez4-structure-front.tga', 256, 128, (1, 1), station, {}),
    ('bossMotherZez4StructureBack', 'gfx/motherZez4-structure-back.tga', 256, 128, (1, 1), station, {}),
    ('bossMotherZez4EggWhite', 'gfx/motherZez4-eggwhite.tga', 256, 256, (1, 1), glowdot, {'colour': '#ffffff', 'core': '#ffffff'}),
    ('bossEggCannon', 'vindle-edition/gfx/eggCannon.tga', 1280, 832, (2, 1), eggcannon, {}),
    ('bossEggCity', 'gfx/eggcity.tga', 512, 512, (1, 1), eggCity, {}),
    ('eggCityFrags', 'gfx/eggcity-frags.tga', 128, 32, (4, 1), shard, {'colour': '#8a8e96'}),
    ('ironchefApron', 'gfx/ironchef-apron.tga', 512, 320, (4, 1), chefApron, {}),
    ('ironchefBody', 'gfx/ironchef-body.tga', 256, 256, (1, 1), chefBody, {}),
    # One frame a row: the strips bend only a sheet that fits one device texture.
    ('ironchefArm', 'gfx/ironchef-arm.tga', 160, 144, (1, 3), chefArm, {}),
    ('ironchefProjectiles', 'gfx/ironchef-projectiles.tga', 480, 48, (10, 1), food, {}),
    ('fryingPan', 'gfx/fryingpan.tga', 64, 32, (1, 1), pan, {}),
    ('spaceBurger', 'gfx/spaceburger.tga', 128, 96, (1, 1), burgership, {}),
    ('portal', 'gfx/portal.tga', 128, 128, (1, 1), portal, {}),
    ('sun', 'gfx/sun4.tga', 256, 256, (1, 1), sun, {}),
    ('earth', 'gfx/earth.tga', 256, 256, (1, 1), planet, {'colours': ['#3070d0']}),
    ('eggCannonCutscene', 'vindle-edition/gfx/eggCannon-cutscene.tga', 256, 128, (1, 1), cannon, {}),
    ('eggCannonEgg', 'gfx/eggCannon-egg.tga', 64, 96, (1, 1), egg, {}),
    ('deathstar', 'gfx/deathstar.tga', 512, 256, (2, 1), station, {}),
    ('zoravarPuppet', 'gfx/zoravar-puppet.tga', 64, 64, (1, 1), hen, {}),
    ('crabWreck', 'gfx/crab-wreck.tga', 128, 128, (1, 1), creature, {'colour': '#703028', 'legs': 4}),
    ('planets', 'gfx/planets.tga', 256, 256, (2, 2), planet, {}),
    ('supernovaPlanet', 'gfx/supernova-planet.tga', 256, 256, (1, 1), planet, {'colours': ['#ff6020']}),
    ('supernova', 'gfx/supernova-rocks.tga', 1728, 192, (9, 1), rock, {}),
    ('snowFlake', 'vindle-edition/gfx/snowflake_magic.tga', 32, 32, (1, 1), snowflake, {}),
    ('hud-touchscreen', 'vindle-edition/gfx/gui/game/hud-touchscreen.tga', 320, 64, (5, 1), button, {}),
    ('droidHead', 'gfx/droid-head.tga', 256, 64, (4, 1), droid, {}),
    ('droidEngine', 'gfx/droid-engine.tga', 64, 32, (4, 1), flame, {'colour': '#40a0ff'}),
    ('droidCutscene', 'gfx/droid-cutscene.tga', 192, 64, (3, 1), droid, {}),
    ('sputnik', 'gfx/sputnik.tga', 64, 64, (1, 1), station, {}),
    ('football', 'gfx/football.tga', 32, 32, (1, 1), plainball, {'colour': '#ffffff', 'patch': '#202020'}),
    ('bubble', 'gfx/bubble.tga', 64, 64, (1, 1), bubble, {}),
    ('invaderAliens', 'gfx/invader-aliens.tga', 256, 32, (8, 1), creature, {'colour': '#60e060', 'legs': 4}),
    ('invaderBoss', 'gfx/invader-boss.tga', 224, 32, (7, 1), invaderChunk, {'colour': '#d050d0'}),
    ('invaderSquare', 'gfx/invader-square.tga', 64, 16, (4, 1), bars, {'colours': ['#60e060', '#40c040', '#208020', '#106010']}),
    ('flags', 'gfx/system/languageflags.tga', 480, 192, (5, 3), flagsheet, {}),
]


def svg_for(name, w, h, cols, rows, figure, params):
    fw, fh = w // cols, h // rows
    n = cols * rows
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h),
             '<!-- %s: %d frame%s of %dx%d -->' % (name, n, '' if n == 1 else 's', fw, fh)]
    for i in range(n):
        x, y = (i % cols) * fw, (i // cols) * fh
        body = figure(i, n, fw, fh, params).replace('id="', 'id="f%d' % i).replace('url(#', 'url(#f%d' % i)
        parts.append('<g transform="translate(%d %d)">%s</g>' % (x, y, body))
    parts.append('</svg>')
    return '\n'.join(parts) + '\n'


# Pictures drawn by hand in data/art after this script first wrote them: kept as they are.
HAND_DRAWN = {'superchickBody', 'superchickHead', 'superchickLimbs'}


def main():
    os.makedirs(OUT, exist_ok=True)
    rows = []
    for name, file_, w, h, (cols, rws), figure, params in SHEETS:
        stem = name
        target = os.path.join(OUT, stem + '.svg')
        if stem not in HAND_DRAWN or not os.path.exists(target):
            with open(target, 'w') as out:
                out.write(svg_for(name, w, h, cols, rws, figure, params))
        archive = M + '.language.v2' if file_.endswith('languageflags.tga') else M
        frames = '-' if cols * rws == 1 else '%dx%d' % (cols, rws)
        if hasattr(figure, 'origins'):
            frames += '@' + ';'.join('%d,%d' % o for o in figure.origins(cols * rws))
        rows.append('\t'.join([archive, file_, 'image', str(w), str(h), 'svg', '-', frames, 'art/%s.svg' % stem]))
    sys.stdout.write('\n'.join(rows) + '\n')


if __name__ == '__main__':
    main()

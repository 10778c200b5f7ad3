"""What the builder and the grid overlay lay on the ground, the tiles under buildings in popups, and particles."""

import numpy as np

from baking.atlas import Sprite

from .painting import GRASS, SAND, SHALLOWS, WET_SAND, WHITE, Canvas, noise, rounded_square, smoothstep

# The colours of each surface and of what lies beneath it.
SURFACES = {
    "water": ((84, 190, 232), (52, 140, 196)),
    "shore": (WET_SAND, (186, 158, 108)),
    "beach": (SAND, (208, 174, 116)),
    "land": (GRASS, (146, 104, 70)),
}
SLAB_DEPTH = 26


def _two_by_two(below=0):
    return Canvas(408, 208 + below, (204, 4 + below), fineness=2)


def _plot(canvas, raised=0, half=1.0, radius=0.12):
    return rounded_square(*canvas.grid(raised), 1, half, radius)


def _paint_surface(canvas, surface):
    top = _plot(canvas) < 0
    mottle = noise(top.shape, (9, 18), 1)
    canvas.paint(top, SURFACES[surface][0], 1 + 0.014 * mottle)
    if surface == "shore":
        u, v = canvas.grid()
        seaward = 0.8 + 0.08 * np.sin(u * 6) - v
        canvas.paint(top & (seaward > 0), WHITE)
        canvas.paint(top & (seaward > 0.08), SHALLOWS)
    if surface == "water":
        canvas.paint(top * smoothstep(1.7, 2, noise(top.shape, (3, 22), 2)) * 0.45, WHITE)


def _floor(surface):
    canvas = _two_by_two()
    _paint_surface(canvas, surface)
    canvas.paint((abs(_plot(canvas) + 0.03) < 0.03) * 0.9, WHITE)
    return Sprite(f"tile_floor_{surface}", canvas.image(), canvas.pivot)


def _hole(surface):
    canvas = _two_by_two()
    beneath = SURFACES[surface][1]
    opening, bottom = _plot(canvas, half=0.86) < 0, _plot(canvas, -13, half=0.86)
    canvas.paint(opening, beneath, 0.62 + 0.24 * smoothstep(-14, 14, canvas.x))
    grit = 0.025 * noise(opening.shape, (2, 4), 3)
    canvas.paint(opening & (bottom < 0), beneath, 1.06 + grit - 0.2 * smoothstep(-0.25, 0, bottom))
    return Sprite(f"tile_hole_{surface}", canvas.image(), canvas.pivot)


def _slab(surface):
    canvas = _two_by_two(SLAB_DEPTH)
    top, beneath = SURFACES[surface]
    light = 1 - 0.2 * smoothstep(-12, 12, canvas.x)
    for depth in range(SLAB_DEPTH, 0, -2):
        canvas.paint(_plot(canvas, -depth) < 0, beneath if depth > 8 else np.array(top) * 0.86, light)
    _paint_surface(canvas, surface)
    canvas.paint((abs(_plot(canvas) + 0.012) < 0.012) * 0.3, WHITE)
    return Sprite(f"tile_ui_{surface}", canvas.image(), canvas.pivot)


def _shadow():
    canvas = _two_by_two()
    canvas.paint(smoothstep(0.01, -0.07, _plot(canvas)), WHITE)
    return Sprite("preview_shadow", canvas.image(), canvas.pivot)


def _arrow(heading, step_u, step_v):
    canvas = Canvas(240, 140, (120, 70), fineness=3)

    def shape(raised, grown):
        u, v = canvas.grid(raised)
        ahead, aside = u * step_u + v * step_v, abs(u * step_v + v * step_u)
        head = (ahead > 0.42 - grown) & ((ahead - 0.8 + aside * 1.15) / 1.52 < grown) & (aside < 0.31 + grown)
        return head | (abs(ahead - 0.32) < 0.13 + grown) & (aside < 0.13 + grown)

    canvas.paint(shape(-3, 0.045) * 0.22, (20, 40, 40))
    for raised in range(8):
        canvas.paint(shape(raised, 0.035), (208, 112, 24))
    canvas.paint(shape(8, 0.035), WHITE)
    canvas.paint(shape(8, 0), (255, 184, 62), 1 + canvas.y / 900)
    return Sprite(f"preview_arrow_{heading}", canvas.image(), canvas.pivot)


def _grid_tile():
    canvas = Canvas(96, 96)
    edge = rounded_square(canvas.x, canvas.y, 48, 46, 9)
    canvas.paint((edge < 0) * (0.5 + 0.5 * smoothstep(-5, -2, edge)), WHITE)
    return Sprite("grid_tile", canvas.image(), trim=False)


def _particles():
    dust = Canvas(96, 96, (48, 48))
    for x, y, radius in (-4, 15, 24), (20, 3, 21), (-23, -4, 19), (9, -15, 21), (-9, -11, 22):
        distance = np.hypot(dust.x - x, dust.y - y)
        lit = np.hypot(dust.x - x + 7, dust.y - y - 9) / radius
        dust.paint(smoothstep(radius + 2, radius - 3, distance), (255, 250, 238), 1 - 0.09 * lit**2)
    yield Sprite("particle_dust", dust.image())

    confetti = Canvas(24, 16, (12, 8))
    paper = (abs(confetti.x) < 10) & (abs(confetti.y - 1.5 * np.sin(confetti.x / 4)) < 5)
    confetti.paint(paper, WHITE, 0.94 + 0.06 * np.cos(confetti.x / 4))
    yield Sprite("particle_confetti", confetti.image())

    sparkle = Canvas(64, 64, (32, 32))
    sparkle.paint(smoothstep(24, 0, np.hypot(sparkle.x, sparkle.y)) * 0.6, (255, 240, 170))
    sparkle.paint(abs(sparkle.x) ** 0.55 + abs(sparkle.y) ** 0.55 < 31**0.55, WHITE)
    yield Sprite("particle_sparkle", sparkle.image())


def sprites():
    for surface in SURFACES:
        yield from (_floor(surface), _hole(surface), _slab(surface))
    for heading, step in {"ne": (0, 1), "se": (-1, 0), "sw": (0, -1), "nw": (1, 0)}.items():
        yield _arrow(heading, *step)
    yield from (_shadow(), _grid_tile(), *_particles())

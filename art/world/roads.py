"""The road, walkway and crossing tiles."""

import itertools

import numpy as np
from scipy import spatial

from baking.atlas import Sprite

from .painting import ELEMENT_HEIGHT, ELEMENT_WIDTH, Canvas, smoothstep

ASPHALT = (108, 114, 127)
PAVEMENT = (230, 219, 196)
KERB = (246, 241, 228)
MARKING = (250, 246, 232)
FLAGSTONE = (234, 208, 166)
SHADOW = (30, 44, 50)

MARGIN = 4
OVERLAP = 0.025  # A tile reaches this far into its neighbours, so that no ground shows between them.
CARRIAGEWAY, WALKWAY = 0.385, 0.35  # Half widths.
KERB_HEIGHT = 2.2


def _offset(u, v, arms):
    """How far a point is from the middle of the way. N leads to +U, E to +V, S to -U and W to -V."""
    a, b = np.minimum(abs(u - 0.5), 0.6), np.minimum(abs(v - 0.5), 0.6)
    along_u = np.where(u > 0.5, "N" in arms, "S" in arms)
    along_v = np.where(v > 0.5, "E" in arms, "W" in arms)
    round_corner = 0.5 - np.hypot(np.maximum(0.5 - a, 0), np.maximum(0.5 - b, 0))
    return np.select([along_u & along_v, along_u, along_v], [round_corner, b, a], np.hypot(a, b))


def _along_and_across(u, v, arm):
    return {"N": (u - 0.5, v - 0.5), "S": (0.5 - u, v - 0.5), "E": (v - 0.5, u - 0.5), "W": (0.5 - v, u - 0.5)}[arm]


def _canvas():
    return Canvas(ELEMENT_WIDTH + 2 * MARGIN, ELEMENT_HEIGHT + 2 * MARGIN, (ELEMENT_WIDTH // 2 + MARGIN, MARGIN))


def _sprite(name, canvas):
    u, v = canvas.grid()
    canvas.clip(np.maximum(abs(u - 0.5), abs(v - 0.5)) < 0.5 + OVERLAP)
    return Sprite(name, canvas.image(), canvas.pivot)


def _grain(u, v, cells, seed):
    """A random value for each small square, the same in every tile."""
    values = np.random.default_rng(seed).uniform(-1, 1, (cells, cells))
    return values[np.floor(u * cells).astype(int) % cells, np.floor(v * cells).astype(int) % cells]


def _stripes(across):
    return (abs((across / 0.118 + 0.5) % 1 - 0.5) > 0.23) & (abs(across) < 0.34)


def _markings(u, v, arms):
    if arms in ("NE", "ES", "SW", "NW"):
        a, b = abs(u - ("N" in arms)), abs(v - ("E" in arms))
        turn = np.arctan2(a, b) / (np.pi / 2)
        return (abs((a**3.2 + b**3.2) ** (1 / 3.2) - 0.5) < 0.016) & (abs(turn * 2 % 1 - 0.5) < 0.2)
    marked = np.zeros(u.shape, bool)
    for arm in arms:
        along, across = _along_and_across(u, v, arm)
        if len(arms) > 2:
            marked |= (abs(along - 0.41) < 0.065) & _stripes(across)
        else:
            marked |= (abs(along - 0.25) < 0.115) & (abs(across) < 0.016)
    return marked


def _road(arms, markings):
    canvas = _canvas()
    u, v = canvas.grid()
    offset = _offset(u, v, arms)
    canvas.paint((offset < 0.515) * 0.25, SHADOW)
    joint = (abs(u * 6 % 1 - 0.5) > 0.465) & (abs(v - 0.5) > 0.3) | (abs(v * 6 % 1 - 0.5) > 0.465) & (abs(u - 0.5) > 0.3)
    canvas.paint(offset <= 0.503, PAVEMENT, 1 + 0.015 * _grain(u, v, 6, 1) - 0.08 * joint)
    canvas.paint(offset < CARRIAGEWAY + 0.028, KERB)
    canvas.paint(offset < CARRIAGEWAY, KERB, 0.72)
    sunken = (offset < CARRIAGEWAY) & (_offset(*canvas.grid(-KERB_HEIGHT), arms) < CARRIAGEWAY)
    gutter = smoothstep(CARRIAGEWAY - 0.1, CARRIAGEWAY, offset)
    canvas.paint(sunken, ASPHALT, 1 + 0.028 * _grain(u, v, 64, 2) - 0.09 * gutter)
    canvas.paint(sunken * markings(u, v, arms), MARKING)
    return canvas


def _zebra(u, v, arms):
    along, across = _along_and_across(u, v, arms[0])
    return (abs(along) < WALKWAY - 0.03) & _stripes(across)


def _flagstones(u, v):
    """The shade of irregular stones and their joints, repeating from tile to tile."""
    random = np.random.default_rng(3)
    centres = (np.dstack(np.mgrid[:6, :6]).reshape(-1, 2) + random.uniform(0.15, 0.85, (36, 2))) / 6
    distance, stone = spatial.KDTree(centres, boxsize=1).query(np.dstack([u, v]) % 1, k=2)
    joint = smoothstep(0.026, 0.006, distance[..., 1] - distance[..., 0])
    return random.uniform(0.965, 1.045, 36)[stone[..., 0]] * (1 - 0.15 * joint)


def _walkway(arms, stones):
    canvas = _canvas()
    offset = _offset(*canvas.grid(), arms)
    canvas.paint(smoothstep(WALKWAY + 0.07, WALKWAY + 0.02, offset) * 0.22 * _own_tile(canvas), SHADOW)
    canvas.paint(_offset(*canvas.grid(-1.5), arms) < WALKWAY + 0.03, KERB, 0.72)
    canvas.paint(offset < WALKWAY + 0.03, KERB)
    canvas.paint(offset < WALKWAY - 0.008, FLAGSTONE, stones - 0.1 * smoothstep(WALKWAY - 0.04, WALKWAY, offset))
    return canvas


def _own_tile(canvas):
    u, v = canvas.grid()
    return np.maximum(abs(u - 0.5), abs(v - 0.5)) < 0.5


def sprites():
    stones = _flagstones(*_canvas().grid())
    for count in range(5):
        for arms in map("".join, itertools.combinations("NESW", count)):
            suffix = "".join(f"_{arm}" for arm in arms)
            yield _sprite(f"road01{suffix}", _road(arms, _markings))
            yield _sprite(f"walkway02{suffix}", _walkway(arms, stones))
    yield _sprite("walkwayCrossing01_N_S", _road("NS", _zebra))
    yield _sprite("walkwayCrossing01_E_W", _road("EW", _zebra))

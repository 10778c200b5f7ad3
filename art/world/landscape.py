"""Draws the ground and places the scenery by the rules in art/README.md, to try the sprites out."""

import numpy as np
from scipy import ndimage

from .painting import smoothstep, to_grid

WATER, SHORE, BEACH, LAND = range(4)
TILE = 4
DEEP = np.array([0.56, 0.78, 0.94])
MEADOW_TINTS = np.array([0.9, 0.95, 0.96]), np.array([1.0, 1.0, 0.94])


def scatter(u, v, salt):
    """A number from 0 up to 1 that depends only on its arguments."""
    mixed = (np.asarray(u, np.int64) * 73856093 ^ np.asarray(v, np.int64) * 19349663 ^ salt * 83492791) & 0xFFFFFFFF
    mixed = (mixed ^ mixed >> 15) * 0x2C1B3C6D & 0xFFFFFFFF
    return ((mixed ^ mixed >> 13) & 0xFFFF) / 65536


def _lookup(values, first, second):
    return ndimage.map_coordinates(values, [first, second], order=1, mode="nearest")


def _blurred(levels, sigma, step):
    """The Gaussian mean of the elements' levels at every `step`-th grid point."""
    points = np.arange(0, len(levels) + step, step)
    distance = points[:, None] - (np.arange(len(levels)) + 0.5)
    weights = np.exp(-(distance**2) / (2 * sigma**2)) * (abs(distance) <= 3 * sigma)
    weights /= weights.sum(axis=1, keepdims=True)
    return weights @ levels @ weights.T


def _texture(sprite, x, y):
    pixels = np.array(sprite.image, np.float32)
    rows, columns = y * pixels.shape[0] - 0.5, x * pixels.shape[1] - 0.5
    return np.stack([_lookup(pixels[..., channel], rows, columns) for channel in range(4)], axis=-1)


def ground(elements, sprites, x, y):
    """The colours of the ground at the given pixels from the grid's origin."""
    u, v = to_grid(x, y)
    levels = np.select([elements == SHORE, elements == BEACH, elements == LAND], [0.25, 0.5, 1.0])
    height = _lookup(_blurred(levels, 1.0, 0.5), u * 2, v * 2)
    shelf = smoothstep(0, 0.4, _blurred(np.sign(levels), 3.5, TILE))
    meadow = scatter(*np.indices(shelf.shape), 1)
    variant = (scatter(np.floor(u / TILE), np.floor(v / TILE), 2) * 4).astype(int)

    colours = np.zeros(u.shape + (3,))
    layers = ("water", height < 0.5, shelf, (DEEP, np.ones(3))), ("grass", height >= 0.5, meadow, MEADOW_TINTS)
    for name, where, amount, (low, high) in layers:
        for number in range(4):
            at = where & (variant == number)
            tint = low + (high - low) * _lookup(amount, u[at] / TILE, v[at] / TILE)[:, None]
            texels = _texture(sprites[f"ground_{name}_{number}"], u[at] / TILE % 1, v[at] / TILE % 1)
            colours[at] = texels[:, :3] * tint

    knot_u, knot_v = np.indices((len(elements) * 2 + 1,) * 2) / 2
    row = 0.5 + 0.24 * np.sin(0.9 * knot_u + 0.4 * knot_v) + 0.24 * np.sin(0.73 * knot_v - 0.31 * knot_u)
    coast = _texture(sprites["ground_coast"], height, _lookup(row, u * 2, v * 2))
    return colours + (coast[..., :3] - colours) * coast[..., 3:] / 255


def scenery(elements, u, v):
    """The sprite and front corner of what stands on the two by two elements at an even (u, v), or None."""
    if u % 8 in (2, 4) and v % 8 in (2, 4):
        return None
    cell = elements[u : u + 2, v : v + 2]
    chance = scatter(u, v, 3)
    woods = 0.5 + 0.25 * (np.sin(0.31 * u + 0.13 * v) + np.sin(0.27 * v - 0.17 * u))
    if (cell == LAND).all() and chance < 1.6 * woods - 0.6:
        family, count = "grove", 5
    elif (cell == LAND).all() and chance < 1.6 * woods - 0.35:
        family, count = "tree", 6
    elif (cell == LAND).all() and chance > 0.86:
        family, count = "meadow", 3
    elif (cell == BEACH).all() and chance < 0.5:
        family, count = "beach", 4
    elif (cell == WATER).all() and chance < 0.06:
        family, count = "water", 3
    else:
        return None
    shift_u, shift_v = scatter(u, v, 5), scatter(u, v, 6)
    if family == "grove":
        shift_u, shift_v = (shift_u - 0.5) / 2, (shift_v - 0.5) / 2
    return f"scenery_{family}_{int(scatter(u, v, 4) * count)}", u + shift_u, v + shift_v

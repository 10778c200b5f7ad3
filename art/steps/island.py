"""Turns the island's outline into the surface of every grid element."""

import json
import tomllib

import numpy as np
from PIL import Image, ImageDraw
from scipy import interpolate, ndimage, spatial

from baking import ART, CONTENT

SOURCES = ["world/island.toml"]

NONE, WATER, SHORE, BEACH, LAND = range(-1, 4)
TILE, BLOCK = 4, 8
SHORE_WIDTH = 1.0
LEAST_WATER_FOR_SALE = 24


def survey(points, size):
    """For every element: its distance inside the closed curve (negative outside) and the two widths nearby."""
    closed = np.array(points + points[:1], float)
    along = np.concatenate([[0], np.cumsum(np.hypot(*np.diff(closed[:, :2], axis=0).T))])
    curve = interpolate.CubicSpline(along, closed, bc_type="periodic")(np.arange(0, along[-1], 0.1))
    centres = np.dstack(np.mgrid[:size, :size]) + 0.5
    distance, nearest = spatial.KDTree(curve[:, :2]).query(centres)

    fineness = 9
    mask = Image.new("1", (size * fineness,) * 2)
    ImageDraw.Draw(mask).polygon([(v * fineness, u * fineness) for u, v in curve[:, :2]], fill=1)
    inside = np.array(mask)[fineness // 2 :: fineness, fineness // 2 :: fineness]
    widths = (ndimage.gaussian_filter(curve[nearest, column], 1.5) for column in (2, 3))
    return np.where(inside, distance, -distance), *widths


def surfaces(inland, beach, water):
    limits = [inland > SHORE_WIDTH / 2 + beach, inland > SHORE_WIDTH / 2, inland > -SHORE_WIDTH / 2, inland > -water]
    return np.select(limits, [LAND, BEACH, SHORE, WATER], NONE)


def bake(work):
    design = tomllib.loads((ART / "world/island.toml").read_text())
    size = design["tiles"] * TILE
    stray = ndimage.gaussian_filter(np.random.default_rng(7).normal(size=(size, size)), 2.2)
    stray *= design["roughness"] / 2 / stray.std()

    inland, *coast_widths = survey(design["coast"], size)
    in_tarn, *tarn_widths = survey(design["tarn"], size)
    elements = np.minimum(surfaces(inland + stray, *coast_widths), surfaces(stray - in_tarn, *tarn_widths))

    # A block with any surface is offered for sale, and nobody wants to buy a sliver of sea.
    for u in range(0, size, BLOCK):
        for v in range(0, size, BLOCK):
            block = elements[u : u + BLOCK, v : v + BLOCK]
            if block.max() == WATER and (block == WATER).sum() < LEAST_WATER_FOR_SALE:
                block[:] = NONE

    rows = ",\n".join(json.dumps(row, separators=(",", ":"))[1:-1] for row in elements.tolist())
    path = CONTENT / "text/island.json"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(f'{{"width": {design["tiles"]}, "height": {design["tiles"]}, "elements": [\n{rows}\n]}}\n')

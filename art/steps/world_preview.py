"""Composes a street by the coast from the baked sprites alone, to show seams and stray light."""

import json

import numpy as np
from PIL import Image

from baking import CONTENT, DOCS
from baking.atlas import load
from world import landscape
from world.painting import ELEMENT_HEIGHT, ELEMENT_WIDTH

SOURCES = ["world/landscape.py", "../content/atlases/*.json", "stamps/ground", "stamps/island"]

SIZE = 3200, 2000
CENTRE = 39.5, 44.5
OWNED_U, OWNED_V = range(40, 48), range(40, 56)
ROADS = {(u, v) for u in (41, 45) for v in range(41, 50)} | {(u, v) for u in range(41, 46) for v in (41, 45)}
ROADS |= {(46, 45), (47, 45)}
WALKWAYS = {(u, 48) for u in range(40, 45)} | {(43, 49), (43, 50)}
# Sprites and the grid points of their pivots.
BUILDINGS = [
    ("cottage", 42, 42), ("well", 44, 44), ("flower_bed", 42, 44), ("cherry_tree", 44, 42), ("bakery", 46, 41),
    ("town_house", 46, 43), ("log_cabin", 46, 46), ("fountain", 42, 46), ("market_stall", 44, 46), ("hut", 44, 49),
    ("windmill", 46, 48), ("lighthouse", 42, 51), ("sandcastle", 33, 43), ("sailboat", 27, 42),
    ("for_sale_sign", 52, 44), ("for_sale_sign", 36, 44),
]
TRAFFIC = [
    ("car_0_ne", 41.35, 43.2), ("car_3_sw", 41.8, 46.8), ("car_2_se", 43.4, 41.35), ("car_4_nw", 44.6, 41.8),
    ("walker_0_se_2", 42.6, 48.35), ("walker_1_nw_6", 40.6, 48.8), ("walker_2_sw_1", 43.8, 49.9),
]


def position(u, v):
    return (v - u) * ELEMENT_WIDTH / 2, (u + v) * ELEMENT_HEIGHT / 2


def road_name(u, v):
    if (u, v) in ROADS and (u, v) in WALKWAYS:
        return "walkwayCrossing01_E_W"
    base, tiles = ("road01", ROADS) if (u, v) in ROADS else ("walkway02", WALKWAYS)
    neighbours = {"_N": (u + 1, v), "_E": (u, v + 1), "_S": (u - 1, v), "_W": (u, v - 1)}
    return base + "".join(arm for arm, tile in neighbours.items() if tile in tiles)


def bake(work):
    sprites = {}
    for index in sorted((CONTENT / "atlases").glob("*.json")):
        sprites |= load(index.stem)
    terrain = json.loads((CONTENT / "text/island.json").read_text())
    elements = np.reshape(terrain["elements"], (terrain["width"] * landscape.TILE, -1))

    left, top = np.add(position(*CENTRE), (-SIZE[0] / 2, SIZE[1] / 2))
    rows, columns = np.mgrid[: SIZE[1], : SIZE[0]] + 0.5
    picture = Image.fromarray(landscape.ground(elements, sprites, left + columns, top - rows).astype(np.uint8))

    def draw(name, u, v):
        sprite, (x, y) = sprites[name], position(u, v)
        corner = round(x - left - sprite.pivot[0]), round(top - y + sprite.pivot[1] - sprite.image.height)
        picture.paste(sprite.image, corner, sprite.image)

    for tile in sorted(ROADS | WALKWAYS):
        draw(road_name(*tile), *tile)
    cells = [(u, v) for u in range(0, len(elements), 2) for v in range(0, len(elements), 2)]
    wild = [landscape.scenery(elements, u, v) for u, v in cells if u not in OWNED_U or v not in OWNED_V]
    standing = [*filter(None, wild), *BUILDINGS, *TRAFFIC]
    for name, u, v in sorted(standing, key=lambda thing: -sum(thing[1:])):
        draw(name, u, v)

    picture.save(work / "street.png")
    DOCS.mkdir(exist_ok=True)
    picture.reduce(2).save(DOCS / "street.jpg", quality=90)

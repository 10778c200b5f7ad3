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
CENTRE = 40.5, 44.5
OWNED = range(40, 48)
ROADS = {(43, v) for v in range(40, 49)} | {(u, 44) for u in range(40, 48)} | {(47, 45), (47, 46), (42, 40)}
WALKWAYS = {(u, 47) for u in range(40, 46)} | {(40, 46), (45, 48)}
THINGS = [
    ("car_0_ne", 43.35, 41.6), ("car_3_sw", 43.8, 45.6), ("car_2_se", 41.4, 44.35), ("car_4_nw", 45.6, 44.8),
    ("car_1_sw", 43.8, 42.9), ("car_5_ne", 47.35, 45.5), ("walker_0_se_2", 42.3, 47.35), ("walker_1_nw_6", 44.5, 47.8),
    ("walker_2_sw_1", 40.8, 46.7), ("walker_4_se_5", 41.4, 47.35), ("for_sale_sign", 44, 52), ("for_sale_sign", 36, 44),
]
BUILDINGS = []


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
    wild = [landscape.scenery(elements, u, v) for u, v in cells if u not in OWNED or v not in OWNED]
    standing = [*filter(None, wild), *BUILDINGS, *THINGS]
    for name, u, v in sorted(standing, key=lambda thing: -sum(thing[1:])):
        draw(name, u, v)

    picture.save(work / "street.png")
    DOCS.mkdir(exist_ok=True)
    picture.reduce(2).save(DOCS / "street.jpg", quality=90)

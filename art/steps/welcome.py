"""Composes the welcome picture: a town of the game's own sprites on an island in the interface's seascape."""

import tomllib

from PIL import Image

from baking import ART
from baking.atlas import Sprite, load, pack
from steps.interface import Drawings, draw

ATLASES = ["buildings", "roads", "scenery", "traffic"]
SOURCES = ["interface/welcome.toml", "interface/seascape.svg", "stamps/buildings", "stamps/ground", "stamps/scenery", "stamps/traffic"]

# The town is put together at the sprites' own size, which is twice that of the picture.
ORIGIN = (1920, 1510)
HALF_WIDTH, HALF_HEIGHT = 100, 50
NEIGHBOURS = {"N": (1, 0), "E": (0, 1), "S": (-1, 0), "W": (0, -1)}


def _stand(picture, sprite, u, v):
    x = ORIGIN[0] + (v - u) * HALF_WIDTH - sprite.pivot[0]
    y = ORIGIN[1] - (u + v) * HALF_HEIGHT - sprite.image.height + sprite.pivot[1]
    picture.alpha_composite(sprite.image, (round(x), round(y)))


def bake(work):
    town = tomllib.loads((ART / "interface/welcome.toml").read_text())
    sprites = {name: sprite for atlas in ATLASES for name, sprite in load(atlas).items()}
    island = draw(Drawings(), {"id": "welcome-island", "data-box": "960 540"}, work).image
    layer = Image.new("RGBA", (island.width * 2, island.height * 2))

    roads = {(u, v) for u0, v0, u1, v1 in town["streets"] for u in range(u0, u1 + 1) for v in range(v0, v1 + 1)}
    for u, v in sorted(roads, reverse=True):
        joins = "".join(f"_{side}" for side, (du, dv) in NEIGHBOURS.items() if (u + du, v + dv) in roads)
        _stand(layer, sprites["road01" + joins], u, v)
    for name, u, v, _ in sorted(town["things"], key=lambda thing: -sum(thing[1:])):
        _stand(layer, sprites[name], u, v)

    island.alpha_composite(layer.resize(island.size, Image.Resampling.LANCZOS))
    pack("welcome", [Sprite("welcome", island, opaque=True)])

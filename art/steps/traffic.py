"""Cars and walkers in the four headings."""

from baking.atlas import Sprite, pack
from world import props

SOURCES = ["kit/stage.inc", "kit/palette.inc", "world/props.py", "world/traffic.inc"]

CARS = ["Hatchback", "Estate", "Taxi", "Camper", "TimberTruck", "PostVan"]
WALKERS = ["Fisher", "Dancer", "Hiker", "Gardener", "Student"]
TURNS = {"ne": 0, "se": 90, "sw": 180, "nw": 270}
WALK_FRAMES = 8
# The lanes at 0.35 and 0.8 of a tile lie this many pixels behind those of a road painted in the tile's middle.
LANE_SHIFT = 6


def sprites(work, name, poses, size, origin):
    """`poses` maps the endings of the sprites' names to models."""
    models = {
        f"{name}_{heading}{ending}": f"{model} rotate y * {turn}"
        for heading, turn in TURNS.items()
        for ending, model in poses.items()
    }
    frames = props.render(work, name, "world/traffic.inc", list(models.values()), size, origin)
    return [Sprite(name, frame, (origin[0], origin[1] + LANE_SHIFT)) for name, frame in zip(models, frames)]


def bake(work):
    traffic = []
    for number, car in enumerate(CARS):
        traffic += sprites(work, f"car_{number}", {"": f"{car}()"}, (132, 96), (56, 32))
    for number, walker in enumerate(WALKERS):
        steps = {f"_{frame}": f"{walker}({frame / WALK_FRAMES})" for frame in range(WALK_FRAMES)}
        traffic += sprites(work, f"walker_{number}", steps, (80, 76), (24, 18))
    pack("traffic", traffic)

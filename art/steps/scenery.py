"""The woods, rocks and flotsam on land not yet bought, and the sign that offers it."""

from baking.atlas import Sprite, pack
from world import props
from world.painting import ELEMENT_HEIGHT

SOURCES = ["kit/stage.inc", "kit/palette.inc", "kit/nature.inc", "world/props.py", "world/scenery.inc"]
LIBRARY = "world/scenery.inc"

# Each family's footprint and models.
FAMILIES = {
    "grove": (2, ["FirWood()", "YoungFirWood()", "MixedWood()", "BirchWood()", "Crag()"]),
    "tree": (1, ["Fir(0, 1.45)", "Firs()", "Birch(0, 1.25)", "Birches()", "Tree(0, 1.25, Leaf)", "Tree(0, 1.05, Autumn)"]),
    "meadow": (1, ["Boulders(0, 1)", "Shrubs()", "FallenLog()"]),
    "beach": (1, ["Dune()", "Boulders(0, .7) Tussock(<-.2, 0, .25>)", "Driftwood()", "RowingBoat()"]),
    "water": (1, ["Skerry()", "Lilies()", "Buoy()"]),
}
# The size of a picture and the place of the footprint's centre in it.
FRAMES = {1: ((280, 260), (100, 56)), 2: ((460, 380), (180, 96))}
SIGN_OUTLINE = [(-90, -35), (90, -35), (90, 170), (-90, 170)]


def bake(work):
    sprites = []
    for family, (footprint, models) in FAMILIES.items():
        size, (x, y) = FRAMES[footprint]
        front_corner = x, y - footprint * ELEMENT_HEIGHT // 2
        for number, frame in enumerate(props.render(work, family, LIBRARY, models, size, (x, y))):
            sprites.append(Sprite(f"scenery_{family}_{number}", frame, front_corner))

    size, foot = FRAMES[1]
    [sign] = props.render(work, "sign", LIBRARY, ["SaleSign()"], size, foot)
    pack("scenery", [*sprites, Sprite("for_sale_sign", sign, foot, outline=SIGN_OUTLINE)])

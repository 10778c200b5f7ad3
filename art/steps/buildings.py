"""Renders the buildings and their construction sites, and lays them out on a contact sheet."""

import csv
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass

import numpy as np
from PIL import Image, ImageDraw, ImageFont
from scipy.ndimage import maximum_filter1d

from baking import ART, DOCS, cached, run
from baking.atlas import Sprite, pack

SOURCES = ["kit/*", "buildings/**/*", "baking/atlas.py"]

MODELS = ART / "buildings"
KIT = ART / "kit"
HALF_WIDTH, HALF_HEIGHT = 100, 50  # Of one grid element's diamond, in pixels.
MARGIN = 12
HEADROOM = 170  # Per element of the footprint.
SUPERSAMPLING = 2
RENDERS_AT_ONCE = 3  # Each on one thread, which keeps radiosity repeatable.
OUTLINE_TOLERANCE = 9
ERAS = 4  # Buildings that unlock at about the same time share pages, so that a young town loads few.
GROUND = {"beach": "#f0dca4", "water": "#54b4e0"}


@dataclass
class Building:
    name: str
    title: str
    kind: str
    footprint: int
    surface: str


def read_catalogue():
    with open(MODELS / "catalogue.csv", newline="") as file:
        return [Building(**{**row, "footprint": int(row["footprint"])}) for row in csv.DictReader(file)]


def construction_sites():
    return [Building(f"construction_{size}", f"Site {size}×{size}", "construction", size, "land") for size in range(1, 5)]


def render(building, work):
    width = 2 * (building.footprint * HALF_WIDTH + MARGIN)
    height = building.footprint * (2 * HALF_HEIGHT + HEADROOM) + 2 * MARGIN
    pivot = (width // 2, MARGIN)
    model = MODELS / building.kind / f"{building.name}.pov"
    scene = work / f"{building.name}_framed.pov"
    scene.write_text(f'#version 3.7;\n#include "town.inc"\nFrame({width}, {height}, {pivot[0]}, {pivot[1]})\n#include "{model.name}"\n')
    picture = work / f"{building.name}.png"
    options = [f"+W{width * SUPERSAMPLING}", f"+H{height * SUPERSAMPLING}", "+UA", "-A", "-D", "+WT1"]

    def trace():
        run("povray", f"+I{scene}", f"+O{picture}", f"+L{KIT}", f"+L{model.parent}", *options, cwd=work)

    cached(picture, [model, scene, options, *sorted(model.parent.glob("*.inc")), *sorted(KIT.glob("*.inc"))], trace)
    image = Image.open(picture).convert("RGBA").resize((width, height), Image.Resampling.HAMMING)
    left, top, right, bottom = image.getchannel("A").getbbox()
    if min(left, top, width - right, height - bottom) == 0:
        raise ValueError(f"{building.name} does not fit its frame")
    image = image.crop((0, top - top % 2, width, height))
    return Sprite(building.name, image, pivot=pivot, outline=outline(image, building.footprint))


def outline(image, footprint):
    """The footprint's two front edges and the skyline above them."""
    reach = footprint * HALF_WIDTH
    solid = np.asarray(image.getchannel("A"))[:, MARGIN : MARGIN + 2 * reach + 1] > 127
    across = np.arange(-reach, reach + 1)
    skyline = np.where(solid.any(axis=0), image.height - MARGIN - solid.argmax(axis=0), 0)
    back_edges = 2 * footprint * HALF_HEIGHT - np.abs(across) // 2
    skyline = np.maximum(maximum_filter1d(skyline, OUTLINE_TOLERANCE), back_edges)
    skyline[[0, -1]] = back_edges[0]
    return [[0, 0], *simplified(np.column_stack([across, skyline])[::-1])]


def simplified(points):
    """Keeps a point only where the line would otherwise stray beyond the tolerance."""
    chord = points[-1] - points[0]
    offsets = points - points[0]
    strays = np.abs(chord[0] * offsets[:, 1] - chord[1] * offsets[:, 0]) / np.hypot(*chord)
    worst = strays.argmax()
    if strays[worst] <= OUTLINE_TOLERANCE:
        return [points[0].tolist(), points[-1].tolist()]
    return simplified(points[: worst + 1])[:-1] + simplified(points[worst:])


def by_era(buildings, sprites):
    eras = [[] for _ in range(ERAS)]
    for building in buildings:
        peers = [other for other in buildings if other.kind == building.kind]
        era = 0 if building.kind == "construction" else peers.index(building) * ERAS // len(peers)
        eras[era].append(sprites[building.name])
    return eras


def contact_sheet(buildings, sprites, width=4800):
    """All sprites at one scale, each on the ground that it needs."""
    gap, caption = 24, 70
    rows, used = [], 0
    for building in buildings:
        needed = sprites[building.name].image.width + gap
        if not rows or used + needed > width - gap:
            rows.append([])
            used = 0
        rows[-1].append(building)
        used += needed

    heights = [max(sprites[building.name].image.height for building in row) + gap + caption for row in rows]
    sheet = Image.new("RGBA", (width, sum(heights)), "#fff6e2")
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype("Quicksand-Bold.ttf", 34)
    bottom = 0
    for row, height in zip(rows, heights):
        bottom += height
        base = bottom - caption
        left = (width - sum(sprites[building.name].image.width + gap for building in row)) // 2
        for building in row:
            image = sprites[building.name].image
            x, y = left + image.width // 2, base - MARGIN
            across, up = building.footprint * HALF_WIDTH, building.footprint * HALF_HEIGHT
            if building.surface != "land":
                draw.polygon([(x, y), (x + across, y - up), (x, y - 2 * up), (x - across, y - up)], GROUND[building.surface])
            sheet.alpha_composite(image, (left, base - image.height))
            draw.text((x, base), building.title, "#4a3826", font, anchor="ma")
            left += image.width + gap
    return sheet.convert("RGB").reduce(2)


def bake(work):
    buildings = read_catalogue() + construction_sites()
    with ThreadPoolExecutor(RENDERS_AT_ONCE) as pool:
        sprites = {sprite.name: sprite for sprite in pool.map(lambda building: render(building, work), buildings)}
    pack("buildings", *by_era(buildings, sprites))
    DOCS.mkdir(exist_ok=True)
    contact_sheet(buildings, sprites).save(DOCS / "buildings.jpg", quality=90, subsampling=0)

"""The textures from which the game draws the ground; art/README.md says how."""

import numpy as np
from PIL import Image, ImageDraw

from baking.atlas import Sprite

from .painting import GRASS, SAND, SHALLOWS, WET_SAND, WHITE, Canvas, noise, smoothstep, to_grid

SIZE = 500  # Of a texture that covers four by four elements, with U along x and V along y, downwards.
PIXELS_PER_ELEMENT = SIZE / 4
VARIANTS = 4
FINENESS = 3
WATERLINE, GRASS_LINE = 0.25, 0.74


class _Sketch:
    """Draws on a ground texture so that the strokes stand upright on the screen."""

    def __init__(self, pixels):
        base = Image.fromarray(pixels.clip(0, 255).astype(np.uint8))
        self._image = base.resize((SIZE * FINENESS,) * 2, Image.NEAREST)
        self._draw = ImageDraw.Draw(self._image, "RGBA")

    def polygon(self, at, points, colour):
        steps = (np.array(to_grid(x, y)) for x, y in points)
        self._draw.polygon([tuple((at + step) * PIXELS_PER_ELEMENT * FINENESS) for step in steps], colour)

    def oval(self, at, x, y, width, height, colour):
        angles = np.linspace(0, 2 * np.pi, 14, endpoint=False)
        self.polygon(at, zip(x + width * np.cos(angles), y + height * np.sin(angles)), colour)

    def image(self):
        return self._image.reduce(FINENESS)


def _own_middle(blur, seed, variant):
    """Noise that all variants share along their edges, so that any two of them meet without a seam."""
    ramp = smoothstep(0, SIZE * 0.22, np.minimum(np.arange(SIZE), np.arange(SIZE)[::-1]))
    angle = np.outer(ramp, ramp) * np.pi / 2
    shared, own = (noise((SIZE, SIZE), blur, seed + step) for step in (0, variant + 1))
    return shared * np.cos(angle) + own * np.sin(angle)


def _grass(variant):
    patches = _own_middle(26, 10, variant) + 0.45 * _own_middle(6, 20, variant)
    lighter = 0.55 * smoothstep(0.45, 0.85, patches) - 0.5 * smoothstep(-0.6, -1, patches) + 0.2 * patches
    fine = _own_middle(1.1, 30, variant)
    sketch = _Sketch(np.array(GRASS) + lighter[..., None] * (7, 4.5, 1) + fine[..., None] * (1.8, 1.8, 1.2))

    random = np.random.default_rng(40 + variant)
    for at in random.uniform(0.12, 3.8, (70, 2)):
        colour = (92, 162, 66, 190) if random.random() < 0.62 else (172, 218, 110, 200)
        size = random.uniform(0.7, 1.25)
        for lean in (-1, 0, 1):
            blade = np.array([(lean * 3 - 1.5, 0), (lean * 3 + 1.5, 0), (lean * 6.5, 10 - 3 * abs(lean))])
            sketch.polygon(at, blade * size, colour)
    for petal in [[WHITE], [], [(255, 226, 92), WHITE], [(250, 190, 214)]][variant]:
        for at in (random.uniform(0.8, 3.2, 2) + random.normal(0, 0.24, (8, 2))).clip(0.1, 3.85):
            sketch.oval(at, 1.5, 0, 4, 1.8, (84, 150, 64, 150))
            sketch.oval(at, 0, 3.5, 3.4, 2.6, petal)
            sketch.oval(at, 0, 3.7, 1.2, 1, (250, 186, 60))
    return sketch.image()


def _water(variant):
    swell = _own_middle(30, 50, variant)
    glints = smoothstep(0.2, 0, abs(_own_middle(17, 60, variant))) * smoothstep(-0.6, 1.2, _own_middle(34, 70, variant))
    sketch = _Sketch(np.array(SHALLOWS) + swell[..., None] * (1.6, 1.4, 0.8) + glints[..., None] * (15, 7, 5))

    random = np.random.default_rng(80 + variant)
    along = np.linspace(-1, 1, 17)
    for at in np.dstack(np.mgrid[:3, :3]).reshape(-1, 2) * 1.25 + random.uniform(0.3, 1.2, (9, 2)):
        length = random.uniform(14, 32)
        middle, thickness = 2.2 * np.cos(along * length / 4.5), 1.7 * (1 - along**2)
        outline = [*zip(along * length, middle + thickness), *zip(along[::-1] * length, (middle - thickness)[::-1])]
        sketch.polygon(at, outline, (255, 255, 255, int(random.uniform(50, 130))))
    return sketch.image()


def _coast():
    """A cut through the coast, from the sea on the left to the meadow on the right; each row is a variation."""
    canvas = Canvas(1000, 256, fineness=2)
    height = canvas.x / 1000

    def wander(blur, seed):
        return noise((height.shape[0], 1), blur, seed)

    def between(low, high, soft=0.0025):
        return smoothstep(low - soft, low + soft, height) * smoothstep(high + soft, high - soft, height)

    waterline = WATERLINE + 0.007 * wander(30, 1)
    canvas.paint(smoothstep(0.004, 0.16, height) * 0.75, (140, 228, 226))
    canvas.paint(smoothstep(0.09, 0.235, height), (190, 234, 208))
    for middle, width, strength, seed in (0.05, 0.0035, 0.5, 2), (0.125, 0.007, 0.8, 4):
        crest = middle * (1 + 0.07 * wander(34, seed))
        breadth = width * smoothstep(-0.9, 0.9, wander(36, seed + 1))
        present = smoothstep(0, width / 3, breadth) * strength
        canvas.paint(between(crest - breadth, crest + breadth, width / 3) * present, WHITE)

    canvas.paint(height > waterline, WET_SAND)
    tideline = 0.325 + 0.008 * wander(40, 6)
    canvas.paint(smoothstep(tideline - 0.03, tideline + 0.012, height), SAND)
    canvas.paint(smoothstep(0.38, 0.5, height) * smoothstep(0.66, 0.52, height) * 0.7, (250, 234, 186))
    foam = waterline - 0.024 - 0.006 * wander(14, 7)
    canvas.paint(smoothstep(foam - 0.04, foam, height) * (height < waterline) * 0.35, WHITE)
    canvas.paint(between(foam, waterline + 0.002), (253, 255, 252))

    turf = GRASS_LINE + 0.006 * wander(18, 8) + 0.01 * wander(44, 9)
    canvas.paint(smoothstep(turf - 0.09, turf, height) * 0.55, (220, 192, 132))
    canvas.paint(between(turf - 0.014, 2), (98, 160, 70))
    canvas.paint(between(turf, 2), (158, 210, 98))
    canvas.paint(smoothstep(turf + 0.015, turf + 0.1, height), GRASS)
    canvas.clip(smoothstep(0.97, 0.82, height))
    return canvas.image()


def sprites():
    for variant in range(VARIANTS):
        yield Sprite(f"ground_grass_{variant}", _grass(variant), opaque=True, trim=False)
        yield Sprite(f"ground_water_{variant}", _water(variant), opaque=True, trim=False)
    yield Sprite("ground_coast", _coast(), trim=False)

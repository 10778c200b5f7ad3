"""Trims sprites and packs them into the pages and the index of content/atlases/."""

import json
from dataclasses import dataclass

import numpy as np
from PIL import Image
from scipy import ndimage

from . import CONTENT

ATLASES = CONTENT / "atlases"
PAGE_SIZE = 1024
PADDING = 2  # On every side; one pixel of it is left on the half-size page.


@dataclass
class Sprite:
    """A picture with straight alpha. Positions are pixels from its bottom left corner, y up."""

    name: str
    image: Image.Image
    pivot: tuple = None  # The centre unless given.
    border: tuple = None  # Left, bottom, right and top of a nine-slice sprite, which is never trimmed.
    outline: list = None  # The polygon that takes taps, relative to the pivot.
    opaque: bool = False  # Drawn without blending.
    trim: bool = True


@dataclass
class _Cell:
    """A trimmed sprite with its padding, and its place once it has one."""

    sprite: Sprite
    pixels: np.ndarray
    offset: tuple
    x: int = 0
    y: int = 0

    @property
    def width(self):
        return self.pixels.shape[1]

    @property
    def height(self):
        return self.pixels.shape[0]


class _Page:
    """Fills a page by keeping the list of its largest free rectangles."""

    def __init__(self, width, height):
        self.cells = []
        self._free = [(0, 0, width, height)]

    def place(self, cell):
        fitting = [r for r in self._free if r[2] - r[0] >= cell.width and r[3] - r[1] >= cell.height]
        if not fitting:
            return False
        cell.x, cell.y = min(fitting, key=lambda r: (r[1], r[0]))[:2]
        self._occupy(cell.x, cell.y, cell.x + cell.width, cell.y + cell.height)
        self.cells.append(cell)
        return True

    def _occupy(self, left, top, right, bottom):
        pieces = set()
        for x0, y0, x1, y1 in self._free:
            if left >= x1 or right <= x0 or top >= y1 or bottom <= y0:
                pieces.add((x0, y0, x1, y1))
            else:
                around = (x0, y0, left, y1), (right, y0, x1, y1), (x0, y0, x1, top), (x0, bottom, x1, y1)
                pieces.update(r for r in around if r[0] < r[2] and r[1] < r[3])
        self._free = [r for r in pieces if not any(other != r and _contains(other, r) for other in pieces)]

    def pixels(self):
        width = max(cell.x + cell.width for cell in self.cells)
        height = max(cell.y + cell.height for cell in self.cells)
        pixels = np.zeros((height, width, 4), np.uint8)
        for cell in self.cells:
            pixels[cell.y : cell.y + cell.height, cell.x : cell.x + cell.width] = cell.pixels
        return pixels


def _contains(outer, inner):
    return outer[0] <= inner[0] and outer[1] <= inner[1] and outer[2] >= inner[2] and outer[3] >= inner[3]


def _bleed(pixels):
    """Gives clear pixels near the picture its colour, so that filtering draws no dark fringe."""
    clear = pixels[..., 3] == 0
    if clear.all() or not clear.any():
        return pixels
    distance, (rows, columns) = ndimage.distance_transform_edt(clear, return_indices=True)
    colour = np.where((distance <= 4)[..., None], pixels[rows, columns, :3], 0)
    return np.dstack([colour, pixels[..., 3]]).astype(np.uint8)


def _cut(sprite):
    image = sprite.image.convert("RGBA")
    left, top, right, bottom = 0, 0, image.width, image.height
    if sprite.trim and not sprite.border:
        box = image.getchannel("A").getbbox()
        if box is None:
            raise ValueError(f"The sprite '{sprite.name}' is empty")
        # One clear pixel stays around the picture, so that its edge is filtered like the rest.
        left, top = max(box[0] - 1, 0) // 2 * 2, max(box[1] - 1, 0) // 2 * 2
        right, bottom = min(box[2] + 1, right), min(box[3] + 1, bottom)
    right += (right - left) % 2
    bottom += (bottom - top) % 2
    pixels = _bleed(np.array(image.crop((left, top, right, bottom))))
    padded = np.pad(pixels, ((PADDING, PADDING), (PADDING, PADDING), (0, 0)), mode="edge")
    return _Cell(sprite, padded, (left, image.height - bottom))


def _halve(pixels):
    """Averages blocks of two by two pixels, weighting the colours by their alpha."""
    blocks = pixels.reshape(pixels.shape[0] // 2, 2, pixels.shape[1] // 2, 2, 4).astype(np.float32)
    weight = blocks[..., 3:] + 1e-3
    colour = (blocks[..., :3] * weight).sum(axis=(1, 3)) / weight.sum(axis=(1, 3))
    return np.dstack([colour, blocks[..., 3].mean(axis=(1, 3))]).round().astype(np.uint8)


def _describe(cell, page):
    sprite = cell.sprite
    width, height = sprite.image.size
    entry = {
        "page": page,
        "rect": [cell.x + PADDING, cell.y + PADDING, cell.width - 2 * PADDING, cell.height - 2 * PADDING],
        "size": [width, height],
        "offset": list(cell.offset),
        "pivot": _numbers(sprite.pivot or (width / 2, height / 2)),
    }
    if sprite.border:
        entry["border"] = _numbers(sprite.border)
    if sprite.opaque:
        entry["opaque"] = True
    if sprite.outline:
        entry["outline"] = [_numbers(point) for point in sprite.outline]
    return entry


def _numbers(values):
    return [int(value) if value == int(value) else round(float(value), 2) for value in values]


def pack(atlas, *groups, page_size=PAGE_SIZE):
    """Writes an atlas. Each group is a list of sprites that are shown together and gets pages of its own."""
    pages = []
    for group in groups:
        first = len(pages)
        for cell in sorted(map(_cut, group), key=lambda cell: (-cell.height, -cell.width, cell.sprite.name)):
            if not any(page.place(cell) for page in pages[first:]):
                pages.append(_Page(max(page_size, cell.width), max(page_size, cell.height)))
                pages[-1].place(cell)

    entries = {}
    for number, page in enumerate(pages):
        for cell in page.cells:
            if cell.sprite.name in entries:
                raise ValueError(f"Two sprites are named '{cell.sprite.name}'")
            entries[cell.sprite.name] = _describe(cell, number)

    ATLASES.mkdir(parents=True, exist_ok=True)
    for stale in ATLASES.glob(f"{atlas}_[0-9]*.png"):
        stale.unlink()
    files = [{"image": f"{atlas}_{n}.png", "half": f"{atlas}_{n}_half.png"} for n in range(len(pages))]
    for page, names in zip(pages, files):
        pixels = page.pixels()
        Image.fromarray(pixels).save(ATLASES / names["image"])
        Image.fromarray(_halve(pixels)).save(ATLASES / names["half"])

    page_lines = ",\n".join(f"    {json.dumps(names)}" for names in files)
    sprite_lines = ",\n".join(f'    "{name}": {json.dumps(entries[name])}' for name in sorted(entries))
    (ATLASES / f"{atlas}.json").write_text(
        f'{{\n  "pixelsPerUnit": 2,\n  "pages": [\n{page_lines}\n  ],\n  "sprites": {{\n{sprite_lines}\n  }}\n}}\n'
    )


def load(atlas):
    """Reads a baked atlas back into untrimmed sprites, by name."""
    index = json.loads((ATLASES / f"{atlas}.json").read_text())
    pages = [Image.open(ATLASES / page["image"]).convert("RGBA") for page in index["pages"]]
    sprites = {}
    for name, entry in index["sprites"].items():
        x, y, width, height = entry["rect"]
        left, bottom = entry["offset"]
        image = Image.new("RGBA", entry["size"])
        image.paste(pages[entry["page"]].crop((x, y, x + width, y + height)), (left, image.height - bottom - height))
        sprites[name] = Sprite(name, image, tuple(entry["pivot"]), entry.get("border"), entry.get("outline"))
    return sprites

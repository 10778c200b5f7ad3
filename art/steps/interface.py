"""Rasterises the sheets in art/interface/ into the interface's atlas.

Every group at the top level of a sheet is a sprite named by its id. It, or the sheet for all of its sprites, gives:
  data-box     width and height of the drawing
  data-zoom    points for each unit of the drawing (1)
  data-border  left, bottom, right and top of a nine-slice sprite, in units
  data-pivot   x and y in units from the top left (the centre)
A sheet may use whatever another sheet defines.
"""

import re
from concurrent.futures import ThreadPoolExecutor
from xml.etree import ElementTree

from PIL import Image

from baking import ART, CONTENT, cached, run
from baking.atlas import Sprite, pack

SOURCES = ["interface/*.svg"]

SVG = "http://www.w3.org/2000/svg"
PIXELS_PER_POINT = 2
OVERSAMPLING = 2  # The outlines that filters draw need it to come out smooth.

# The sheets that share pages, because they are on screen together.
PAGES = [
    ["widgets", "currencies", "icons", "overlays"],
    ["rewards", "flags"],
    ["illustrations"],
    ["packs"],
    ["guide"],
    ["brand"],
    ["seascape"],
]
OPAQUE = {"loading"}
WINDOW_ICON = "GameIcon"


class Drawings:
    """All sheets, from which any one sprite can be cut as a document of its own."""

    def __init__(self):
        ElementTree.register_namespace("", SVG)
        self._sheets = {path.stem: ElementTree.parse(path).getroot() for path in (ART / "interface").glob("*.svg")}
        self._style = self._sheets["palette"].findtext(f".//{{{SVG}}}style")
        self._markup = {}
        for sheet in self._sheets.values():
            for element in sheet.iterfind(".//*[@id]"):
                if element.get("id") in self._markup:
                    raise ValueError(f"Two drawings are named '{element.get('id')}'")
                self._markup[element.get("id")] = ElementTree.tostring(element, encoding="unicode").strip()

    def sprites(self, sheet):
        """The attributes of each sprite of a sheet."""
        root = self._sheets[sheet]
        return [{**root.attrib, **group.attrib} for group in root.findall(f"{{{SVG}}}g")]

    def document(self, name, box):
        """Holds only what the sprite refers to, so that a change elsewhere does not draw it again."""
        needed, waiting = {}, [name, *_references(self._style)]
        while waiting:
            reference = waiting.pop()
            if reference not in needed:
                needed[reference] = self._markup[reference]
                waiting += _references(needed[reference])
        return (
            f'<svg xmlns="{SVG}" viewBox="0 0 {box}"><style>{self._style}</style>'
            f'<defs>{"".join(needed.values())}</defs><use href="#{name}"/></svg>'
        )


def _references(markup):
    return re.findall(r'(?:href="|url\()#([\w-]+)', markup)


def _rasterise(document, size, output):
    source = output.with_suffix(".svg")
    source.write_text(document)
    run("rsvg-convert", "-w", size[0] * OVERSAMPLING, "-h", size[1] * OVERSAMPLING, "-o", output, source)
    Image.open(output).convert("RGBA").reduce(OVERSAMPLING).save(output)


def draw(drawings, attributes, work):
    name = attributes["id"]
    scale = PIXELS_PER_POINT * float(attributes.get("data-zoom", 1))

    def pixels(key):
        return [round(float(word) * scale) for word in attributes.get(key, "").split()]

    size = [length + length % 2 for length in pixels("data-box")]
    document = drawings.document(name, attributes["data-box"])
    output = work / f"{name}.png"
    cached(output, [document, size], lambda: _rasterise(document, size, output))
    pivot = pixels("data-pivot")
    return Sprite(
        name,
        Image.open(output).convert("RGBA"),
        pivot=(pivot[0], size[1] - pivot[1]) if pivot else None,
        border=pixels("data-border") or None,
        opaque=name in OPAQUE,
    )


def draw_sheets(drawings, sheets, work):
    wanted = [attributes for sheet in sheets for attributes in drawings.sprites(sheet)]
    with ThreadPoolExecutor(4) as pool:
        return list(pool.map(lambda attributes: draw(drawings, attributes, work), wanted))


def bake(work):
    drawings = Drawings()
    groups = [draw_sheets(drawings, sheets, work) for sheets in PAGES]
    pack("interface", *groups)
    icon = next(sprite for group in groups for sprite in group if sprite.name == WINDOW_ICON)
    icon.image.save(CONTENT / "icon.png")

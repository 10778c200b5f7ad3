"""The ground's textures, the roads, and the markers and particles of the world."""

from baking.atlas import pack
from world import ground, markers, roads

SOURCES = ["world/painting.py", "world/ground.py", "world/roads.py", "world/markers.py"]


def bake(work):
    pack("ground", ground.sprites())
    pack("roads", roads.sprites())
    pack("markers", markers.sprites())

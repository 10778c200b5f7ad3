"""Paints flat things with arrays: a shape is a mask over the pixels, computed from their grid coordinates."""

import numpy as np
from PIL import Image
from scipy import ndimage

ELEMENT_WIDTH, ELEMENT_HEIGHT = 200, 100

GRASS = (130, 194, 84)
SAND = (244, 224, 168)
WET_SAND = (222, 198, 142)
SHALLOWS = (104, 212, 228)
WHITE = (255, 255, 255)


def to_grid(x, y):
    """Pixels from a grid point, y up, as steps along U and V."""
    return y / ELEMENT_HEIGHT - x / ELEMENT_WIDTH, y / ELEMENT_HEIGHT + x / ELEMENT_WIDTH


def smoothstep(low, high, value):
    t = np.clip((value - low) / (high - low), 0, 1)
    return t * t * (3 - 2 * t)


def noise(shape, blur, seed):
    """Smooth noise that wraps round, with a standard deviation of 1."""
    values = ndimage.gaussian_filter(np.random.default_rng(seed).normal(size=shape), blur, mode="wrap")
    return (values - values.mean()) / values.std()


def rounded_square(u, v, centre, half, radius):
    """The distance outside a square with round corners; negative inside."""
    du, dv = abs(u - centre) - half + radius, abs(v - centre) - half + radius
    return np.hypot(np.maximum(du, 0), np.maximum(dv, 0)) + np.minimum(np.maximum(du, dv), 0) - radius


class Canvas:
    """A picture painted `fineness` times too large, which smooths the edges of its masks."""

    def __init__(self, width, height, pivot=(0, 0), fineness=4):
        self.pivot = pivot
        self._fineness = fineness
        rows, columns = np.mgrid[: height * fineness, : width * fineness]
        self.x = (columns + 0.5) / fineness - pivot[0]
        self.y = height - (rows + 0.5) / fineness - pivot[1]
        self._premultiplied = np.zeros(rows.shape + (4,), np.float32)

    def grid(self, raised=0):
        """The U and V that each pixel shows of a plane `raised` pixels above the ground."""
        return to_grid(self.x, self.y - raised)

    def paint(self, mask, colour, shade=1):
        cover = np.broadcast_to(np.clip(mask, 0, 1), self.x.shape).astype(np.float32)[..., None]
        layer = np.full(self._premultiplied.shape, 255, np.float32)
        layer[..., :3] = np.clip(np.asarray(colour) * np.asarray(shade)[..., None], 0, 255)
        self._premultiplied += (layer - self._premultiplied) * cover

    def clip(self, mask):
        self._premultiplied *= mask[..., None]

    def image(self):
        height, width = (side // self._fineness for side in self.x.shape)
        pixels = self._premultiplied.reshape(height, self._fineness, width, self._fineness, 4).mean(axis=(1, 3))
        pixels[..., :3] *= 255 / np.maximum(pixels[..., 3:], 1e-3)
        return Image.fromarray(pixels.clip(0, 255).round().astype(np.uint8))

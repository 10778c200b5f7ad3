"""Renders loose things, which carry their own shadow."""

import numpy as np
from PIL import Image

from baking import ART, cached, run

from .painting import smoothstep

SHADOW_COLOUR = (22, 46, 52)
SHADOW_STRENGTH = 0.62
OVERSAMPLING = 2


def _render(output, scene, library, width, height):
    def make():
        output.with_suffix(".pov").write_text(scene)
        size = f"+W{width * OVERSAMPLING}", f"+H{height * OVERSAMPLING}"
        options = "+A0.2", "+AM1", "+R2", "-J", "+UA", "+HR", "+WT2", "-D", f"+L{ART}", f"+L{ART / 'kit'}"
        run("povray", f"+I{output.stem}.pov", f"+O{output.name}", *size, *options, cwd=output.parent)

    kit = [ART / "kit" / name for name in ("stage.inc", "palette.inc", "nature.inc")]
    return Image.open(cached(output, [scene, ART / library, *kit], make)).convert("RGBA")


def _shadow(ground):
    """Turns a picture of the white ground into the shadow on it, fading out before the picture's edge."""
    light = np.array(ground.convert("L"), np.float32)
    darkness = (1 - light / np.percentile(light, 90) - 0.035).clip(0, 1)
    fade = [smoothstep(0, 16, np.minimum(np.arange(side), np.arange(side)[::-1])) for side in light.shape]
    alpha = (darkness / 0.26).clip(0, 1.3) * SHADOW_STRENGTH / 2 * np.outer(*fade)
    shadow = Image.new("RGBA", ground.size, SHADOW_COLOUR)
    shadow.putalpha(Image.fromarray((alpha * 255).astype(np.uint8)))
    return shadow


def render(work, name, library, models, size, origin):
    """Renders the models side by side, each in a frame of `size` with its origin at `origin` from the bottom left."""
    width, height = size
    strip = width * len(models)
    header = "".join(f'#include "{file}"\n' for file in ("stage.inc", "palette.inc", "nature.inc", library))
    header = f"#version 3.7;\n{header}Frame({strip}, {height}, {origin[0]}, {origin[1]})\n"

    def picture(suffix, model_flag, ground_flag):
        placed = "".join(
            f"union {{ {model} translate ScreenRight * {n * width} / PixelsPerUnit {model_flag} }}\n"
            for n, model in enumerate(models)
        )
        ground = f"plane {{ y, 0 pigment {{ rgb .45 }} finish {{ diffuse .9 }} {ground_flag} }}\n"
        return _render(work / f"{name}{suffix}.png", header + placed + ground, library, strip, height)

    solid = picture("", "", "no_image")
    ground = picture("_shadow", "no_image", "")
    frames = []
    for n in range(len(models)):
        box = n * width * OVERSAMPLING, 0, (n + 1) * width * OVERSAMPLING, height * OVERSAMPLING
        frame = Image.alpha_composite(_shadow(ground.crop(box)), solid.crop(box))
        frames.append(frame.reduce(OVERSAMPLING))
    return frames

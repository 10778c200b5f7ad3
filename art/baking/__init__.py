"""What all bake steps share: the project's folders, running tools and skipping finished work."""

import hashlib
import subprocess
from pathlib import Path

ART = Path(__file__).resolve().parent.parent
CONTENT = ART.parent / "content"
DOCS = ART.parent / "docs"
BUILD = ART.parent / "build" / "art"


def run(*command, cwd=None):
    """Runs a tool quietly and returns its output, which becomes the error's text if it fails."""
    words = [str(word) for word in command]
    result = subprocess.run(words, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(words)} failed:\n{result.stdout[-3000:]}")
    return result.stdout


def digest(*inputs):
    """A fingerprint of the contents of the given paths and the text of all other values."""
    sha = hashlib.sha256()
    for item in inputs:
        sha.update(item.read_bytes() if isinstance(item, Path) else repr(item).encode())
    return sha.hexdigest()[:32]


def cached(output, inputs, make):
    """Calls `make()` unless the file `output` was already made from the same inputs."""
    stamp = output.with_name(output.name + ".stamp")
    fingerprint = digest(*inputs)
    if not (output.exists() and stamp.exists() and stamp.read_text() == fingerprint):
        make()
        stamp.write_text(fingerprint)
    return output

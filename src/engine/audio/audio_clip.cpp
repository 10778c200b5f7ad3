/*
 * Looks sounds up by name, reading a file's length the first time and keeping the clip in the
 * engine's state.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/vorbis_file.h"
#include "engine/engine.h"

#include <map>

namespace Mevo {
namespace {

struct KnownClips {
    std::map<std::string, AudioClip, std::less<>> byName;
};

} // namespace

const AudioClip* AudioClip::Find(std::string_view name) {
    auto& clips = Engine::State<KnownClips>().byName;
    if (const auto known = clips.find(name); known != clips.end()) {
        return &known->second;
    }
    const std::string key(name);
    const std::string path = (Engine::Current().ContentFolder() / "sounds" / (key + ".ogg")).string();
    const VorbisFile file(path);
    // Map entries do not move, so earlier pointers stay valid. A miss is not kept and is tried
    // again.
    return file.IsOpen() ? &clips.try_emplace(key, key, path, file.Seconds()).first->second : nullptr;
}

} // namespace Mevo

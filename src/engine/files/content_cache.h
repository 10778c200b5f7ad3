// What a start builds from the content alone and would otherwise build again at the next: the ground's meshes, the
// land that the camera keeps in sight.
#pragma once

#include <map>
#include <memory>
#include <typeindex>

namespace Mevo {

/// Keeps, of each kind, the last one built and what it was built from. The engine has one, made on first use
/// (`Engine::State<ContentCache>()`); a test that relaunches the game hands its own to every engine it starts
/// (`Engine::Provide`), so that a relaunch finds what the last start built. What it keeps are plain values that hold
/// nothing of an engine's, and whoever keeps them shares them without changing them. For the main thread.
class ContentCache {
public:
    /// The T that `build(source)` gives, built anew only when `source` differs from what the last T of this cache was
    /// built from. When `build` throws, the last one stays.
    template <class T, class Source, class Build>
    std::shared_ptr<const T> Get(const Source& source, const Build& build) {
        std::shared_ptr<void>& slot = _entries[std::type_index(typeid(Entry<T, Source>))];
        auto* entry = static_cast<Entry<T, Source>*>(slot.get());
        if (entry && entry->source == source) return entry->built;
        auto built = std::make_shared<const T>(build(source));
        slot = std::make_shared<Entry<T, Source>>(Entry<T, Source>{source, built});
        return built;
    }

private:
    template <class T, class Source>
    struct Entry {
        Source source;
        std::shared_ptr<const T> built;
    };

    std::map<std::type_index, std::shared_ptr<void>> _entries;
};

} // namespace Mevo

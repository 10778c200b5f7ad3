// What a running engine hands the code beneath it, which does not know the engine: one T of each kind, such as the
// log's channel, the outside world or the state kept for the run. The engine sets them as it starts and clears them
// as it ends.
#pragma once

#include <stdexcept>

namespace Mevo {

class Engine;

template <class T>
class Handed {
public:
    /// Null while no engine runs.
    static T* Find() { return _value; }
    /// Throws std::logic_error while no engine runs.
    static T& Get() {
        if (!_value) throw std::logic_error("There is no engine running.");
        return *_value;
    }

private:
    friend class Engine;

    static inline T* _value = nullptr;
};

} // namespace Mevo

// What one run of the game keeps of each kind: the implementations of the platform's interfaces that were handed in,
// and state made on first use that would otherwise be a static variable, so that a new run starts afresh.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Mevo {

class States {
public:
    States() = default;
    States(const States&) = delete;
    States& operator=(const States&) = delete;

    /// Replaces an earlier one.
    template <class Interface>
    void Provide(std::shared_ptr<Interface> service) {
        Fill(SlotOf<Interface>(), std::move(service), _serviceOrder);
    }
    template <class Interface>
    Interface* FindService() const {
        return static_cast<Interface*>(_slots[SlotOf<Interface>()].get());
    }
    /// The one T, made on first use.
    template <class T>
    T& State() {
        if (!FindService<T>()) Fill(SlotOf<T>(), std::make_shared<T>(), _stateOrder);
        return *FindService<T>();
    }

    /// Ends the state made last or, once none is left, the service provided last; false when nothing was left. What
    /// ends may make a state anew, which then ends before the others.
    bool EndLast();

    [[noreturn]] static void ThrowMissing(const std::type_info& type);

private:
    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }
    static std::size_t NextSlot();
    void Fill(std::size_t slot, std::shared_ptr<void> value, std::vector<std::size_t>& order);

    static constexpr std::size_t SlotCount = 256;

    std::array<std::shared_ptr<void>, SlotCount> _slots; // fixed, so that other threads can read a filled slot
    std::vector<std::size_t> _serviceOrder;
    std::vector<std::size_t> _stateOrder;
};

} // namespace Mevo

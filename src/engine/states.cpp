/*
 * Keeps services and states in shared numbered slots, and ends them in the reverse of the order in
 * which they were first filled, states before services.
 */
#include "engine/states.h"

#include "engine/debug/stack_trace.h"

#include <atomic>
#include <stdexcept>
#include <string>

namespace Mevo {

bool States::EndLast() {
    if (_stateOrder.empty() && _serviceOrder.empty()) return false;
    auto& order = _stateOrder.empty() ? _serviceOrder : _stateOrder;
    const std::size_t slot = order.back();
    // Taken off the list before the reset, because a destructor may fill a slot anew and so append
    // to this list.
    order.pop_back();
    _slots[slot].reset();
    return true;
}

std::size_t States::NextSlot() {
    static std::atomic<std::size_t> next = 0;
    const std::size_t slot = next++;
    if (slot >= SlotCount) throw std::logic_error("The engine holds too many kinds of state.");
    return slot;
}

void States::ThrowMissing(const std::type_info& type) {
    throw std::logic_error("There is no " + Demangle(type.name()) + ".");
}

void States::Fill(std::size_t slot, std::shared_ptr<void> value, std::vector<std::size_t>& order) {
    // Replacing a value keeps its place in the order, so no slot is listed twice.
    if (!_slots[slot]) order.push_back(slot);
    _slots[slot] = std::move(value);
}

} // namespace Mevo

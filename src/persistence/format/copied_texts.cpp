/*
 * Keeps one count of bytes left in the engine's state. CopiedTextBudget lowers it for its scope,
 * and the Charge functions draw on it through Take until one asks too much and throws.
 */
#include "persistence/format/copied_texts.h"

#include "core/text/format_error.h"
#include "engine/engine.h"

#include <algorithm>

namespace Mevo {
namespace {

struct BytesLeft {
    // SIZE_MAX means that no budget is set, and charges are then ignored.
    std::size_t bytes = SIZE_MAX;
};

std::size_t& Left() {
    return Engine::State<BytesLeft>().bytes;
}

bool IsCounting() {
    return Engine::IsRunning() && Left() != SIZE_MAX;
}

void Take(std::size_t bytes) {
    std::size_t& left = Left();
    // Compared before subtracting, as the unsigned count would otherwise wrap round to a huge
    // allowance.
    if (bytes > left) throw FormatError("The texts that the save repeats take more room than it may use.");
    left -= bytes;
}

// A shared text of 1000 bytes named three times costs 3000.
void ChargeTree(const StoredValue& value) {
    if (const auto* shared = value.As<SharedText>()) return Take((*shared)->size());
    if (const auto* dictionary = value.As<DictionaryPtr>()) {
        for (const auto& entry : **dictionary) ChargeTree(entry.second);
    } else if (const auto* list = value.As<ListPtr>()) {
        for (const StoredValue& element : **list) ChargeTree(element);
    } else if (const auto* array = value.As<ArrayPtr>()) {
        for (const StoredValue& element : **array) ChargeTree(element);
    }
}

} // namespace

// Asking for 100 with 40 left gives 40.
CopiedTextBudget::CopiedTextBudget(std::size_t bytes) : _left(Left(), std::min(bytes, Left())) {}

namespace CopiedTexts {

void Charge(const StoredValue& value) {
    const auto* shared = value.As<SharedText>();
    if (shared && IsCounting()) Take((*shared)->size());
}

void ChargeBytes(std::size_t bytes) {
    if (IsCounting()) Take(bytes);
}

void ChargeAll(const StoredValue& value) {
    if (IsCounting()) ChargeTree(value);
}

} // namespace CopiedTexts
} // namespace Mevo

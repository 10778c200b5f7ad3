/*
 * Classifies failures by system error number or message text, and renders a failure together with
 * the causes nested in it. The classifying tests look only at the exception they are given.
 * AnyInChain applies such a test link by link down the chain, and Describe walks the same chain to
 * join the messages; both take the next link from CauseOf.
 */
#include "persistence/format/failures.h"

#include "core/text/strings.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace Mevo::Failures {
namespace {

bool HasErrorNumber(const std::exception& failure, std::initializer_list<int> numbers) {
    const auto* system = dynamic_cast<const std::system_error*>(&failure);
    return system && std::ranges::any_of(numbers, [&](int number) {
               // Comparing with a condition rather than a code lets an error of the system
               // category match when the library maps it to the same errno value.
               return system->code() == std::error_condition(number, std::generic_category());
           });
}

std::exception_ptr CauseOf(const std::exception& failure) {
    const auto* nested = dynamic_cast<const std::nested_exception*>(&failure);
    // A nested_exception made while nothing was being handled holds a null pointer, so null means
    // "no cause" either way.
    return nested ? nested->nested_ptr() : nullptr;
}

} // namespace

bool MeansFullDisk(const std::exception& failure) {
    return HasErrorNumber(failure, {ENOSPC, EDQUOT}) ||
           Strings::ToLower(failure.what()).find("disk full") != std::string::npos;
}

bool MeansUnauthorizedAccess(const std::exception& failure) {
    // ENOTDIR: a file stands where a folder would have to be made. ENAMETOOLONG, ELOOP: the folder cannot be made
    // where the settings put it.
    return HasErrorNumber(failure, {EACCES, EPERM, EROFS, ENOTDIR, ENAMETOOLONG, ELOOP});
}

bool AnyInChain(const std::exception& failure, Test test, int causes) {
    if (test(failure)) return true;
    const std::exception_ptr cause = CauseOf(failure);
    // With `causes` at 1, the failure and its direct cause are tested and the search ends there.
    if (!cause || causes == 0) return false;
    try {
        std::rethrow_exception(cause);
    } catch (const std::exception& inner) {
        return AnyInChain(inner, test, causes - 1);
    }
}

std::string Describe(const std::exception& failure) {
    const std::exception_ptr cause = CauseOf(failure);
    return failure.what() + (cause ? " Caused by: " + Describe(cause) : "");
}

std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& exception) {
        return Describe(exception);
    }
}

} // namespace Mevo::Failures

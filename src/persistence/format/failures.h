// Tells a full disk and refused access from other failures, renders a failure with its causes, and hands a failure out
// of an operation on a file.
#pragma once

#include <climits>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace Mevo::Failures {

using Test = bool (*)(const std::exception&);

bool MeansFullDisk(const std::exception& failure);
bool MeansUnauthorizedAccess(const std::exception& failure);

/// Whether the test holds for the failure or for one of the first `causes` links of the chain nested in it.
bool AnyInChain(const std::exception& failure, Test test, int causes = INT_MAX);

/// The messages of the failure and of its causes.
std::string Describe(const std::exception& failure);
std::string Describe(const std::exception_ptr& failure);

/// What an operation on a file came to: its value, or the failure that stopped it.
///
/// Persistence reports a failure in one way: the readers, writers, field lists and migrations throw, and the operations
/// on files (Storage's and SaveFile's) catch it, log it where the message is due, and say in what they return what came
/// of it: an Outcome, or the SaveError that classifies one for the packages. Nothing thrown passes them, and nothing
/// comes back through an argument.
template <class T = std::monostate>
class Outcome {
public:
    Outcome(T value = T()) : _value(std::move(value)) {}

    static Outcome Failed(std::exception_ptr failure) {
        Outcome outcome;
        outcome._failure =
            failure ? std::move(failure) : std::make_exception_ptr(std::runtime_error("Unknown failure."));
        return outcome;
    }
    /// With the exception being handled.
    static Outcome FailedNow() { return Failed(std::current_exception()); }

    bool Succeeded() const { return !_failure; }
    /// As made when it failed.
    const T& Value() const { return _value; }
    T& Value() { return _value; }
    const std::exception_ptr& Failure() const { return _failure; }
    /// The failure's message with those of its causes; empty after a success.
    std::string Describe() const { return _failure ? Failures::Describe(_failure) : std::string(); }

private:
    T _value;
    std::exception_ptr _failure;
};

} // namespace Mevo::Failures

// Tells a full disk and refused access from other failures, and renders a failure with its causes.
#pragma once

#include <climits>
#include <exception>
#include <string>

namespace Mevo::Failures {

using Test = bool (*)(const std::exception&);

bool MeansFullDisk(const std::exception& failure);
bool MeansUnauthorizedAccess(const std::exception& failure);

/// Whether the test holds for the failure or for one of the first `causes` links of the chain nested in it.
bool AnyInChain(const std::exception& failure, Test test, int causes = INT_MAX);

/// The messages of the failure and of its causes.
std::string Describe(const std::exception& failure);
std::string Describe(const std::exception_ptr& failure);

} // namespace Mevo::Failures

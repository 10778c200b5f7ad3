// Records that describe balance classes and their members to tools that check a balance. The game does not read them.
#pragma once

#include <optional>
#include <string>
#include <typeindex>

namespace Mevo {

struct BalancePropertyClassAttribute {
    std::string Key;
    bool IsBaseKey = false;
};

struct BalancePropertyClassExtensionAttribute {
    std::type_index ExtendedPropertyClassType;
};

struct BalancePropertyAttribute {
    std::string Key;
    std::optional<std::type_index> ParseType;
    bool RequiredKey = true;
    bool VerifyValue = true;
    bool AllowEmptyValue = false;
    bool DeepVerify = true;
    bool IdenticalValueAcrossBalances = false;
    bool Overridable = true;
};

struct BalanceHiddenPropertyAttribute : BalancePropertyAttribute {};

struct BalanceDistributedPropertyAttribute : BalancePropertyAttribute {
    std::string DistributedFileName;
    int DistributedPropsPerFile = 0;
};

} // namespace Mevo

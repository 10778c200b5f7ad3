// One language that the game offers.
#pragma once

#include "localization/cultures/culture_info.h"

#include <string>
#include <utility>
#include <vector>

namespace Mevo::inline Translation {

/// Cultures are told apart by their address, so they cannot be copied.
class Culture {
public:
    Culture(std::string identifier, std::vector<std::string> names, CultureInfo info, std::string textAssetName)
        : _identifier(std::move(identifier)),
          _names(std::move(names)),
          _info(std::move(info)),
          _textAssetName(std::move(textAssetName)) {}
    Culture(Culture&&) = default;
    Culture& operator=(Culture&&) = default;

    /// Such as "English"; what the player's settings store.
    const std::string& Identifier() const { return _identifier; }
    /// The locale names that the language serves, such as "en-US". The first gives Info.
    const std::vector<std::string>& Names() const { return _names; }
    const CultureInfo& Info() const { return _info; }
    /// The text resource with its translations; may be empty.
    const std::string& TextAssetName() const { return _textAssetName; }

    std::string ToString() const {
        return "[Culture=" + _info.Name() + ",TextAsset=" + _textAssetName + ",Identifier=" + _identifier + "]";
    }

private:
    std::string _identifier;
    std::vector<std::string> _names;
    CultureInfo _info;
    std::string _textAssetName;
};

} // namespace Mevo::inline Translation

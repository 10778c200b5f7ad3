/*
 * Turns an asset name and a version into a resource name, loads that text and hands it to the
 * parser, whose map becomes the dictionary's values. A missing resource is logged and parsed as
 * empty text instead of stopping the caller.
 */
#include "properties/files/properties_file.h"

#include "engine/files/resources.h"
#include "engine/log/log.h"

#include <stdexcept>

namespace Mevo {

PropertiesFile::PropertiesFile(std::string_view fileName, int version)
    : PropertiesDictionary(Parser::ParsePropertyFileFormat(LoadFromAsset(fileName, version))) {}

std::string PropertiesFile::ResourceName(std::string_view assetName, int version) {
    // Asset "balance" at version 3 gives "balance.v3.properties".
    return fmt::format("{}.v{}.properties", assetName, version);
}

std::string PropertiesFile::LoadFromAsset(std::string_view assetName, int version) {
    if (auto text = Resources::Text(ResourceName(assetName, version))) {
        return std::move(*text);
    }
    Log::Error("Cannot open the resource '{}.properties'.", assetName);
    return {};
}

std::string ExternalPropertiesReader::GetExternalObjectPropertiesPath(std::string_view /*fileName*/) {
    throw std::runtime_error("Getting Android downloads folder");
}

} // namespace Mevo

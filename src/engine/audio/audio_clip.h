// A sound in the content folder. It is decoded only while a device plays it.
#pragma once

#include <string>
#include <string_view>

namespace Mevo {

class AudioClip {
public:
    AudioClip(std::string name, std::string path, float length)
        : _name(std::move(name)), _path(std::move(path)), _length(length) {}

    /// The clip of "sounds/<name>.ogg", valid for the life of the engine; null when there is no such sound.
    static const AudioClip* Find(std::string_view name);

    const std::string& Name() const { return _name; }
    const std::string& Path() const { return _path; }
    /// In seconds.
    float Length() const { return _length; }

private:
    std::string _name;
    std::string _path;
    float _length;
};

} // namespace Mevo

// An Ogg Vorbis file, decoded piece by piece into 16-bit samples.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

struct OggVorbis_File;

namespace Mevo {

class VorbisFile {
public:
    explicit VorbisFile(const std::string& path);
    ~VorbisFile();

    /// False when the file is missing or holds something else. Nothing else may be called then.
    bool IsOpen() const { return _file != nullptr; }
    int Channels() const;
    int SampleRate() const;
    float Seconds() const;

    /// Returns the number of bytes written: zero at the end.
    std::size_t Read(std::span<char> samples);
    void Rewind();

private:
    std::unique_ptr<OggVorbis_File> _file;
};

} // namespace Mevo

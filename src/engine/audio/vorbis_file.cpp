/*
 * Wraps libvorbisfile: the constructor opens the file, reads hand out interleaved 16-bit samples
 * in the machine's byte order, and a rewind starts the round again.
 */
#include "engine/audio/vorbis_file.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>

namespace Mevo {

VorbisFile::VorbisFile(const std::string& path) : _file(std::make_unique<OggVorbis_File>()) {
    if (ov_fopen(path.c_str(), _file.get()) != 0) {
        // A null `_file` is how `IsOpen` reports failure, and it keeps the destructor from
        // clearing a file that never opened.
        _file.reset();
    }
}

VorbisFile::~VorbisFile() {
    if (_file) {
        ov_clear(_file.get());
    }
}

int VorbisFile::Channels() const {
    return ov_info(_file.get(), -1)->channels;
}

int VorbisFile::SampleRate() const {
    return static_cast<int>(ov_info(_file.get(), -1)->rate);
}

float VorbisFile::Seconds() const {
    return static_cast<float>(ov_time_total(_file.get(), -1));
}

std::size_t VorbisFile::Read(std::span<char> samples) {
    constexpr int BigEndian = std::endian::native == std::endian::big ? 1 : 0;
    constexpr int BytesPerSample = 2;
    constexpr int Signed = 1;
    // May give far fewer bytes than asked for, so a short count is not the end; only zero is. A
    // negative error code is turned into zero too.
    const long count = ov_read(_file.get(), samples.data(), static_cast<int>(samples.size()), BigEndian, BytesPerSample,
                               Signed, nullptr);
    return static_cast<std::size_t>(std::max(count, 0L));
}

void VorbisFile::Rewind() {
    ov_pcm_seek(_file.get(), 0);
}

} // namespace Mevo

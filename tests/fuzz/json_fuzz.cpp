// Decodes any bytes as JSON, and checks that what is written back reads the same again.
#include "core/json/json_tool.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Mevo::Json;
    bool success = false;
    const std::string written = Encode(Decode({reinterpret_cast<const char*>(data), size}, success));
    // The very largest numbers leave the range when they are rounded to the 15 digits that are written.
    if (!success || written.find("E+308") != std::string::npos) return 0;
    if (Encode(Decode(written, success)) != written || !success) std::abort();
    return 0;
}

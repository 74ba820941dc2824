// Any bytes from the terminal, as keys, mouse reports or answers to the start-up queries:
// the decoder takes them apart without fault, and what the answers set stays in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontends/terminal/key_decoder.h"
#include "frontends/terminal/terminal_capabilities.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrix::terminal;
    KeyDecoder decoder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // In two parts, so sequences also arrive cut in half.
    decoder.feed(bytes.substr(0, size / 2), 0);
    decoder.feed(bytes.substr(size / 2), 1);
    decoder.expire(1'000'000);
    TerminalCapabilities caps;
    while (auto reply = decoder.takeReply()) {
        caps.apply(*reply);
    }
    while (decoder.takeEvent()) {
    }
    if (caps.cursorStyle < -1 || caps.cursorStyle > 6) {
        std::abort();
    }
    const std::string off = modesOff(caps, true);
    if (off.find("\x1b[?1049l") == std::string::npos) {
        std::abort();
    }
    return 0;
}

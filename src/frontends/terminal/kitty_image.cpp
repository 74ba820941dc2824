#include "frontends/terminal/kitty_image.h"

#include <algorithm>

#include "frontends/terminal/base64.h"
#include "frontends/terminal/tmux_passthrough.h"

namespace veltrix::terminal {

namespace {

void emit(std::string_view sequence, bool tmuxPassthrough, std::string& out) {
    if (tmuxPassthrough) {
        appendTmuxPassthrough(sequence, out);
    } else {
        out += sequence;
    }
}

}  // namespace

void appendKittyImage(std::string_view png, const KittyPlacement& placement, std::string& out) {
    std::string data;
    appendBase64(png, data);
    std::string chunk;
    std::size_t at = 0;
    do {
        const std::size_t size = std::min(KittyChunkBytes, data.size() - at);
        const bool more = at + size < data.size();
        chunk = "\x1b_G";
        if (at == 0) {
            chunk += "a=T,f=100,i=" + std::to_string(placement.imageId) +
                     ",c=" + std::to_string(placement.columns) +
                     ",r=" + std::to_string(placement.rows) + ",C=1,";
        }
        chunk += more ? "q=2,m=1;" : "q=2,m=0;";
        chunk.append(data, at, size);
        chunk += "\x1b\\";
        emit(chunk, placement.tmuxPassthrough, out);
        at += size;
    } while (at < data.size());
}

void appendKittyDelete(int imageId, bool tmuxPassthrough, std::string& out) {
    emit("\x1b_Ga=d,d=I,i=" + std::to_string(imageId) + ",q=2\x1b\\", tmuxPassthrough, out);
}

}  // namespace veltrix::terminal

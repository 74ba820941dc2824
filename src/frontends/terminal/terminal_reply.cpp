#include "frontends/terminal/terminal_reply.h"

namespace veltrix::terminal {

std::optional<TerminalReply> deviceControlReply(std::string_view body) {
    // Terminals disagree on whether 0 or 1 marks a valid DECRQSS answer, so the text is
    // judged by itself; for XTGETTCAP 1 means the name is known.
    if (body.size() < 3 || (body[0] != '0' && body[0] != '1') || body[2] != 'r') {
        return std::nullopt;
    }
    TerminalReply reply;
    if (body[1] == '$') {
        reply.kind = TerminalReply::Kind::Setting;
        reply.ok = true;
    } else if (body[1] == '+') {
        reply.kind = TerminalReply::Kind::Capability;
        reply.ok = body[0] == '1';
    } else {
        return std::nullopt;
    }
    reply.text = std::string(body.substr(3, 256));
    return reply;
}

}  // namespace veltrix::terminal

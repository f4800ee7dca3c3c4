// Sending messages to the host side, and the handler of the host's replies.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/message_names.h"

namespace tutu {

using MessageParams = std::map<std::string, std::string>;

void SendMessageWithParams(const std::string& name, const MessageParams& params = {});

// The number at the start of a "bundleid": leading digits (after optional blanks and sign)
// are converted and text without digits reads 0. A number too large for an int reads as
// nothing, so the reply is ignored rather than stored as garbage.
std::optional<int> readBundleId(std::string_view text);

// The frame's height in device pixels, the one a banner height is measured against.
int deviceHeight();
// A banner may take at most half the screen; a negative or taller height is not a banner.
bool isBannerHeight(int height, int screenHeight);

// Stores what a host reply says; replies it does not know are ignored, and so is a banner
// height outside 0..half the screen, like an unreadable one.
void handleHostReply(const std::string& name, const MessageParams& params);

}  // namespace tutu

// The one promotion setting the game adds to those the host side fills: where the promotion
// check is sent. Empty (the default) means there is no endpoint, so the check fails and the
// panel keeps its default content.
#pragma once

#include "protocol/settings_keys.h"

namespace tutu::keys {
inline constexpr StringKey promoCheckUrl{"promoCheckUrl"};
}  // namespace tutu::keys

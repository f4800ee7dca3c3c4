// Every asset name the game's code uses, gathered from each part's own table, so the
// build can prove that each of them is baked.
#pragma once

#include <string_view>
#include <vector>

namespace tutu {

std::vector<std::string_view> assetNamesUsedByCode();

}  // namespace tutu

// What the game calls itself to the outside world and which font its text is set in.
#pragma once

namespace tutu {

// Names the desktop data folder and the promotion checks' requests.
inline constexpr const char* kGameName = "tutu";
// DejaVu Sans Bold, which the package depends on: round, heavy and readable at a child's size.
// The browser build packs the same file at the same path (scripts/web/pack_assets.sh).
inline constexpr const char* kGameFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace tutu

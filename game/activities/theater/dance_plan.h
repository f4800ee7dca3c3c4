// The dance set-up and the show's timings: four poses, four places in the sequence, and
// how long each part of the intro, the audience and the sparkles takes.
#pragma once

namespace tutu::theater {

inline constexpr int kPoseCount = 4;   // pose button m stands for pose m - 1
inline constexpr int kPlaceCount = 4;  // places of the dance sequence
inline constexpr int kEmpty = -1;      // an empty place

namespace timing {
inline constexpr double introWait = 1.0, introSettle = 1.4;
inline constexpr double secondsPerPose = 4.0;
inline constexpr double danceSetUp = 1.5;
// The little girl in the front row: breathe and giggle, blow a kiss, cheer.
inline constexpr double audienceStart = 1.0, afterGiggle = 3.333, afterKiss = 2.0, afterCheer = 2.8333;
// Sparkles over the stage, one side then the other.
inline constexpr double sparkleStart = 1.0, betweenSparkles = 4.0, afterSparkles = 3.0;
inline constexpr float clapSecondsPerFrame = 0.2f;
}  // namespace timing

}  // namespace tutu::theater

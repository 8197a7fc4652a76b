#pragma once

#include <cstddef>
#include <optional>
#include <string>

// What one study from the window may compute: components times particle sizes per
// point times points, the figure lodo-cli bounds its commands by. Beyond it the study
// is refused at once, saying the bound, instead of running for minutes.
inline constexpr std::size_t MaxStudyEvaluations = 10'000'000;

// Particle sizes one point evaluates: one in Mono mode (and in a particle-size study),
// the log-normal integration's 50 otherwise, and about 400 more for the size-resolved
// mass penetration.
std::size_t StudySizesPerPoint(bool logNormal, bool sizeResolved);

// The refusal when components x sizes x points exceeds MaxStudyEvaluations.
std::optional<std::string> StudyWorkRefusal(std::size_t components, std::size_t sizesPerPoint,
                                            int points);

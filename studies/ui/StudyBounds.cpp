#include "studies/ui/StudyBounds.h"

#include <fmt/format.h>

std::size_t StudySizesPerPoint(bool logNormal, bool sizeResolved) {
    if (!logNormal)
        return 1;
    return sizeResolved ? 450 : 50;
}

std::optional<std::string> StudyWorkRefusal(std::size_t components, std::size_t sizesPerPoint,
                                            int points) {
    const std::size_t n = points > 0 ? static_cast<std::size_t>(points) : 0;
    // Compared by division: the product of three counts may not fit.
    if (components == 0 || sizesPerPoint == 0 || n == 0 ||
        components <= MaxStudyEvaluations / sizesPerPoint / n)
        return std::nullopt;
    return fmt::format(
        "This study would make {} component evaluations ({} components, {} particle sizes "
        "per point, {} points); a study may make at most {}. Use fewer points, Mono mode, "
        "or a shorter line.",
        static_cast<unsigned long long>(components) * sizesPerPoint * n, components, sizesPerPoint,
        n, MaxStudyEvaluations);
}

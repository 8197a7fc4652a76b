#include "studies/ui/StudyRegimes.h"

#include "analysis/LimitFindings.h"
#include "analysis/ModelLimits.h"
#include "model/EvalFrame.h"
#include "model/NumberFormat.h"

#include <algorithm>

std::vector<std::uint8_t> BranchesOf(const LodoModel& m) {
    std::vector<std::uint8_t> branches;
    for (int row = 0; row < static_cast<int>(m.List.size()); ++row)
        branches.push_back(ModelLimits::QuantitiesOf(m, row).ModelBranch);
    return branches;
}

std::vector<RegimeChange> RegimeChanges(const std::vector<double>& values,
                                        const std::vector<std::vector<std::uint8_t>>& branches,
                                        const std::vector<std::string>& names) {
    std::vector<RegimeChange> changes;
    const std::size_t points = std::min(values.size(), branches.size());
    for (std::size_t k = 1; k < points; ++k) {
        const auto& before = branches[k - 1];
        const auto& after = branches[k];
        for (std::size_t c = 0; c < std::min({before.size(), after.size(), names.size()}); ++c) {
            if (before[c] == after[c] || before[c] == ModelLimits::NoBranch ||
                after[c] == ModelLimits::NoBranch)
                continue;
            changes.push_back(
                {values[k - 1], values[k], EvalFrame::StripMark(names[c]), before[c], after[c]});
        }
    }
    return changes;
}

std::string BranchName(std::uint8_t branch) {
    switch (branch) {
    case ModelLimits::Laminar:
        return "laminar";
    case ModelLimits::Transition:
        return "transition";
    case ModelLimits::Turbulent:
        return "turbulent";
    default:
        return "";
    }
}

std::string RegimeChangeText(const RegimeChange& change, const std::string& unit) {
    return "Between " + NumberFormat::General(change.From, 6) + " and " +
           NumberFormat::General(change.To, 6) + " " + unit + ": " + change.Component + " " +
           BranchName(change.Before) + " to " + BranchName(change.After) + " flow";
}

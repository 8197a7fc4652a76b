#pragma once

#include "model/LodoModel.h"

#include <cstdint>
#include <string>
#include <vector>

// Where a flow or diameter study crosses a flow-regime boundary. The tube and bend
// models switch branch at Reynolds numbers 2100 and 4000, so the study curve steps
// there; the chart marks each step and says which component changed.

// The model branch (ModelLimits::Branch bits) of every component of the evaluated
// line, in line order; 0 for a component whose model has none.
std::vector<std::uint8_t> BranchesOf(const LodoModel& m);

struct RegimeChange {
    double From = 0; // the last study value before the change
    double To = 0;   // the first study value after it
    std::string Component;
    std::uint8_t Before = 0, After = 0;
    bool operator==(const RegimeChange&) const = default;
};

// The changes between consecutive points; `values[k]` is the study value of point k
// and `branches[k]` its BranchesOf. `names` names the components (the " *" of a
// transition mark is left out).
std::vector<RegimeChange> RegimeChanges(const std::vector<double>& values,
                                        const std::vector<std::vector<std::uint8_t>>& branches,
                                        const std::vector<std::string>& names);

// "laminar", "transition", "turbulent", or "" for no branch.
std::string BranchName(std::uint8_t branch);

// "Between 19 and 20 mm: T-3 turbulent to transition flow".
std::string RegimeChangeText(const RegimeChange& change, const std::string& unit);

#include "report/core/Realignment.h"

#include "model/EvalFrame.h"
#include "model/LodoModel.h"
#include "model/NumberFormat.h"
#include "model/Units.h"
#include "persistence/LineFile.h"
#include "persistence/ReaderWarnings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace EngReport {
namespace {

struct DiameterField {
    const char* Which;
    double TLodoComp::*Value;
    std::string TLodoComp::*Unit;
};
constexpr DiameterField Fields[] = {
    {"inlet diameter", &TLodoComp::Dia1, &TLodoComp::Dia1Unit},
    {"outlet diameter", &TLodoComp::Dia2, &TLodoComp::Dia2Unit},
};

std::string WithUnit(double v, const std::string& unit) {
    return NumberFormat::General(v, 6) + (Units::IsMetric(unit) ? " mm" : " in");
}

// The alignment's ratios move the last bits of a stored value: only a change an
// entry could make counts, as the readers count it.
bool Changed(double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) != std::isnan(b);
    return !(std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)));
}

bool IsLegacy(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return ext == ".lpl";
}

} // namespace

Realignment DiameterRealignment(const LodoList& asRead, const LodoList& aligned) {
    Realignment r;
    // The file's line with only its diameters replaced: what the readers say of it is
    // what they say of the diameters.
    LodoList diametersOnly = asRead;
    const std::size_t n = std::min(asRead.size(), aligned.size());
    for (std::size_t i = 0; i < n; ++i) {
        const TLodoComp &was = asRead[i], &now = aligned[i];
        if (now.NTypeInt == NodeShroud)
            continue;
        for (const DiameterField& f : Fields) {
            const double a = Units::DiaToMm(was.*f.Value, was.*f.Unit);
            const double b = Units::DiaToMm(now.*f.Value, now.*f.Unit);
            if (!Changed(a, b))
                continue;
            r.Changes.push_back({i, EvalFrame::StripMark(was.Name), f.Which,
                                 WithUnit(was.*f.Value, was.*f.Unit),
                                 WithUnit(now.*f.Value, now.*f.Unit)});
            diametersOnly[i].*f.Value = now.*f.Value;
            diametersOnly[i].*f.Unit = now.*f.Unit;
        }
    }
    if (!r.Changes.empty())
        r.ReaderTexts = ReaderWarnings::AlignmentChanges(asRead, diametersOnly);
    return r;
}

Realignment FileRealignment(const std::string& path) {
    if (path.empty())
        return {};
    LodoModel m;
    ReadResult read = IsLegacy(path) ? ReadLplFile(path, m.Ctx) : ReadLxlFile(path, m.Ctx);
    auto* file = std::get_if<LineFile>(&read);
    if (!file)
        return {};
    m.List = std::move(file->List);
    const LodoList asRead = m.List;
    AlignList(m, 0);
    return DiameterRealignment(asRead, m.List);
}

std::string RealignmentSentence(const Realignment& r, std::size_t listed) {
    if (r.Changes.empty())
        return {};
    std::string s = "The program changed ";
    s += r.Changes.size() == 1 ? "a diameter" : std::to_string(r.Changes.size()) + " diameters";
    s += " of the file when it opened it, because each component takes the outlet diameter "
         "of the one before it; every figure of this report is for the diameters used: ";
    for (std::size_t k = 0; k < r.Changes.size() && k < listed; ++k) {
        const DiameterChange& c = r.Changes[k];
        s += (k == 0 ? "" : "; ") + c.Component + " (node " + std::to_string(c.Row) + ") " +
             c.Which + " from " + c.InFile + " in the file to " + c.Used;
    }
    if (r.Changes.size() > listed)
        s += "; and " + std::to_string(r.Changes.size() - listed) +
             " more, listed with the assumptions";
    return s + ".";
}

} // namespace EngReport

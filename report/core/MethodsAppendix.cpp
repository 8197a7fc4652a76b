#include "report/core/MethodsAppendix.h"

#include "analysis/LimitFindings.h"
#include "model/EvalFrame.h"
#include "model/EvalTerms.h"
#include "model/Units.h"
#include "physics/ParticleProperties.h"
#include "report/core/ReportFormat.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>

namespace EngReport {
namespace {

using namespace Format;

bool Applies(const ModelLimits::LimitRange& r, const ModelLimits::ComponentQuantities& q) {
    return (r.Types & ModelLimits::TypeBit(q.NTypeInt)) != 0 &&
           (q.ModelBranch == ModelLimits::NoBranch || (r.Branches & q.ModelBranch) != 0);
}

std::string Names(const std::vector<std::string>& names, std::size_t shown = 12) {
    std::string s;
    for (std::size_t i = 0; i < names.size() && i < shown; ++i)
        s += (s.empty() ? "" : ", ") + names[i];
    if (names.size() > shown)
        s += " and " + std::to_string(names.size() - shown) + " more";
    return s;
}

// The correlations with no row in the range table, by the component type they serve.
struct Unranged {
    int Type;
    const char* Model;
};
constexpr Unranged UnrangedModels[] = {
    {NodeTube, "tube diffusion (laminar and turbulent Sherwood numbers)"},
    {NodeTube, "tube settling in turbulent flow"},
    {NodeExpansion, "expansion model"},
    {NodeNozzle, "nozzle wall-loss correlation"},
    {NodeShroud, "shrouded-probe aspiration and wall-loss models of the probe catalogue"},
};

// The models of real particles and of thermophoresis: in use only when the particle
// description or a wall temperature asks for them.
struct ModelRow {
    const char* Model;
    const char* Range;
    const char* Reference;
};
// What every model takes: the air and the particle's motion in it.
constexpr ModelRow BaseModels[] = {
    {"air: density of the ideal gas, viscosity by Sutherland's law, the mean free path",
     "170 to 1900 K (Sutherland's law within 2 % of measurements)",
     "White, Viscous Fluid Flow (Sutherland's law); Hinds 1999, Aerosol Technology, chapter 2 "
     "(the mean free path)"},
    {"particles: Cunningham slip correction, Stokes\u2013Einstein diffusion coefficient, "
     "settling velocity (Stokes with slip below a particle Reynolds number of 1, the "
     "Schiller\u2013Naumann drag from 1)",
     "any size; the settling band near a particle Reynolds number of 1 is a finding",
     "Hinds 1999, Aerosol Technology, chapters 3 and 7"},
};
constexpr ModelRow ParticleModels[] = {
    {"aerodynamic and volume-equivalent diameters: \u03C1\u2080 da\u00B2 Cc(da) = \u03C1p "
     "dve\u00B2 Cc(dve) / \u03C7, \u03C1\u2080 = 1000 kg/m\u00B3",
     "any size (the program's slip correction on both sides)",
     "Hinds 1999, Aerosol Technology, eqs. 3.27 and 3.29 (dynamic shape factor, slip "
     "correction)"},
    {"diffusion coefficient of the volume-equivalent diameter: D = k T Cc(dve) / (3\u03C0 "
     "\u03BC \u03C7 dve)",
     "any size",
     "Stokes\u2013Einstein with the dynamic shape factor; Hinds 1999, chapters 3 and 7"},
};
constexpr ModelRow ThermoModels[] = {
    {"thermophoretic penetration P = (Tout/Tin)^(Pr Kth), temperatures in kelvin",
     "no published range found", "Romay et al. 1998, J. Aerosol Sci. 29:943"},
    {"thermophoretic coefficient Kth at the volume-equivalent diameter",
     "every Knudsen number (fitted over all)",
     "Talbot, Cheng, Schefer & Willis 1980, J. Fluid Mech. 101:737"},
    {"gas cooling toward the wall: Tout = Tw + (Tin \u2212 Tw) exp(\u22124 Nu (L/D) / (Re Pr)); "
     "laminar Nu: Hausen's thermal-entrance form of 3.66",
     "none: the laminar Nu tends to the exact fully developed value",
     "Incropera & DeWitt, Fundamentals of Heat and Mass Transfer, sections 8.3 and 8.4 (Hausen "
     "1943)"},
    {"thermal conductivity and specific heat of air", "160 to 2000 K; 273 to 1800 K",
     "Sutherland's form (White, Viscous Fluid Flow, Table 1-3); Cengel & Boles, "
     "Thermodynamics, Table A-2c"},
};

bool HasWallTemp(const TLodoComp& c) {
    return (c.NTypeInt == NodeTube || c.NTypeInt == NodeBend) && c.WallTemp.has_value();
}

int WallTempCount(const LodoModel& m) {
    return static_cast<int>(std::count_if(m.List.begin(), m.List.end(), HasWallTemp));
}

// The particle description differs from the unit-density spheres of aerodynamic size.
bool RealParticles(const LodoMath::ParticleProperties& pp) {
    return !pp.IsUnitDensitySphere() || pp.Sizes != LodoMath::SizeType::Aerodynamic;
}

Table CorrelationTable(const LodoModel& m,
                       const std::vector<ModelLimits::ComponentQuantities>& quantities) {
    Table t;
    t.Columns = {{"Model", Align::Left, true},     {"Quantity", Align::Left},
                 {"Published range", Align::Left}, {"Components", Align::Right},
                 {"In this line", Align::Left},    {"Outside the range", Align::Left, true},
                 {"Reference", Align::Left, true}};
    for (const ModelLimits::LimitRange& r : ModelLimits::LimitTable) {
        double lo = INFINITY, hi = -INFINITY;
        int count = 0;
        std::vector<std::string> outside;
        for (std::size_t i = 0; i < quantities.size(); ++i) {
            const ModelLimits::ComponentQuantities& q = quantities[i];
            if (!Applies(r, q))
                continue;
            const double x = q[r.Of];
            // Only a component cooled in turbulent flow uses the heat-transfer correlation.
            if (r.Of == ModelLimits::Quantity::HeatReynolds && !std::isfinite(x))
                continue;
            ++count;
            if (!std::isfinite(x))
                continue;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
            for (const ModelLimits::Finding& f : ModelLimits::FindLimits(q))
                if (f.Range == &r)
                    outside.push_back(EvalFrame::StripMark(m.List[i].Name));
        }
        if (count == 0)
            continue;
        const int d = r.Decimals;
        const std::string unit(r.Unit);
        const std::string span = !std::isfinite(lo) ? Dash
                                 : Num(lo, d) == Num(hi, d)
                                     ? Num(lo, d) + unit
                                     : Num(lo, d) + unit + " to " + Num(hi, d) + unit;
        t.Rows.push_back({std::string(r.Model), std::string(r.Name), ModelLimits::RangeText(r),
                          std::to_string(count), span, outside.empty() ? "none" : Names(outside),
                          std::string(r.Reference)});
    }
    for (const Unranged& u : UnrangedModels) {
        int count = 0;
        for (const TLodoComp& c : m.List)
            count += c.NTypeInt == u.Type ? 1 : 0;
        if (count > 0)
            t.Rows.push_back({u.Model, Dash, "no published range found", std::to_string(count),
                              Dash, Dash, "none recorded: no range is stated for this model"});
    }
    const auto modelRows = [&](const auto& rows, int count) {
        for (const ModelRow& r : rows)
            t.Rows.push_back(
                {r.Model, Dash, r.Range, std::to_string(count), Dash, Dash, r.Reference});
    };
    modelRows(BaseModels, static_cast<int>(m.List.size()));
    if (RealParticles(m.Ctx.Particle))
        modelRows(ParticleModels, static_cast<int>(m.List.size()));
    if (const int cooled = WallTempCount(m); cooled > 0)
        modelRows(ThermoModels, cooled);
    t.Legend = "Each correlation the line's components use, the quantity its published range "
               "is stated in (as the program computes it), the lowest and highest value in this "
               "line and the components outside the range. A value outside changes no number: "
               "the correlation is used beyond the conditions it was fitted on.";
    return t;
}

// One finding per range crossed, with every component it concerns.
std::vector<Block> FindingList(const LodoModel& m) {
    std::vector<Block> out;
    const auto findings = ModelLimits::LineFindings(m);
    std::map<const ModelLimits::LimitRange*, std::vector<std::string>> byRange;
    std::vector<const ModelLimits::LimitRange*> order;
    for (std::size_t i = 0; i < findings.size() && i < m.List.size(); ++i)
        for (const ModelLimits::Finding& f : findings[i]) {
            if (!byRange.count(f.Range))
                order.push_back(f.Range);
            byRange[f.Range].push_back(EvalFrame::StripMark(m.List[i].Name) + " (" +
                                       ModelLimits::ValueText(f) + std::string(f.Range->Unit) +
                                       ")");
        }
    if (order.empty()) {
        out.push_back(Paragraph{std::string(ModelLimits::NoFindingsText) + "."});
        return out;
    }
    // Listed in the order of the range table.
    std::sort(order.begin(), order.end());
    Table t;
    t.Columns = {{"Finding", Align::Left, true}, {"Components (value)", Align::Left, true}};
    for (const ModelLimits::LimitRange* r : order) {
        const std::vector<std::string>& names = byRange[r];
        t.Rows.push_back({std::string(r->Name) + " outside " + ModelLimits::RangeText(*r) +
                              ", the range of the " + std::string(r->Model) + " (" +
                              std::string(r->Source) + ")",
                          std::to_string(names.size()) +
                              (names.size() == 1 ? " component: " : " components: ") +
                              Names(names, 40)});
    }
    out.push_back(std::move(t));
    return out;
}

double TableSize(const LodoModel& m) {
    return EvalFrame::IsLogNormal(m.Ctx) ? m.Ctx.MDp : m.Ctx.Dp;
}

std::string Sizes(const LodoMath::ParticleProperties& pp) {
    return pp.Sizes == LodoMath::SizeType::Physical ? "volume-equivalent" : "aerodynamic";
}

// Each cooled component: the gas it takes in, the wall, the gas it gives out, and what
// thermophoresis takes at the tables' size.
std::vector<Block> ThermophoresisSection(const LodoModel& m) {
    const double dp = TableSize(m);
    Table t;
    t.Columns = {{"Node", Align::Right},
                 {"Component", Align::Left},
                 {"Gas in \u00B0C", Align::Right},
                 {"Wall \u00B0C", Align::Right},
                 {"Gas out \u00B0C", Align::Right},
                 {"Prandtl", Align::Right},
                 {"Nusselt", Align::Right},
                 {"Kth", Align::Right},
                 {"Thermophoresis %", Align::Right}};
    for (std::size_t i = 0; i < m.List.size(); ++i) {
        const TLodoComp& c = m.List[i];
        if (!HasWallTemp(c))
            continue;
        const ComponentTerms terms = TermsAt(c, dp, m.Ctx.Particle);
        if (!terms.Thermo)
            continue;
        const ThermoTerms& th = *terms.Thermo;
        t.Rows.push_back({std::to_string(i), EvalFrame::StripMark(c.Name), Num(terms.In.T, 1),
                          Num(th.Gas.Tw, 1), Num(th.Gas.Tout, 1), Num(th.Gas.Pr, 3),
                          Sig3(th.Gas.Nu) + (th.Gas.Turbulent ? " (Gnielinski)" : " (Hausen)"),
                          Num(th.Kth, 4), Pct(th.Trans)});
    }
    t.Legend = "At " + Size(dp) + (EvalFrame::IsLogNormal(m.Ctx) ? " (the MMAD)" : "") +
               ". The gas enters each component at the temperature entered for it and cools "
               "toward the wall along the component (a bend as a tube of its centreline "
               "length); a wall at or above the gas temperature takes nothing.";
    return {Heading{"Thermophoresis"}, std::move(t)};
}

std::string ParticleAssumption(const LodoModel& m) {
    const LodoMath::ParticleProperties& pp = m.Ctx.Particle;
    if (!RealParticles(pp))
        return "\u2022 Particles are spheres of unit density (1000 kg/m\u00B3): sizes are "
               "aerodynamic diameters.";
    std::string s = fmt::format("\u2022 Particles of density {:g} kg/m\u00B3 and dynamic shape "
                                "factor {:g}; the sizes given are {} diameters. ",
                                pp.Density, pp.ShapeFactor, Sizes(pp));
    if (pp.SameDiameters())
        return s + "With this density and shape factor the aerodynamic and volume-equivalent "
                   "diameters are the same size.";
    return s + "Settling, inertial deposition, the fittings and the inlets take each size's "
               "aerodynamic diameter; diffusion takes the mobility of its volume-equivalent "
               "diameter (with the shape factor), thermophoresis its Kth at that diameter; the "
               "two diameters are tied by equal settling velocity with the slip correction.";
}

std::string ThermoAssumption(const LodoModel& m) {
    const int cooled = WallTempCount(m);
    if (cooled == 0)
        return "\u2022 No thermophoretic, electrostatic, diffusiophoretic or condensation losses, "
               "and no growth or evaporation of particles.";
    const double kp = m.Ctx.Particle.ThermalConductivity;
    return "\u2022 Thermophoresis in the " +
           (cooled == 1 ? std::string("component") : std::to_string(cooled) + " components") +
           " with a wall temperature (table above): the gas cools toward the wall by the "
           "Hausen (laminar) or Gnielinski (turbulent) heat transfer, and the penetration is "
           "(Tout/Tin)^(Pr Kth) after Romay et al. 1998, with Kth of Talbot et al. 1980 for "
           "particles of thermal conductivity " +
           fmt::format("{:g}", kp) + " W/(m K)" +
           (kp == LodoMath::DefaultThermalConductivity ? " (the program's default, soda-lime glass)"
                                                       : "") +
           ". The cooled gas is not carried down the line: each component starts from the "
           "temperature entered for it, and every other model uses the entered temperatures. "
           "No electrostatic, diffusiophoretic or condensation losses, and no growth or "
           "evaporation of particles.";
}

// What the figures rest on, as far as it is known; what is not known is said so.
constexpr const char* NotStated =
    "no scatter is stated with the correlation as the program uses it: not quantified";

std::vector<Block> UncertaintySection(const LodoModel& m) {
    const auto has = [&](int type) {
        return std::any_of(m.List.begin(), m.List.end(),
                           [type](const TLodoComp& c) { return c.NTypeInt == type; });
    };
    bool turbulentCooling = false;
    for (std::size_t i = 0; i < m.List.size(); ++i)
        if (HasWallTemp(m.List[i]))
            if (const auto t = TermsOf(m, static_cast<int>(i)); t && t->Thermo)
                turbulentCooling = turbulentCooling || t->Thermo->Gas.Turbulent;

    Table t;
    t.Columns = {{"Mechanism in this line", Align::Left, true},
                 {"Agreement with measurements, as published", Align::Left, true}};
    const auto row = [&](bool used, const char* mechanism, const char* published) {
        if (used)
            t.Rows.push_back({mechanism, published});
    };
    row(has(NodeTube), "tube diffusion, settling and turbulent inertial deposition", NotStated);
    row(has(NodeBend), "bend inertial deposition", NotStated);
    row(has(NodeContraction), "contraction inertial deposition", NotStated);
    row(has(NodeExpansion), "expansion inertial deposition", NotStated);
    row(has(NodeNozzle), "nozzle aspiration and wall loss", NotStated);
    row(has(NodeShroud), "shrouded-probe aspiration and wall loss", NotStated);
    row(WallTempCount(m) > 0, "thermophoresis (Kth and the penetration form)", NotStated);
    row(turbulentCooling,
        "turbulent heat transfer (Gnielinski), which sets the outlet gas "
        "temperature",
        "within about 10 % of measured Nusselt numbers (Incropera & DeWitt, section 8.5)");
    t.Legend = "The agreement the program's sources state for each mechanism the line uses.";

    std::vector<Block> out;
    out.push_back(Heading{"Uncertainty"});
    out.push_back(Paragraph{
        "The program does not quantify the uncertainty of its figures: each is the value its "
        "correlations give for the geometry, conditions and particles entered, and its two "
        "decimals are not a precision. Not quantified are the scatter of the correlations about "
        "the measurements they were fitted to (below, where a source states it), the "
        "uncertainty of the entered dimensions, flow, temperatures and particle properties, "
        "and the error of a correlation used outside its published range (the findings "
        "above). What the report does show is how the result moves with the operating "
        "conditions (the operating range on the first page) and with particle size (the "
        "penetration curve)."});
    out.push_back(std::move(t));
    return out;
}

} // namespace

std::vector<Block> MethodsAppendix(const LodoModel& m, const Source& source) {
    std::vector<Block> out;
    out.push_back(Heading{"Methods: the correlations and their validity ranges"});
    std::vector<ModelLimits::ComponentQuantities> quantities;
    for (std::size_t i = 0; i < m.List.size(); ++i)
        quantities.push_back(ModelLimits::QuantitiesOf(m, static_cast<int>(i)));
    out.push_back(CorrelationTable(m, quantities));
    if (EvalFrame::IsLogNormal(m.Ctx))
        out.push_back(Paragraph{std::string(ModelLimits::LogNormalNote)});

    out.push_back(Heading{"Findings"});
    for (Block& b : FindingList(m))
        out.push_back(std::move(b));

    if (WallTempCount(m) > 0)
        for (Block& b : ThermophoresisSection(m))
            out.push_back(std::move(b));

    out.push_back(Heading{"Transition flow"});
    out.push_back(Paragraph{
        "Between Reynolds numbers 2100 and 4000 (components marked * in the tables) the flow is "
        "in transition and neither model was fitted there. A tube takes, for each of its "
        "mechanisms, the lower of the laminar and the turbulent model's values: the "
        "conservative one. A bend takes its laminar model up to Reynolds number 4000, and "
        "contractions, expansions and inlets have one model for every flow. (The printed "
        "results report keeps its own note 4 as specified.)"});

    out.push_back(Heading{"Assumptions"});
    TextLines assumptions{{
        "\u2022 Steady flow at the sample flow rate and the conditions entered; flow and "
        "pressure are the same in every component.",
        ParticleAssumption(m),
        "\u2022 Clean, dry, smooth walls; a particle that touches a wall stays there (no "
        "re-entrainment, no bounce).",
        ThermoAssumption(m),
        "\u2022 Every model is an empirical correlation; outside its published range its result "
        "is an extrapolation (see Uncertainty).",
        "\u2022 The verdict of the first page is taken at the reference size; the other figures "
        "describe the aerosol selected.",
    }};
    if (const std::string realigned = RealignmentSentence(source.Realigned); !realigned.empty())
        assumptions.Lines.push_back("\u2022 " + realigned);
    out.push_back(std::move(assumptions));

    for (Block& b : UncertaintySection(m))
        out.push_back(std::move(b));
    return out;
}

} // namespace EngReport

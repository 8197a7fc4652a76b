#include "studies/ui/StudyExportHeader.h"

#include "model/NumberFormat.h"
#include "model/TextSafety.h"

namespace {

std::string Num(double x) {
    return NumberFormat::General(x, 6);
}

std::string VariedText(const StudyExportSource& s) {
    switch (s.Kind) {
    case StudyKind::Flow:
        return "flow rate from " + Num(s.From) + " to " + Num(s.To) + " L/min";
    case StudyKind::Diameter:
        return "tube diameter from " + Num(s.From) + " to " + Num(s.To) + " mm";
    case StudyKind::Particle:
        return "particle size from " + Num(s.From) + " to " + Num(s.To) + " um";
    case StudyKind::FreeStream:
        return "free-stream velocity from " + Num(s.From) + " to " + Num(s.To) + " m/s";
    }
    return {};
}

std::string ParticleText(const StudyExportSource& s) {
    const std::string kind = s.Particle.Sizes == LodoMath::SizeType::Physical
                                 ? "volume-equivalent diameter"
                                 : "aerodynamic diameter";
    std::string text;
    if (s.Kind == StudyKind::Particle)
        text = "monodisperse at each size (" + kind + ")";
    else if (s.DType == Distribution::LogNormal)
        text = "log-normal, mass median " + kind + " " + Num(s.MDp) +
               " um, geometric standard deviation " + Num(s.DpSD);
    else
        text = "monodisperse, " + kind + " " + Num(s.Dp) + " um";
    if (!s.Particle.IsUnitDensitySphere())
        text += ", density " + Num(s.Particle.Density) + " kg/m3, shape factor " +
                Num(s.Particle.ShapeFactor);
    return text;
}

} // namespace

std::vector<std::string> StudyExportComment(const StudyExportSource& s) {
    // Names come from users and files: nothing in them may start a new line.
    const std::string name =
        s.LineName.empty() ? "(no name)" : TextSafety::TerminalText(s.LineName);
    const std::string file =
        s.FileName.empty() ? "not saved" : TextSafety::TerminalText(s.FileName);
    std::string recorded =
        s.SizeResolved ? "size-resolved mass penetration" : "penetration of the line";
    if (s.WithoutInlet)
        recorded += " without its inlet";
    recorded += ", as a fraction";
    if (s.Kind == StudyKind::FreeStream)
        recorded += ", and the inlet's aspiration ratio";
    return {
        "# Parameter study of the line " + name + " (" + file + ")",
        "# Date: " + s.Date,
        "# Varied: " + VariedText(s) + " in " + std::to_string(s.Points) +
            (s.Points == 1 ? " point" : " points"),
        "# Particles: " + ParticleText(s),
        "# Recorded: " + recorded,
    };
}

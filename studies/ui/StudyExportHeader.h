#pragma once

#include "model/EvalContext.h"
#include "studies/engine/StudyInput.h"

#include <string>
#include <vector>

// The comment lines written above a study table's specified header line, so that a
// saved table says where it came from: the line, when, the particles and what was
// varied over which range. Each line starts with "# ".
struct StudyExportSource {
    std::string LineName;
    std::string FileName; // empty for a line never saved
    std::string Date;     // as the caller writes it, e.g. "2026-12-11 18:40 UTC"
    StudyKind Kind = StudyKind::Flow;
    double From = 0, To = 0;
    int Points = 0;
    bool SizeResolved = false; // the size-resolved mass penetration was recorded
    bool WithoutInlet = false; // a diameter study behind an inlet leaves it out
    Distribution DType = Distribution::Mono;
    float Dp = 0, MDp = 0, DpSD = 0;
    LodoMath::ParticleProperties Particle;
};

std::vector<std::string> StudyExportComment(const StudyExportSource& s);

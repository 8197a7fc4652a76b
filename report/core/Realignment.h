#pragma once

#include "model/TLodoComp.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The diameters the program changed when it opened a line file: each component
// takes the outlet diameter of the one before it, so a file whose diameters are out
// of step is evaluated with other ones than it holds. The report says so.
namespace EngReport {

struct DiameterChange {
    std::size_t Row = 0;
    std::string Component; // its name without the transition mark
    std::string Which;     // "inlet diameter", "outlet diameter"
    std::string InFile;    // with its unit: "10 mm"
    std::string Used;      // "34.9 mm"
};

struct Realignment {
    std::vector<DiameterChange> Changes;
    // The same changes as the file's readers word them among their warnings, so the
    // report does not list them twice.
    std::vector<std::string> ReaderTexts;
};

// The diameters that differ between the line as the file gave it and the same line
// aligned. A shrouded probe's come from its catalogue and are not the file's.
Realignment DiameterRealignment(const LodoList& asRead, const LodoList& aligned);

// Reads the line file at `path` (".lpl" the legacy format) and aligns it as opening
// does. Empty when the file cannot be read or nothing changed.
Realignment FileRealignment(const std::string& path);

// "The program changed diameters of this line: ...": the first `listed` changes, from
// what to what, and how many more. Empty when there is none.
std::string RealignmentSentence(const Realignment& r, std::size_t listed = SIZE_MAX);

} // namespace EngReport

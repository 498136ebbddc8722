// One number for the whole design, to tell whether something kept (a wall, a drawing, a reading's
// reduction) was made from the design as it is now.
#ifndef MODEL_DESIGN_FINGERPRINT_H
#define MODEL_DESIGN_FINGERPRINT_H

#include "Reduction.h"

#include <cstdint>
#include <string>

// One number for everything of the design: the alignment's horizontal and vertical elements, the
// section-per-station, offset and superelevation tables, every registered section, the work mode
// with the shaft centre and, while the table holds a transition zone, the zone's step count in the
// settings file. Any change of them gives another number (but for a 2^-64 chance); it is taken from
// the objects themselves, so no command has to tell it of a change.
std::uint64_t DesignFingerprint(const TReduceMode& mode, const std::string& settingsPath);

// One number for the registered sections alone (names and pieces of every kind and layer).
std::uint64_t SectionsFingerprint();

#endif

#pragma once
// A generated walking cycle as a sequence of the store: the program's "Create" and the command
// line's `gait` both write it this way, so a file from either reads the same.

#include <string>
#include <string_view>

#include "kinematics/gait.h"
#include "sequence/seq_store.h"

namespace tavrik {

// "creep" or "trot".
std::string GaitKindName(GaitKind kind);

// The parameters in "S3 H1.5 Z8 W0" form ("S3 T20 H1.5 Z8" with a turn); whole words only, as many
// as fit a description.
std::string GaitDescription(const GaitParameters& parameters);

// One step per pose, commented "creep 3/16". The servos beyond the legs and the torso take
// `others`' values, so a head or tail set for the walk stays set.
SeqRecord GaitSequence(const GaitCycle& cycle, const GaitParameters& parameters, std::string_view name,
                       const Pose& others);

}  // namespace tavrik

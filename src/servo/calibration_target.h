#pragma once
// What the calibration window works on: the calibration in use, making a new one the calibration
// in use, and moving one servo to a pulse while it is tuned.

#include "servo/calibration.h"

namespace tavrik {

class CalibrationTarget {
 public:
  virtual ~CalibrationTarget() = default;
  virtual const Calibration& calibration() const = 0;
  // Makes these pulses and limit angles the calibration in use (rows that check out only).
  virtual void ApplyCalibration(const Calibration& calibration) = 0;
  // Sends servo `logical` alone to `pulse` (before mirroring) while the link is open; nothing
  // otherwise. Coalesced: a newer pulse replaces one still waiting for the wire.
  virtual void TestServoPulse(int logical, int pulse) = 0;
  // Every servo tested since goes back to where the pose puts it.
  virtual void EndServoTests() = 0;
};

}  // namespace tavrik

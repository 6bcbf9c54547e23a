#pragma once
// What the calibration window works on: the calibration in use, making a new one the calibration
// in use, and moving one servo to a pulse while it is tuned.

#include <optional>

#include "servo/calibration.h"

class QWidget;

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
  // Asks for a file over `owner` and writes the calibration there as its "[Calibration]" section,
  // every other line of an existing file kept. False when cancelled or not written (the user was told).
  virtual bool SaveCalibrationAs(const Calibration& calibration, QWidget* owner) = 0;
  // Asks for a file over `owner`: its "[Calibration]" section over the built-in calibration;
  // nullopt when cancelled, or when the file cannot be read or holds no such section (the user was told).
  virtual std::optional<Calibration> LoadCalibrationFrom(QWidget* owner) = 0;
};

}  // namespace tavrik

#pragma once
// The main window's side of the settings file.

namespace tavrik {

class Form1;

// Start-up: reads the settings file in use and stores the values through the main window's
// properties and into its leg lengths. Showing them in the boxes is the next start-up step.
void LoadSettings(Form1& form);

// Closing: writes the main window's properties, the schematic anchors and the servo offset table.
// Failures are not reported; the program ends normally either way.
void SaveSettings(Form1& form);

}  // namespace tavrik

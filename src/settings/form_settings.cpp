/*
 * Copies settings between the main window and the settings file in the program folder. Loading
 * goes through the window's setters, except for the leg lengths, which are assigned directly.
 */
#include "settings/form_settings.h"

#include "app/form1.h"
#include "editor/editor_panel.h"
#include "settings/settings_file.h"

namespace tavrik {

void LoadSettings(Form1& form) {
  const StartSettings s = LoadSettingsFile(form.platform().ProgramFolder());
  form.setLastFileName(s.LastFileName);
  form.setComPort(s.ComPort);
  form.setBaudRate(s.BaudRate);
  form.setSSCtime(s.SSCtime);
  form.setStepDEG(s.StepDEG);
  form.setScrollDEG(s.ScrollDEG);
  form.legLengths() = s.lengths;
}

void SaveSettings(Form1& form) {
  ExitSettings s;
  s.LastFileName = form.LastFileName();
  s.ComPort = form.ComPort();
  s.BaudRate = form.BaudRate();
  s.SSCtime = form.SSCtime();
  s.StepDEG = form.StepDEG();
  s.ScrollDEG = form.ScrollDEG();
  // The anchors and the servo offsets live in other objects than the window's properties and are
  // collected here; LoadSettings does not set them.
  s.OffsetX = form.editor().anchors().OffsetX;
  s.OffsetY = form.editor().anchors().OffsetY;
  s.OffsetServo = form.calibration().OffsetServo;
  SaveSettingsFile(form.platform().ProgramFolder(), s);
}

}  // namespace tavrik

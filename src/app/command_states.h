#pragma once
// Which commands of the main window can be used: every command button, menu entry and pop-up
// entry by name, as one value. The controller changes it by the program's rules after each
// operation and the window renders it in one call.

#include <array>
#include <cstddef>
#include <initializer_list>

namespace tavrik {

enum class Command : int {
  // The command row, left to right.
  AddSeq, EditSeq, DeleteStep, InsertStep, Exit, EditStep, Connect, Play, AddToSeq, DeleteSeq,
  // The File and Tools menus.
  FileLoad, FileSave, FileSaveAs, FileExit, ToolsImport, ToolsExport, ToolsExportAll, ToolsConfig,
  // The step list's pop-up menus: over a step, and over empty space.
  StepMenuAdd, StepMenuInsert, StepMenuEdit, StepMenuDelete, SeqMenuAdd, SeqMenuEdit, SeqMenuDelete,
  // The start and end step sliders with their boxes.
  StepRange,
  kCount
};
inline constexpr std::size_t kCommandKinds = static_cast<std::size_t>(Command::kCount);

class CommandStates {
 public:
  // The states a freshly started window shows.
  static CommandStates AtStart();

  bool operator[](Command c) const { return enabled_[static_cast<std::size_t>(c)]; }
  void Set(Command c, bool enabled) { enabled_[static_cast<std::size_t>(c)] = enabled; }
  void Set(std::initializer_list<Command> commands, bool enabled) {
    for (Command c : commands) Set(c, enabled);
  }
  friend bool operator==(const CommandStates&, const CommandStates&) = default;

 private:
  std::array<bool, kCommandKinds> enabled_{};
};

inline CommandStates CommandStates::AtStart() {
  CommandStates s;
  s.Set({Command::AddSeq, Command::Exit, Command::Connect, Command::FileLoad, Command::FileExit,
         Command::ToolsImport, Command::ToolsConfig, Command::StepMenuAdd, Command::SeqMenuAdd},
        true);
  return s;
}

}  // namespace tavrik

#pragma once
// The main window's editing surface for the sequence store: the drop-down cbSeq, the step list
// lvMain with its two pop-up menus, the comment box, the sequence and step commands of cmdAction,
// and the File menu's Load, Save and Save As.

#include <QObject>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>

class QPoint;

namespace tavrik {

class Form1;
class OSDialog;
class StepListModel;

class SequencePanel : public QObject {
  Q_OBJECT
 public:
  // Wires the main window's sequence controls; Form1 calls this once its controls exist.
  explicit SequencePanel(Form1& form);
  ~SequencePanel() override;

  // Copies the pose and the comment box into a step of the current sequence (see the store's
  // StoreStep for the target). A target that does not exist stores nothing.
  void StoreStep(bool bNew, int16_t StepIndex);
  // Rebuilds the list from the current sequence and enables the commands.
  void RefreshStepList();

  void cbSeq_Click(int index);
  void lvMain_ItemClick(int row);
  // A right click at a point of the list's viewport opens the step menu over a row, the sequence
  // menu elsewhere. Other buttons do nothing.
  void lvMain_MouseDown(Qt::MouseButton button, const QPoint& pos);

  // Runs the commands Add Seq, Edit, Delete, Insert, Edit (step), Add to seq and Delete Seq;
  // returns false for the others.
  bool cmdAction_Click(int Index);
  // "Load...", "Save" and "Save As ...".
  void mnuFile_Click(int Index);
  // Loads a file as "Load..." does once the name is chosen (a file given on the command line).
  void LoadFile(const QString& fileName);

  // The file "Save" writes; set by "Save As ...".
  const QString& SaveFileName() const { return saveFileName_; }
  StepListModel& model() const { return model_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowProperties(int mode);
  void Refill();
  void Refresh();
  void SetButtons(std::initializer_list<int> indices, bool enabled);
  void SetSequenceMenu(bool enabled);

  void Load();
  void SaveAs();
  bool Save(const QString& fileName);
  OSDialog& Dialog();

  Form1& form_;
  StepListModel& model_;
  QObject* viewport_ = nullptr;  // the list's viewport, whose right clicks open the menus
  QString saveFileName_;
  std::unique_ptr<OSDialog> dialog_;  // made on first use, dropped after a cancelled dialog
};

}  // namespace tavrik

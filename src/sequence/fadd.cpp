#include "sequence/fadd.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <limits>
#include <algorithm>

#include "common/widgets.h"
#include "sequence/latin1.h"

namespace tavrik {

namespace {
const QString kBothNeeded = QStringLiteral("A sequence needs a name and a comment.");
}  // namespace

fAdd::fAdd(const SeqStore& store, SequenceProperties& target, Platform& platform, QWidget* owner)
    : QDialog(owner), store_(store), target_(target), platform_(platform) {
  setObjectName("fAdd");
  setModal(true);
  txtName_ = new QLineEdit(this);
  NameControl(txtName_, "txtName", "Name");
  txtDesc_ = new QLineEdit(this);
  NameControl(txtDesc_, "txtDesc", "Comment");

  txtMoveTime_ = new QSpinBox(this);
  NameControl(txtMoveTime_, "txtMoveTime", "Move time");
  txtMoveTime_->setRange(0, std::numeric_limits<int16_t>::max());
  txtMoveTime_->setSuffix(" ms");
  txtMoveTime_->setSpecialValueText("SSC Time");  // 0: the main window's box, as before
  cboMotion_ = new QComboBox(this);
  NameControl(cboMotion_, "cboMotion", "Motion");
  cboMotion_->addItems({"None (one move per step)", "Linear", "Smooth (ease in and out)", "Minimum jerk",
                        "Through the steps"});

  auto* form = new QFormLayout;
  form->addRow("Name :", txtName_);
  form->addRow("Comment :", txtDesc_);
  form->addRow("Move time :", txtMoveTime_);
  form->addRow("Motion :", cboMotion_);
  auto* buttons = new QHBoxLayout;
  const auto made = AddCommandButtons(this, buttons, {"Add", "Cancel"}, [this](int i) { cmdAction_Click(i); });
  std::copy(made.begin(), made.end(), cmdAction_.begin());
  cmdAction_[0]->setEnabled(false);
  // Enter in a box, or on the focused button, adds (or takes the edit) once both boxes hold text.
  cmdAction_[0]->setDefault(true);
  cmdAction_[0]->setAutoDefault(true);
  hint_ = new QLabel(kBothNeeded, this);
  hint_->setObjectName("lblHint");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(hint_);
  layout->addLayout(buttons);
  setTabOrder(txtName_, txtDesc_);
  setTabOrder(txtDesc_, txtMoveTime_);
  setTabOrder(txtMoveTime_, cboMotion_);
  setTabOrder(cboMotion_, cmdAction_[0]);
  setTabOrder(cmdAction_[0], cmdAction_[1]);

  connect(txtName_, &QLineEdit::textChanged, this, &fAdd::CheckFields);
  connect(txtDesc_, &QLineEdit::textChanged, this, &fAdd::CheckFields);
  Form_Load();
}

void fAdd::Form_Load() {
  const bool edit = store_.SeqEditMode == 1;
  setWindowTitle(edit ? "Edit" : "Add");
  if (!edit) {
    ClearFields();
    return;
  }
  if (store_.SeqCount > 0) {
    if (const SeqRecord* seq = CurrentSeq(store_)) {
      txtDesc_->setText(FromLatin1(seq->Description.Trimmed()));
      txtName_->setText(FromLatin1(seq->Name.Trimmed()));
      const SequenceMotion motion = MotionOf(*seq);
      txtMoveTime_->setValue(motion.moveTimeMs);
      cboMotion_->setCurrentIndex(static_cast<int>(motion.kind));
    }
  }
  cmdAction_[0]->setText("&Ok");
}

void fAdd::ClearFields() {
  txtDesc_->clear();
  txtName_->clear();
}

void fAdd::CheckFields() {
  const bool complete = !txtName_->text().isEmpty() && !txtDesc_->text().isEmpty();
  cmdAction_[0]->setEnabled(complete);
  hint_->setVisible(!complete);
}

SequenceMotion fAdd::Motion() const {
  return {txtMoveTime_->value(), static_cast<MotionKind>(std::clamp(cboMotion_->currentIndex(), 0, kMotionKindCount - 1))};
}

void fAdd::cmdAction_Click(int Index) {
  if (Index == 1) {
    reject();
    return;
  }
  if (store_.SeqEditMode == 1) {
    target_.RenameSequence(FixedText15::Trim(ToLatin1(txtName_->text())), FixedText15::Trim(ToLatin1(txtDesc_->text())));
    target_.SetSequenceMotion(store_.CurSeq, Motion());
    accept();
    return;
  }
  // The name is kept as typed; the comment loses its outer spaces.
  if (!target_.AddSequenceNamed(ToLatin1(txtName_->text()), FixedText15::Trim(ToLatin1(txtDesc_->text())))) {
    accept();  // the store holds as many sequences as a file can count: nothing more to add
    return;
  }
  target_.SetSequenceMotion(store_.SeqCount, Motion());  // the sequence just added
  // Enter closes the window: another sequence is the choice that needs a deliberate Yes.
  if (platform_.Ask(this, "Would you add another sequence?", AskButtons::YesNoQuestion, Answer::No) == Answer::Yes) {
    ClearFields();
    txtName_->setFocus();  // the next name can be typed at once
  } else {
    accept();
  }
}

}  // namespace tavrik

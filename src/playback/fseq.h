#pragma once
// The sequencer window: chains stored sequences into a play list.

#include <QWidget>

namespace tavrik {

class Form1;

class fSeq : public QWidget {
  Q_OBJECT
 public:
  explicit fSeq(Form1& form, QWidget* parent = nullptr);

 private:
  Form1& form_;
};

}  // namespace tavrik

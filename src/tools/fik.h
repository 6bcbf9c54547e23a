#pragma once
// The leg inverse-kinematics calculator window.

#include <QWidget>

namespace tavrik {

class Form1;

class fIK : public QWidget {
  Q_OBJECT
 public:
  explicit fIK(Form1& form, QWidget* parent = nullptr);

 private:
  Form1& form_;
};

}  // namespace tavrik

#pragma once
// The import window: lists the store's sequences and the steps of one, with a check box per row.

#include <QDialog>

namespace tavrik {

class Form1;

class fImport : public QDialog {
  Q_OBJECT
 public:
  explicit fImport(Form1& form, QWidget* owner);

 private:
  Form1& form_;
};

}  // namespace tavrik

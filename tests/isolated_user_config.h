#pragma once
// Points the user's configuration folder ($XDG_CONFIG_HOME) at a fresh temporary folder for the
// life of the object, so that no test reads or writes the real one.

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

namespace tavrik::test {

class IsolatedUserConfig {
 public:
  IsolatedUserConfig()
      : hadOld_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")), old_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
  }
  ~IsolatedUserConfig() {
    if (hadOld_) {
      qputenv("XDG_CONFIG_HOME", old_);
    } else {
      qunsetenv("XDG_CONFIG_HOME");
    }
  }
  IsolatedUserConfig(const IsolatedUserConfig&) = delete;
  IsolatedUserConfig& operator=(const IsolatedUserConfig&) = delete;

  QString path() const { return dir_.path(); }
  // Where the settings file goes when the program's folder cannot take it.
  QString settingsFile() const { return dir_.path() + "/tavrik-sequencer/Tavrik.ini"; }

 private:
  QTemporaryDir dir_;
  bool hadOld_;
  QByteArray old_;
};

}  // namespace tavrik::test

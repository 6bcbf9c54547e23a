#pragma once
// Sends pose changes to the controller as they happen, without ever building a backlog: at most
// one command waits, a newer pose replaces it, and it is written only when the link is ready
// (the previous move has had its time and the line has carried the previous bytes). The last
// pose submitted is always sent. Runs on the event loop: a timer brings the waiting command out.

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

namespace tavrik {

class RobotLink;

struct LiveCommand {
  std::string bytes;    // a whole command, CR included
  int moveTimeMs = 0;   // the move it starts, for pacing the one after it
};

class LiveSender : public QObject {
  Q_OBJECT
 public:
  explicit LiveSender(RobotLink& link, QObject* parent = nullptr);

  // The newest pose's command; replaces one still waiting, and goes out at once when the link is
  // ready for it. A command still waiting when the link closes is dropped, never sent on a
  // later connection.
  void Submit(LiveCommand command);
  // The same, with the command made only when its turn comes: the pose as it is then is sent,
  // and poses replaced meanwhile are never converted.
  void Submit(std::function<LiveCommand()> make);

  // Someone else (a playback) owns the link: nothing is written until as many Release calls as
  // Hold calls have come (playbacks nest). A submission made meanwhile waits and goes out after
  // the last Release, when the link is ready.
  void Hold();
  void Release();
  // Forgets the waiting command (live posing switched off).
  void Clear();

  bool Waiting() const { return static_cast<bool>(waiting_); }
  bool Held() const { return holds_ > 0; }

 signals:
  // A command has left (written and drained).
  void sent(const QByteArray& command);

 private:
  // `due`: the wait the link asked for has passed.
  void Pump(bool due = false);

  RobotLink& link_;
  std::function<LiveCommand()> waiting_;
  quint64 session_ = 0;  // the link's session the waiting command was made for
  QTimer timer_;
  int holds_ = 0;
};

}  // namespace tavrik

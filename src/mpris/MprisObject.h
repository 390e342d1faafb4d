// One player on the session bus, as the desktop's media controls expect it: the object
// /org/mpris/MediaPlayer2 with the media player and player interfaces and their properties. Calls
// from the bus are handed to the program's loop and run there as the player's actions; changes of
// the player are told to the bus with PropertiesChanged (and Seeked) as they happen, never by
// looking again and again: the first change since the last telling posts one look at what differs.
#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "mpris/PlayerControl.h"

namespace vantro::mpris {

struct PlayerIdentity {
  QString identity;     // the name the desktop shows
  QString trackPrefix;  // object path under which the player's tracks are named
};

class MprisObject final : public QDBusVirtualObject {
 public:
  using Post = std::function<void(std::function<void()>)>;

  // `post` hands work to the program's loop; `control` outlives this object.
  MprisObject(PlayerControl& control, PlayerIdentity identity, QDBusConnection connection,
              Post post);
  ~MprisObject() override;

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

  // The player or what it plays changed.
  void changed(PlayerChange change);

 private:
  void publish();
  QVariantMap playerProperties() const;
  QVariantMap rootProperties() const;
  QVariantMap metadata(const PlayerSnapshot& snapshot) const;
  QString trackId(const PlayerSnapshot& snapshot) const;
  bool handleProperties(const QDBusMessage& message);
  bool handlePlayer(const QDBusMessage& message);
  void act(std::function<void(PlayerControl&)> action);
  void reply(const QDBusMessage& message, const QVariantList& arguments = {});

  PlayerControl& control_;
  PlayerIdentity identity_;
  QDBusConnection connection_;
  Post post_;
  QVariantMap published_;
  bool publishing_ = false;
  bool seeked_ = false;
  // Work handed to the loop checks this, so nothing runs on an object that is gone.
  std::shared_ptr<MprisObject*> self_;
};

}  // namespace vantro::mpris

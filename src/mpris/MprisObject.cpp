#include "mpris/MprisObject.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFileInfo>
#include <QUrl>
#include <limits>

namespace vantro::mpris {

namespace {

const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// The track id that means "no track".
const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

const char* const kInterfaces = R"(  <interface name="org.mpris.MediaPlayer2">
    <method name="Raise"/>
    <method name="Quit"/>
    <property name="CanQuit" type="b" access="read"/>
    <property name="CanRaise" type="b" access="read"/>
    <property name="HasTrackList" type="b" access="read"/>
    <property name="Identity" type="s" access="read"/>
    <property name="DesktopEntry" type="s" access="read"/>
    <property name="SupportedUriSchemes" type="as" access="read"/>
    <property name="SupportedMimeTypes" type="as" access="read"/>
  </interface>
  <interface name="org.mpris.MediaPlayer2.Player">
    <method name="Next"/>
    <method name="Previous"/>
    <method name="Pause"/>
    <method name="PlayPause"/>
    <method name="Stop"/>
    <method name="Play"/>
    <method name="Seek"><arg direction="in" type="x" name="Offset"/></method>
    <method name="SetPosition">
      <arg direction="in" type="o" name="TrackId"/>
      <arg direction="in" type="x" name="Position"/>
    </method>
    <method name="OpenUri"><arg direction="in" type="s" name="Uri"/></method>
    <signal name="Seeked"><arg type="x" name="Position"/></signal>
    <property name="PlaybackStatus" type="s" access="read"/>
    <property name="Rate" type="d" access="readwrite"/>
    <property name="Metadata" type="a{sv}" access="read"/>
    <property name="Volume" type="d" access="readwrite"/>
    <property name="Position" type="x" access="read"/>
    <property name="MinimumRate" type="d" access="read"/>
    <property name="MaximumRate" type="d" access="read"/>
    <property name="CanGoNext" type="b" access="read"/>
    <property name="CanGoPrevious" type="b" access="read"/>
    <property name="CanPlay" type="b" access="read"/>
    <property name="CanPause" type="b" access="read"/>
    <property name="CanSeek" type="b" access="read"/>
    <property name="CanControl" type="b" access="read"/>
  </interface>
)";

QString statusName(Playback playback) {
  switch (playback) {
    case Playback::Playing:
      return QStringLiteral("Playing");
    case Playback::Paused:
      return QStringLiteral("Paused");
    case Playback::Stopped:
      break;
  }
  return QStringLiteral("Stopped");
}

QString fromText(const std::string& text) {
  return QString::fromStdString(text);
}

// A place plus an offset from the bus, which may be anything: held within the 64-bit range.
qlonglong offsetFrom(qlonglong place, qlonglong offset) {
  qlonglong sum = 0;
  if (__builtin_add_overflow(place, offset, &sum)) {
    return offset > 0 ? std::numeric_limits<qlonglong>::max() : 0;
  }
  return sum;
}

}  // namespace

MprisObject::MprisObject(PlayerControl& control, PlayerIdentity identity,
                         QDBusConnection connection, Post post)
    : control_(control),
      identity_(std::move(identity)),
      connection_(std::move(connection)),
      post_(std::move(post)),
      self_(std::make_shared<MprisObject*>(this)) {
  published_ = playerProperties();
}

MprisObject::~MprisObject() {
  *self_ = nullptr;
}

QString MprisObject::introspect(const QString&) const {
  return QString::fromUtf8(kInterfaces);
}

QString MprisObject::trackId(const PlayerSnapshot& snapshot) const {
  if (snapshot.path.empty()) return kNoTrack;
  return identity_.trackPrefix + QString::number(snapshot.track);
}

QVariantMap MprisObject::metadata(const PlayerSnapshot& snapshot) const {
  QVariantMap data;
  data.insert(QStringLiteral("mpris:trackid"),
              QVariant::fromValue(QDBusObjectPath(trackId(snapshot))));
  if (snapshot.path.empty()) return data;
  data.insert(QStringLiteral("xesam:title"), fromText(snapshot.title));
  data.insert(QStringLiteral("xesam:artist"), QStringList{fromText(snapshot.artist)});
  const QString file = QFileInfo(fromText(snapshot.path)).absoluteFilePath();
  data.insert(QStringLiteral("xesam:url"), QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
  if (snapshot.lengthMicroseconds > 0) {
    data.insert(QStringLiteral("mpris:length"),
                QVariant::fromValue(static_cast<qlonglong>(snapshot.lengthMicroseconds)));
  }
  return data;
}

QVariantMap MprisObject::rootProperties() const {
  return {
      {QStringLiteral("CanQuit"), false},
      {QStringLiteral("CanRaise"), false},
      {QStringLiteral("HasTrackList"), false},
      {QStringLiteral("Identity"), identity_.identity},
      {QStringLiteral("DesktopEntry"), QStringLiteral("vantro")},
      {QStringLiteral("SupportedUriSchemes"), QStringList{}},
      {QStringLiteral("SupportedMimeTypes"), QStringList{}},
  };
}

// Everything of the player interface but its position, which moves without being told.
QVariantMap MprisObject::playerProperties() const {
  const PlayerSnapshot snapshot = control_.snapshot();
  return {
      {QStringLiteral("PlaybackStatus"), statusName(snapshot.playback)},
      {QStringLiteral("Rate"), 1.0},
      {QStringLiteral("MinimumRate"), 1.0},
      {QStringLiteral("MaximumRate"), 1.0},
      {QStringLiteral("Metadata"), metadata(snapshot)},
      {QStringLiteral("Volume"), snapshot.volume},
      {QStringLiteral("CanGoNext"), snapshot.canGoNext},
      {QStringLiteral("CanGoPrevious"), snapshot.canGoPrevious},
      {QStringLiteral("CanPlay"), snapshot.canPlay},
      {QStringLiteral("CanPause"), snapshot.canPause},
      {QStringLiteral("CanSeek"), snapshot.canSeek},
      {QStringLiteral("CanControl"), true},
  };
}

void MprisObject::changed(PlayerChange change) {
  if (change == PlayerChange::Seeked) seeked_ = true;
  if (publishing_) return;
  publishing_ = true;
  post_([self = self_] {
    if (*self != nullptr) (*self)->publish();
  });
}

void MprisObject::publish() {
  publishing_ = false;
  const QVariantMap now = playerProperties();
  QVariantMap differs;
  for (auto it = now.cbegin(); it != now.cend(); ++it) {
    if (published_.value(it.key()) != it.value()) differs.insert(it.key(), it.value());
  }
  published_ = now;
  if (!differs.isEmpty()) {
    QDBusMessage signal =
        QDBusMessage::createSignal(kPath, kProperties, QStringLiteral("PropertiesChanged"));
    signal << kPlayer << differs << QStringList{};
    connection_.send(signal);
  }
  if (seeked_) {
    seeked_ = false;
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kPlayer, QStringLiteral("Seeked"));
    signal << static_cast<qlonglong>(control_.positionMicroseconds());
    connection_.send(signal);
  }
}

void MprisObject::reply(const QDBusMessage& message, const QVariantList& arguments) {
  if (message.isReplyRequired()) connection_.send(message.createReply(arguments));
}

// The action runs on the loop, after the call is answered: a command may wait while it speaks in
// the room, and the caller should not wait for that.
void MprisObject::act(std::function<void(PlayerControl&)> action) {
  post_([self = self_, action = std::move(action)] {
    if (*self != nullptr) action((*self)->control_);
  });
}

bool MprisObject::handleMessage(const QDBusMessage& message, const QDBusConnection&) {
  if (message.path() != kPath) return false;
  if (message.interface() == kProperties) return handleProperties(message);
  if (message.interface() == kPlayer) return handlePlayer(message);
  if (message.interface() == kRoot) {
    // Nothing to raise, and quitting is left to the program's own ways.
    if (message.member() == QLatin1String("Raise") || message.member() == QLatin1String("Quit")) {
      reply(message);
      return true;
    }
  }
  return false;
}

bool MprisObject::handleProperties(const QDBusMessage& message) {
  const QVariantList args = message.arguments();
  const QString member = message.member();
  const QString interface = args.isEmpty() ? QString() : args.first().toString();
  QVariantMap all;
  if (interface == kRoot) {
    all = rootProperties();
  } else if (interface == kPlayer) {
    all = playerProperties();
    all.insert(QStringLiteral("Position"),
               QVariant::fromValue(static_cast<qlonglong>(control_.positionMicroseconds())));
  } else if (member != QLatin1String("GetAll")) {
    connection_.send(message.createErrorReply(QDBusError::UnknownInterface, interface));
    return true;
  }
  if (member == QLatin1String("GetAll")) {
    reply(message, {all});
    return true;
  }
  const QString name = args.size() > 1 ? args.at(1).toString() : QString();
  if (!all.contains(name)) {
    connection_.send(message.createErrorReply(QDBusError::UnknownProperty, name));
    return true;
  }
  if (member == QLatin1String("Get")) {
    reply(message, {QVariant::fromValue(QDBusVariant(all.value(name)))});
    return true;
  }
  if (member == QLatin1String("Set") && args.size() > 2) {
    const QVariant value = qvariant_cast<QDBusVariant>(args.at(2)).variant();
    if (interface == kPlayer && name == QLatin1String("Volume")) {
      bool number = false;
      const double volume = value.toDouble(&number);
      if (!number) {
        connection_.send(message.createErrorReply(QDBusError::InvalidArgs, name));
        return true;
      }
      act([volume](PlayerControl& control) { control.setVolume(volume); });
      reply(message);
      return true;
    }
    if (interface == kPlayer && name == QLatin1String("Rate")) {
      reply(message);  // one rate only; asking for another changes nothing
      return true;
    }
    connection_.send(message.createErrorReply(QDBusError::PropertyReadOnly, name));
    return true;
  }
  return false;
}

bool MprisObject::handlePlayer(const QDBusMessage& message) {
  const QString member = message.member();
  const QVariantList args = message.arguments();
  std::function<void(PlayerControl&)> action;
  if (member == QLatin1String("Play")) {
    action = [](PlayerControl& control) { control.play(); };
  } else if (member == QLatin1String("Pause")) {
    action = [](PlayerControl& control) { control.pause(); };
  } else if (member == QLatin1String("PlayPause")) {
    action = [](PlayerControl& control) { control.playPause(); };
  } else if (member == QLatin1String("Stop")) {
    action = [](PlayerControl& control) { control.stop(); };
  } else if (member == QLatin1String("Next")) {
    action = [](PlayerControl& control) { control.next(); };
  } else if (member == QLatin1String("Previous")) {
    action = [](PlayerControl& control) { control.previous(); };
  } else if (member == QLatin1String("Seek") && args.size() == 1) {
    const qlonglong offset = args.at(0).toLongLong();
    action = [offset](PlayerControl& control) {
      control.seekTo(offsetFrom(control.positionMicroseconds(), offset));
    };
  } else if (member == QLatin1String("SetPosition") && args.size() == 2) {
    const QString track = qvariant_cast<QDBusObjectPath>(args.at(0)).path();
    const qlonglong position = args.at(1).toLongLong();
    // A position meant for another track (one that has since changed) is ignored.
    if (track != trackId(control_.snapshot()) || position < 0) {
      reply(message);
      return true;
    }
    action = [position](PlayerControl& control) { control.seekTo(position); };
  } else if (member == QLatin1String("OpenUri")) {
    connection_.send(message.createErrorReply(QDBusError::NotSupported,
                                              QStringLiteral("the jukebox plays its own folder")));
    return true;
  } else {
    return false;
  }
  act(std::move(action));
  reply(message);
  return true;
}

}  // namespace vantro::mpris

#include "mpris/MprisService.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "mpris/JukeboxControl.h"
#include "mpris/MprisObject.h"
#include "mpris/TrackedPlayer.h"
#include "mpris/WindowPlayerControl.h"
#include "program/BotProgram.h"
#include "qtloop/QtPump.h"

namespace vantro::mpris {

namespace {

const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kNamePrefix = QStringLiteral("org.mpris.MediaPlayer2.");

// Whether this machine names a session bus at all; without one there is nothing to report.
bool sessionBusNamed() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::path(runtime) / "bus", ignored);
}

// A core application for the front ends that have none; Qt keeps references to its arguments.
class CoreApplication {
 public:
  CoreApplication() : application_(argc_, argv_) {}

 private:
  int argc_ = 1;
  char name_[7] = "vantro";
  char* argv_[2] = {name_, nullptr};
  QCoreApplication application_;
};

// One player on a bus connection of its own.
class BusPlayer {
 public:
  BusPlayer(const QString& connectionName, std::unique_ptr<PlayerControl> control,
            PlayerIdentity identity, const QString& busName, platform::EventLoop& loop)
      : connectionName_(connectionName),
        control_(std::move(control)),
        connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName)),
        object_(*control_, std::move(identity), connection_,
                [&loop](std::function<void()> task) { loop.post(std::move(task)); }),
        listener_(std::make_shared<TrackedPlayer::Listener>(
            [this](PlayerChange change) { object_.changed(change); })) {
    if (!connection_.isConnected()) return;
    connection_.registerVirtualObject(kObjectPath, &object_, QDBusConnection::SingleNode);
    if (!connection_.registerService(busName)) {
      connection_.registerService(busName + QStringLiteral(".instance") +
                                  QString::number(getpid()));
    }
  }
  ~BusPlayer() {
    connection_.unregisterObject(kObjectPath);
    QDBusConnection::disconnectFromBus(connectionName_);
  }
  BusPlayer(const BusPlayer&) = delete;
  BusPlayer& operator=(const BusPlayer&) = delete;

  void watch(TrackedPlayer& player) { player.listen(listener_); }
  void changed() { object_.changed(PlayerChange::State); }

 private:
  QString connectionName_;
  std::unique_ptr<PlayerControl> control_;
  QDBusConnection connection_;
  MprisObject object_;
  std::shared_ptr<TrackedPlayer::Listener> listener_;
};

class MprisService final : public program::MediaControls {
 public:
  MprisService(platform::EventLoop& loop, std::unique_ptr<CoreApplication> application)
      : loop_(loop), application_(std::move(application)) {
    if (application_) {
      pump_.emplace();
      loop_.setPump(&*pump_);
    }
  }
  ~MprisService() override {
    if (program_ != nullptr) {
      program_->bot().form.changes.stopListening(formWatch_);
      program_->playerWindow().changes.stopListening(windowWatch_);
    }
    jukebox_.reset();
    window_.reset();
    if (pump_) {
      loop_.setPump(nullptr);
      pump_.reset();
    }
  }

  std::unique_ptr<media::MediaPlayer> watchJukebox(
      std::unique_ptr<media::MediaPlayer> player) override {
    auto tracked = std::make_unique<TrackedPlayer>(std::move(player));
    jukeboxPlayer_ = tracked.get();
    return tracked;
  }
  std::unique_ptr<media::MediaPlayer> watchPlayerWindow(
      std::unique_ptr<media::MediaPlayer> player) override {
    auto tracked = std::make_unique<TrackedPlayer>(std::move(player));
    windowPlayer_ = tracked.get();
    return tracked;
  }

  void open(program::BotProgram& program) override {
    program_ = &program;
    if (jukeboxPlayer_ != nullptr) {
      jukebox_ = std::make_unique<BusPlayer>(
          QStringLiteral("vantro-jukebox"),
          std::make_unique<JukeboxControl>(program.bot(), *jukeboxPlayer_),
          PlayerIdentity{QStringLiteral("vantro jukebox"),
                         QStringLiteral("/org/vantro/jukebox/track/")},
          kNamePrefix + QStringLiteral("vantro"), loop_);
      jukebox_->watch(*jukeboxPlayer_);
      // The playlist (what Next can do) lives in the bot window.
      formWatch_ = program.bot().form.changes.listen([this] { jukebox_->changed(); });
    }
    if (windowPlayer_ != nullptr) {
      window_ = std::make_unique<BusPlayer>(
          QStringLiteral("vantro-player-window"),
          std::make_unique<WindowPlayerControl>(program.playerWindow(), *windowPlayer_),
          PlayerIdentity{QStringLiteral("vantro player window"),
                         QStringLiteral("/org/vantro/window/track/")},
          kNamePrefix + QStringLiteral("vantro_player"), loop_);
      window_->watch(*windowPlayer_);
      windowWatch_ = program.playerWindow().changes.listen([this] { window_->changed(); });
    }
  }

 private:
  platform::EventLoop& loop_;
  std::unique_ptr<CoreApplication> application_;
  std::optional<qtloop::QtPump> pump_;
  TrackedPlayer* jukeboxPlayer_ = nullptr;
  TrackedPlayer* windowPlayer_ = nullptr;
  program::BotProgram* program_ = nullptr;
  int formWatch_ = 0;
  int windowWatch_ = 0;
  std::unique_ptr<BusPlayer> jukebox_;
  std::unique_ptr<BusPlayer> window_;
};

}  // namespace

std::unique_ptr<program::MediaControls> startMpris(platform::EventLoop& loop) {
  if (!sessionBusNamed()) return nullptr;
  std::unique_ptr<CoreApplication> application;
  if (QCoreApplication::instance() == nullptr) application = std::make_unique<CoreApplication>();
  // A first look, so a bus that cannot be reached costs one line and nothing else.
  const QString probe = QStringLiteral("vantro-probe");
  const QDBusConnection connection =
      QDBusConnection::connectToBus(QDBusConnection::SessionBus, probe);
  const bool connected = connection.isConnected();
  const QString why = connection.lastError().message();
  QDBusConnection::disconnectFromBus(probe);
  if (!connected) {
    std::cerr << "vantro: no media keys, the session bus cannot be reached: " << why.toStdString()
              << '\n';
    return nullptr;
  }
  return std::make_unique<MprisService>(loop, std::move(application));
}

}  // namespace vantro::mpris

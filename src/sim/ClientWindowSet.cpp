#include "sim/ClientWindowSet.h"

#include <algorithm>

#include "platform/Text.h"
#include "sim/ClientCodePage.h"
#include "sim/ClientDialog.h"
#include "sim/QuotedText.h"

namespace vantro::sim {

using namespace platform;

ClientWindowSet::ClientWindowSet(WindowSystem& windows, Processes& processes, ClientWorld& world)
    : windows_(windows), processes_(processes), world_(world) {
  processId_ = processes_.createProcess("client");
  // From here on the world may call in although there is no frame yet. userEntered and
  // transferChanged test frame_ for this, and the calls about a room's people and lines stop at
  // showing, which is false without a room window.
  world_.setListener(this);
  account_ = std::make_unique<AccountWindows>(windows_, processes_, processId_, world_,
                                              [this](const std::string& text) { event(text); });
}

ClientWindowSet::~ClientWindowSet() {
  // Detached before any window goes, so that nothing the world reports during the teardown reaches
  // a half-destroyed set.
  world_.setListener(nullptr);
  // Windows first: the lists hand their memory back to the process.
  account_.reset();
  memberWindows_.clear();
  upload_.reset();
  download_.reset();
  room_.reset();
  welcome_.reset();
  // The frame follows the windows that were created inside its MDI client.
  frame_.reset();
  processes_.endProcess(processId_);
}

void ClientWindowSet::start() {
  frame_ = std::make_unique<ClientFrame>(windows_, processId_);
  frame_->toolbar().keywordBox().onKeyword = [this](const std::string& keyword) {
    goToKeyword(keyword);
  };
  account_->start(frame_->mdiClient(), frame_->toolbar());
  // Transfers that were under way before the windows came up show at once.
  transferChanged(TransferKind::Upload);
  transferChanged(TransferKind::Download);
  const std::string screenName = world_.screenName();
  // With nobody signed on, the frame and any running transfers are up, but there is no welcome
  // window and signOn is not called.
  if (screenName.empty()) return;
  welcome_ = std::make_unique<WelcomeWindow>(windows_, frame_->mdiClient(), processId_,
                                             inClientCodePage(screenName));
  welcome_->onShowCommand = [this](int command) {
    event(std::string("welcome-window ") + (command == SW_HIDE ? "hidden" : "shown"));
  };
  world_.signOn();
  // A world may already have called userEntered from within signOn. openRoomWindow replaces the
  // window it finds, so one room window is left either way.
  if (const auto room = world_.userRoom()) openRoomWindow(*room);
}

// Names are compared exactly. The pointer stays good when other member windows open or close,
// because the vector holds owners and not the windows themselves, but it ends with its own window.
MemberWindow* ClientWindowSet::memberWindow(const std::string& person) {
  for (const auto& window : memberWindows_) {
    if (window->person() == person) return window.get();
  }
  return nullptr;
}

// --- the person at the keyboard ---

void ClientWindowSet::userTypes(const std::string& text) {
  if (room_) windows_.SendMessageA(room_->input(), WM_SETTEXT, 0, textParam(text));
}

void ClientWindowSet::userSends(const std::string& text) {
  if (!room_) return;
  // Setting the text replaces whatever was typed before, so the line sent is exactly this one.
  userTypes(text);
  windows_.SendMessageA(room_->input(), WM_CHAR, VK_RETURN, 0);
}

void ClientWindowSet::userGoesToKeyword(const std::string& text) {
  const HWND box = keywordBox();
  windows_.SendMessageA(box, WM_SETTEXT, 0, textParam(text));
  windows_.SendMessageA(box, WM_CHAR, VK_RETURN, 0);
}

void ClientWindowSet::userClosesRoom() {
  if (room_) windows_.SendMessageA(room_->window(), WM_CLOSE, 0, 0);
}

void ClientWindowSet::userDismissesDialog() {
  const HWND dialog = windows_.FindWindowA("#32770", "America Online");
  const HWND ok = windows_.FindWindowExA(dialog, 0, "Button", "OK");
  windows_.SendMessageA(ok, WM_LBUTTONDOWN, 0, 0);
  windows_.SendMessageA(ok, WM_LBUTTONUP, 0, 0);
}

void ClientWindowSet::goToKeyword(const std::string& keyword) {
  event("keyword " + quotedWord(keyword));
  // The account windows get the first chance at a keyword; one they take is not looked at as a
  // room address.
  if (account_->goToKeyword(keyword)) return;
  const std::string address = kRoomAddress;
  // A keyword shorter than the address also compares unequal, so substr below starts within the
  // text. With kRoomAddress followed by "lobby", the room asked for is "lobby"; the address alone
  // asks for nothing. No window opens here: that waits for the world to call userEntered.
  if (keyword.compare(0, address.size(), address) != 0) return;
  const std::string room = trimBlanks(keyword.substr(address.size()));
  if (!room.empty()) world_.askToEnter(room);
}

// --- rooms ---

void ClientWindowSet::openRoomWindow(const std::string& room) {
  // The old window goes first; assigning over it would build the new one while the old one still
  // stood beside it.
  room_.reset();
  // The new window starts with the people the world lists now; personJoined and personLeft then
  // keep that list current. The latency is passed as a function, so a later setLatency can reach a
  // room that is already open.
  room_ = std::make_unique<ChatRoomWindow>(
      windows_, *processes_.memory(processId_), frame_->mdiClient(), processId_, room,
      world_.peopleIn(room), world_, [this] { return latency_; });
  // The room's name is captured by value, since the callback outlives the reference passed in.
  room_->onLine = [this, room](const std::string& name, const std::string& text) {
    if (onRoomLine) onRoomLine(room, name, text);
  };
  room_->onPersonChosen = [this](const std::string& person) { openMemberWindow(person); };
  room_->onClose = [this] { roomWindowClosed(); };
  peopleChanged();
}

void ClientWindowSet::roomWindowClosed() {
  // Closing the room's window leaves the room.
  room_.reset();
  // room_ is already empty here, so if the world reports the user's own leaving from within this
  // call, personLeft ignores it.
  world_.leaveRoom();
  peopleChanged();
}

void ClientWindowSet::userEntered(const std::string& room) {
  if (!frame_) return;
  openRoomWindow(room);
  // Reported once the window is up, so an onEvent handler already finds the new room through
  // room().
  event("room " + quotedWord(room) + " entered");
}

void ClientWindowSet::roomRefused(const std::string& /*room*/) {
  showClientDialog(windows_, processId_, kRoomFullText);
  event("dialog " + quotedWord(kRoomFullText));
}

void ClientWindowSet::lineSaid(const std::string& room, const std::string& name,
                               const std::string& text) {
  // The ignore state is asked for with each line, so a change counts from the next line on.
  // showing comes first because it also proves that room_ is set.
  if (showing(room) && !world_.isIgnored(name)) room_->showLine(name, text);
}

void ClientWindowSet::lineNotSent(const std::string& room, const std::string& text) {
  if (onLineNotSent) onLineNotSent(room, text);
}

void ClientWindowSet::personJoined(const std::string& room, const std::string& name) {
  if (!showing(room)) return;
  room_->addPerson(name);
  peopleChanged();
}

void ClientWindowSet::personLeft(const std::string& room, const std::string& name) {
  if (!showing(room)) return;
  room_->removePerson(name);
  peopleChanged();
}

// --- transfers ---

void ClientWindowSet::transferChanged(TransferKind kind) {
  if (!frame_) return;
  if (kind == TransferKind::Upload) {
    // The call names only the kind; the state is read from the world now, and an empty one means
    // the transfer has ended.
    showUpload(world_.transfer(kind));
  } else {
    showDownload(world_.transfer(kind));
  }
}

namespace {

// How a ShowWindow command given to the upload window reads in the events.
std::string showCommandName(int command) {
  switch (command) {
    case SW_HIDE:
      return "hidden";
    case SW_MINIMIZE:
      return "minimized";
    case SW_RESTORE:
      return "restored";
    default:
      return "shown";
  }
}

}  // namespace

// An open window is updated in place, so its handle stays the same for the whole transfer. Unlike
// the download window it is created with no parent, and its show commands are reported as events.
void ClientWindowSet::showUpload(const std::optional<Transfer>& transfer) {
  if (!transfer) {
    upload_.reset();
    return;
  }
  if (upload_) {
    upload_->show(*transfer);
    return;
  }
  upload_ =
      std::make_unique<TransferWindow>(windows_, TransferKind::Upload, 0, processId_, *transfer);
  upload_->onShowCommand = [this](int command) {
    event("transfer-window " + showCommandName(command));
  };
}

void ClientWindowSet::showDownload(const std::optional<Transfer>& transfer) {
  if (!transfer) {
    download_.reset();
  } else if (download_) {
    download_->show(*transfer);
  } else {
    download_ = std::make_unique<TransferWindow>(windows_, TransferKind::Download,
                                                 frame_->mdiClient(), processId_, *transfer);
  }
}

// --- member windows ---

void ClientWindowSet::openMemberWindow(const std::string& person) {
  // Choosing someone whose window is already open changes nothing and reports no event.
  if (memberWindow(person) != nullptr) return;
  const std::string caption = inClientCodePage(person);
  // The window keeps the world's name for lookups and ignore calls; the converted caption is for
  // display and events.
  auto window = std::make_unique<MemberWindow>(windows_, frame_->mdiClient(), processId_, person,
                                               caption, world_.isIgnored(person));
  window->onClose = [this](MemberWindow& closing) { memberWindowClosed(closing); };
  memberWindows_.push_back(std::move(window));
  event("member-window " + quotedWord(caption) + " opened");
}

void ClientWindowSet::memberWindowClosed(MemberWindow& window) {
  // Both values are taken before the erase below, which destroys the window and leaves the
  // reference dangling.
  const std::string person = window.person();
  const bool ignored = window.ignoreChecked();
  std::erase_if(memberWindows_, [&window](const auto& open) { return open.get() == &window; });
  const std::string name = quotedWord(inClientCodePage(person));
  event("member-window " + name + " closed");
  // The client applies the switch as the window closes.
  if (ignored == world_.isIgnored(person)) return;
  world_.setIgnored(person, ignored);
  event("ignore " + name + (ignored ? " on" : " off"));
  peopleChanged();
}

void ClientWindowSet::event(const std::string& text) {
  if (onEvent) onEvent(text);
}

void ClientWindowSet::peopleChanged() {
  if (onPeopleChanged) onPeopleChanged();
}

}  // namespace vantro::sim

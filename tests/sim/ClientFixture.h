// A simulated client seen the way a bot in another program sees it: every look goes through
// window lookups, messages and process memory reads. The client object itself is used only to
// set up and move the world.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../support/SimClientParts.h"
#include "platform/EventLoop.h"
#include "platform/Processes.h"
#include "platform/WinTypes.h"
#include "platform/WindowSystem.h"
#include "sim/ScenarioWorld.h"
#include "sim/SimClient.h"

namespace vantro::sim {

using namespace platform;

constexpr const char* kRoomAddress = "aol://2719:2-2-";

class ClientFixture : public ::testing::Test, public testing_support::SimClientParts {
 protected:
  void startAs(const std::string& screenName) {
    client.setScreenName(screenName);
    client.start();
  }

  // --- lookups, as a bot makes them ---
  HWND frame() const { return windows.FindWindowA("AOL Frame25", nullptr); }
  HWND mdi() const { return windows.FindWindowExA(frame(), 0, "MDIClient", nullptr); }
  HWND mdiChild(const std::string& caption) const {
    return windows.FindWindowExA(mdi(), 0, "AOL Child", caption.c_str());
  }
  HWND keywordBox() const {
    const HWND bar = windows.FindWindowExA(frame(), 0, "AOL Toolbar", nullptr);
    const HWND toolbar = windows.FindWindowExA(bar, 0, "_AOL_Toolbar", nullptr);
    const HWND combo = windows.FindWindowExA(toolbar, 0, "_AOL_Combobox", nullptr);
    return windows.FindWindowExA(combo, 0, "Edit", nullptr);
  }
  // The room's view, input box and people list: the first and second text controls, the list.
  HWND view(HWND room) const { return windows.FindWindowExA(room, 0, "RICHCNTL", nullptr); }
  HWND input(HWND room) const {
    return windows.FindWindowExA(room, view(room), "RICHCNTL", nullptr);
  }
  HWND peopleList(HWND room) const {
    return windows.FindWindowExA(room, 0, "_AOL_Listbox", nullptr);
  }
  HWND dialog() const { return windows.FindWindowA("#32770", "America Online"); }
  HWND okButton() const { return windows.FindWindowExA(dialog(), 0, "Button", "OK"); }

  std::vector<HWND> childrenOf(HWND parent) const {
    std::vector<HWND> found;
    for (HWND child = windows.FindWindowExA(parent, 0, nullptr, nullptr); child != 0;
         child = windows.FindWindowExA(parent, child, nullptr, nullptr)) {
      found.push_back(child);
    }
    return found;
  }
  int countChildren(HWND parent, const char* className) const {
    int count = 0;
    for (HWND child = windows.FindWindowExA(parent, 0, className, nullptr); child != 0;
         child = windows.FindWindowExA(parent, child, className, nullptr)) {
      ++count;
    }
    return count;
  }

  std::string textOf(HWND window) {
    const auto length = windows.SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    const auto copied = windows.SendMessageA(window, WM_GETTEXT, buffer.size(),
                                             reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(static_cast<std::size_t>(copied));
    return buffer;
  }
  void setText(HWND window, const std::string& text) {
    windows.SendMessageA(window, WM_SETTEXT, 0, textParam(text));
  }
  void typeCharacter(HWND window, WPARAM code) { windows.SendMessageA(window, WM_CHAR, code, 0); }
  void goToKeyword(const std::string& keyword) {
    const HWND box = keywordBox();
    setText(box, keyword);
    typeCharacter(box, VK_SPACE);
    typeCharacter(box, VK_RETURN);
  }
  // Goes to the room's address and waits for the world's answer.
  void enterByAddress(const std::string& room) {
    goToKeyword(std::string(kRoomAddress) + room);
    loop.waitFor(ScenarioWorld::kDefaultEnterDelay);
  }
  void pressSpace(HWND button) {
    windows.SendMessageA(button, WM_KEYDOWN, VK_SPACE, 0);
    windows.SendMessageA(button, WM_KEYUP, VK_SPACE, 0);
  }
  void click(HWND button) {
    windows.SendMessageA(button, WM_LBUTTONDOWN, 0, 0);
    windows.SendMessageA(button, WM_LBUTTONUP, 0, 0);
  }

  // The list's entries read from the client's memory: item data is a record, 24 bytes into it a
  // 32-bit address, the zero-ended text 6 bytes past that.
  std::vector<std::string> peopleListed(HWND list) {
    DWORD processId = 0;
    windows.GetWindowThreadProcessId(list, &processId);
    const HANDLE process = processes.OpenProcess(PROCESS_VM_READ, 0, processId);
    std::vector<std::string> names;
    const auto count = windows.SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      const auto record = windows.SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
      std::uint8_t pointer[4] = {};
      std::string name = "<unreadable>";
      if (processes.ReadProcessMemory(process, static_cast<std::uint64_t>(record) + 24, pointer,
                                      sizeof pointer, nullptr)) {
        const std::uint32_t text = pointer[0] | (pointer[1] << 8) | (pointer[2] << 16) |
                                   (static_cast<std::uint32_t>(pointer[3]) << 24);
        name.clear();
        char c = 0;
        for (std::uint32_t at = text + 6;
             processes.ReadProcessMemory(process, at, &c, 1, nullptr) && c != '\0'; ++at) {
          name += c;
        }
      }
      names.push_back(name);
    }
    processes.CloseHandle(process);
    return names;
  }

  // Entry `index` as a bot reads it: 4 bytes at item data + 24, then 16 bytes at that address + 6
  // into zeroed buffers, the text up to the first zero byte (all 16 bytes when there is none).
  // Bytes as the client keeps them (its code page).
  std::string readEntry(HWND list, int index) {
    DWORD processId = 0;
    windows.GetWindowThreadProcessId(list, &processId);
    const HANDLE process =
        processes.OpenProcess(STANDARD_RIGHTS_REQUIRED | PROCESS_VM_READ, 0, processId);
    const auto record = windows.SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    std::uint8_t pointer[4] = {};
    processes.ReadProcessMemory(process, static_cast<std::uint64_t>(record) + 24, pointer,
                                sizeof pointer, nullptr);
    const std::uint32_t address = pointer[0] | (pointer[1] << 8) | (pointer[2] << 16) |
                                  (static_cast<std::uint32_t>(pointer[3]) << 24);
    char text[16] = {};
    processes.ReadProcessMemory(process, static_cast<std::uint64_t>(address) + 6, text, sizeof text,
                                nullptr);
    processes.CloseHandle(process);
    std::size_t length = 0;
    while (length < sizeof text && text[length] != '\0') ++length;
    return std::string(text, length);
  }

  // What a bot does to work a member's ignore switch: select the entry, double-click the list,
  // wait for the member window captioned `caption` and its check box, then
  //   repeat { pump; state = BM_GETCHECK; click; pump } until the state read was checked,
  // and post WM_CLOSE to the window. Returns the clicks made; -1 when no window came.
  int workIgnoreSwitch(int index, const std::string& caption) {
    const HWND room = windows.FindWindowExA(mdi(), 0, "AOL Child", client.currentRoom().c_str());
    const HWND list = peopleList(room);
    windows.SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    windows.SendMessageA(list, WM_LBUTTONDBLCLK, 0, 0);
    HWND member = 0;
    HWND box = 0;
    for (int pass = 0; pass < 10 && (member == 0 || box == 0); ++pass) {
      loop.pumpEvents();
      member = windows.FindWindowExA(windows.GetParent(room), 0, "aol child", caption.c_str());
      box = windows.FindWindowExA(member, 0, "_AOL_Checkbox", nullptr);
    }
    if (member == 0 || box == 0) return -1;
    int clicks = 0;
    LRESULT state = BST_UNCHECKED;
    // A box that never reads checked would keep a bot here for ever; ten passes tell.
    while (clicks < 10) {
      loop.pumpEvents();
      state = windows.SendMessageA(box, BM_GETCHECK, 0, 0);
      click(box);
      ++clicks;
      loop.pumpEvents();
      if (state != BST_UNCHECKED) break;
    }
    windows.PostMessageA(member, WM_CLOSE, 0, 0);
    loop.pumpEvents();
    return clicks;
  }
};

}  // namespace vantro::sim

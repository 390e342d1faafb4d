/*
 * Builds a tab control with one page per mailbox, each holding a tree that answers only the count
 * query.
 */
#include "sim/MailboxWindow.h"

namespace vantro::sim {

using namespace platform;

MailboxWindow::MailboxWindow(WindowSystem& windows, HWND mdiClient, DWORD processId,
                             const AccountWorld& account)
    : frame_(windows, mdiClient, processId, kCaption) {
  const HWND tabs = frame_.add("_AOL_TabControl");
  for (const Mailbox box : {Mailbox::New, Mailbox::Old, Mailbox::Sent}) {
    const HWND page = windows.createWindow("_AOL_TabPage", "", tabs, processId);
    // Captured by value below, so a tree keeps reporting the number taken at construction even if
    // the account's mail changes later.
    const LRESULT count = account.mailCount(box);
    windows.createWindow("_AOL_Tree", "", page, processId,
                         [count](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                           if (message == LB_GETCOUNT) return count;
                           return std::nullopt;
                         });
  }
}

}  // namespace vantro::sim

// The window-system vocabulary the program speaks: handle and parameter types and the message
// and command numbers, by their published names and values.
#pragma once

#include <cstdint>

namespace vantro::platform {

using HWND = std::uint32_t;    // 0 is "no window"
using HANDLE = std::uint32_t;  // process handles; 0 is "none"
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Both coordinates start at zero, so the cursor position WindowSystem stores reads as (0, 0) until
// the first SetCursorPos.
struct POINT {
  long x = 0;
  long y = 0;
};

inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SETTEXT = 0x000C;
// wParam carries the buffer's capacity with room for the terminating NUL, lParam the buffer
// itself; the count returned leaves the NUL out.
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_CLEAR = 0x0303;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_DELETESTRING = 0x0182;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_GETITEMDATA = 0x0199;
inline constexpr UINT LB_SETITEMDATA = 0x019A;

// The one command ShowWindow takes as hidden; the others, SW_MINIMIZE included, leave the window
// counted as visible.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

inline constexpr WPARAM VK_RETURN = 13;
inline constexpr WPARAM VK_SPACE = 32;
inline constexpr WPARAM VK_UP = 38;

inline constexpr DWORD PROCESS_VM_READ = 0x0010;
inline constexpr DWORD STANDARD_RIGHTS_REQUIRED = 0x000F0000;

// List indexes start at 0, so failure needs a negative value and results must be compared as
// signed. A message sent to a window that does not exist yields 0 rather than this, which reads
// the same as the first index.
inline constexpr LRESULT LB_ERR = -1;
inline constexpr LRESULT BST_UNCHECKED = 0;
inline constexpr LRESULT BST_CHECKED = 1;

}  // namespace vantro::platform

// The chat client's window vocabulary in one place: the classes and captions by which its windows
// are recognised, and the private-room address. Class names compare without regard to case, as
// the window system compares them.
#pragma once

namespace vantro::client {

inline constexpr const char* kFrameClass = "AOL Frame25";
inline constexpr const char* kMdiClientClass = "MDIClient";
inline constexpr const char* kChildClass = "AOL Child";
inline constexpr const char* kToolbarFrameClass = "AOL Toolbar";
inline constexpr const char* kToolbarClass = "_AOL_Toolbar";
inline constexpr const char* kComboboxClass = "_AOL_Combobox";
inline constexpr const char* kEditClass = "Edit";
inline constexpr const char* kRichTextClass = "RICHCNTL";
inline constexpr const char* kListboxClass = "_AOL_Listbox";
inline constexpr const char* kIconClass = "_AOL_Icon";
inline constexpr const char* kEditBoxClass = "_AOL_Edit";
inline constexpr const char* kViewClass = "_AOL_View";
inline constexpr const char* kStaticClass = "_AOL_Static";
inline constexpr const char* kCheckboxClass = "_AOL_Checkbox";
inline constexpr const char* kTabControlClass = "_AOL_TabControl";
inline constexpr const char* kTabPageClass = "_AOL_TabPage";
inline constexpr const char* kTreeClass = "_AOL_Tree";
inline constexpr const char* kGaugeClass = "_AOL_Gauge";
inline constexpr const char* kModalClass = "_AOL_Modal";
inline constexpr const char* kPopupMenuClass = "#32768";
inline constexpr const char* kDialogClass = "#32770";
inline constexpr const char* kButtonClass = "Button";

inline constexpr const char* kDialogCaption = "America Online";
inline constexpr const char* kOkCaption = "OK";
// The welcome window's caption is "Welcome, " + screen name + "!".
inline constexpr const char* kWelcomeCaption = "Welcome, ";
inline constexpr const char* kBuddyListsCaption = "Buddy Lists";
inline constexpr const char* kNotInARoom = "Not in a room";
// Typed into the keyword box followed by a room name, it takes the user into that private room.
inline constexpr const char* kPrivateRoomAddress = "aol://2719:2-2-";

// A chat room window has at least this many icons.
inline constexpr int kChatRoomIcons = 5;

}  // namespace vantro::client

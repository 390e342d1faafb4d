// The IM client's window vocabulary: the classes and captions by which its windows are found.
// Class names compare without regard to case, as the window system compares them.
#pragma once

namespace vantro::client {

inline constexpr const char* kImBuddyListClass = "_Oscar_BuddylistWin";
inline constexpr const char* kImTabGroupClass = "_Oscar_TabGroup";
inline constexpr const char* kImIconButtonClass = "_Oscar_IconBtn";
inline constexpr const char* kImMessageClass = "AIM_IMessage";
inline constexpr const char* kImRecipientComboClass = "_Oscar_PersistantCombo";
inline constexpr const char* kImTextClass = "WndAte32Class";
inline constexpr const char* kImComboBoxClass = "ComboBox";
inline constexpr const char* kImEditClass = "Edit";
inline constexpr const char* kImSignOnClass = "#32770";
inline constexpr const char* kImSignOnCaption = "Sign On";

// The message window's caption, blanks removed and lower-cased, is the person's name so reduced
// followed by this.
inline constexpr const char* kImMessageCaptionEnd = "-instantmessage";
// What `AimScreenName` says without a buddy list window.
inline constexpr const char* kImNotSignedOn = "not signed on";
// The second text window of a message window holds the message being written.
inline constexpr int kImWritingBox = 2;

}  // namespace vantro::client

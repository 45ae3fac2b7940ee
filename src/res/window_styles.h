// The style bits of dialog templates, with the values the Windows resource format gives them.
#pragma once

#include <cstdint>

namespace velmora::style {

// Windows and dialogs.
inline constexpr std::uint32_t kPopup = 0x80000000;
inline constexpr std::uint32_t kChild = 0x40000000;
inline constexpr std::uint32_t kVisible = 0x10000000;
inline constexpr std::uint32_t kCaption = 0x00C00000;
inline constexpr std::uint32_t kBorder = 0x00800000;
inline constexpr std::uint32_t kVScroll = 0x00200000;
inline constexpr std::uint32_t kHScroll = 0x00100000;
inline constexpr std::uint32_t kSysMenu = 0x00080000;
inline constexpr std::uint32_t kThickFrame = 0x00040000;
inline constexpr std::uint32_t kGroup = 0x00020000;
inline constexpr std::uint32_t kMinimizeBox = 0x00020000;  // on a top-level window
inline constexpr std::uint32_t kMaximizeBox = 0x00010000;  // on a top-level window
inline constexpr std::uint32_t kTabStop = 0x00010000;      // on a control
inline constexpr std::uint32_t kSysModal = 0x0002;
inline constexpr std::uint32_t kSetFont = 0x0040;
inline constexpr std::uint32_t kModalFrame = 0x0080;
inline constexpr std::uint32_t kCenter = 0x0800;

// Extended styles.
inline constexpr std::uint32_t kExStaticEdge = 0x00020000;
inline constexpr std::uint32_t kExAppWindow = 0x00040000;

// Static texts and pictures.
inline constexpr std::uint32_t kStaticLeft = 0x0000;
inline constexpr std::uint32_t kStaticCenter = 0x0001;
inline constexpr std::uint32_t kStaticIcon = 0x0003;
inline constexpr std::uint32_t kStaticNoPrefix = 0x0080;
inline constexpr std::uint32_t kStaticCenterImage = 0x0200;

// Edits.
inline constexpr std::uint32_t kEditLeft = 0x0000;
inline constexpr std::uint32_t kEditMultiLine = 0x0004;
inline constexpr std::uint32_t kEditAutoVScroll = 0x0040;
inline constexpr std::uint32_t kEditAutoHScroll = 0x0080;

// List boxes.
inline constexpr std::uint32_t kListNotify = 0x0001;
inline constexpr std::uint32_t kListSort = 0x0002;
inline constexpr std::uint32_t kListNoIntegralHeight = 0x0100;

// Buttons.
inline constexpr std::uint32_t kPushButton = 0x0000;
inline constexpr std::uint32_t kDefPushButton = 0x0001;

}  // namespace velmora::style

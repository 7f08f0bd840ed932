// The one palette every picture draws from, so all screens look like one game.
#pragma once

#include "art/canvas.h"

namespace assets::pal {

// Holds the shared colours as compile-time constants, so the drawing code can use them in its own
// constexpr tables; being inline, they can be included by many sources without clashing
// definitions. Outlines and darker areas are often derived from them with shade(), so changing one
// value also moves those.
inline constexpr Color kPink = Color::hex(0xff7eb6);
inline constexpr Color kHotPink = Color::hex(0xff4f9a);
inline constexpr Color kRose = Color::hex(0xffb3cf);
inline constexpr Color kPurple = Color::hex(0xa77bff);
inline constexpr Color kLavender = Color::hex(0xd9c6ff);
inline constexpr Color kBlue = Color::hex(0x5ec8ff);
inline constexpr Color kSky = Color::hex(0xbfe9ff);
inline constexpr Color kTeal = Color::hex(0x2ec4b6);
inline constexpr Color kMint = Color::hex(0x9ff0d2);
inline constexpr Color kYellow = Color::hex(0xffd84d);
inline constexpr Color kOrange = Color::hex(0xff9f45);
inline constexpr Color kRed = Color::hex(0xff5a5f);
inline constexpr Color kGreen = Color::hex(0x7ed957);
inline constexpr Color kCream = Color::hex(0xfff4e0);
// Besides icon bodies, this is the border of badges and pills, so a change here shows on all of
// them.
inline constexpr Color kWhite = Color::hex(0xffffff);
inline constexpr Color kInk = Color::hex(0x4a2c6b);  // text outlines and dark details
inline constexpr Color kGold = Color::hex(0xffc53d);
inline constexpr Color kSilver = Color::hex(0xd6dbe6);
inline constexpr Color kWood = Color::hex(0xc98a55);

}  // namespace assets::pal

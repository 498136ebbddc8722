// Tunnel geometry model: values and seams shared by every part of the model.
//
// Notation used throughout the model:
//   section coordinates (x, y): x the horizontal distance from the section origin, + to the right
//     of the alignment looking towards increasing station; y the height above the section origin.
//     A left half has x <= 0, a right half x >= 0; both are stored from the crown outwards.
//   sta   station along the alignment (m); in a vertical shaft the height (m)
//   layer 0 excavation, 1 shotcrete, 2 lining (-1 all where an operation allows it)
//   side  -1 left, +1 right;  line kind 0 outline, 1 display line, 2 bottom line
//   azimuths in radians, clockwise from +y (section "up" or plan north)
//   break distance: + outside the outline (over-break), - inside (under-break)
//
// The model is plain C++: it never includes a window or a widget. What the program shows to the
// user or draws goes through the hooks below, which the GUI layer installs; until then they are
// silent, so every computation runs without a display.
#ifndef MODEL_COMMON_H
#define MODEL_COMMON_H

#include <cstddef>
#include <functional>
#include <string>

// "No value could be computed" (the same number as Alinex and Geomex use).
inline constexpr double NoValue = -2.2204460492503132e16;
// Height above the bottom line when there is no bottom line to measure from.
inline constexpr double NoBottomLine = -10000.0;
// Section index that stands for the transition-zone section "변화구간".
inline constexpr int ZoneSectIndex = 20001;
// Name of the transition zone in the section-per-station table.
inline constexpr const char *ZoneSectName = "변화구간";

// Message seam: a plain message box (text, caption). The GUI installs the dialog service here;
// tests install a recorder. Empty: the message is dropped.
using TModelMessageHook = std::function<void(const std::string &text, const std::string &caption)>;
extern TModelMessageHook ModelMessageHook;
void ModelShowMessage(const std::string &text, const std::string &caption = "");

// A name that the files must give back unchanged (a section name, the name of a section's drawing).
// True when every character has a CP949 form; otherwise the message seam says which character the
// files cannot hold and the caller refuses the name: no name is ever written with "?" in its place.
bool NameFitsFiles(const std::string &name);

// The longest section name, in CP949 bytes, that every file keeps whole: the measuring target of the
// measured-section files (TMF, TIN) holds it in a field of 100 bytes ending with a NUL; the other
// files have room for more. A longer name would come back cut and name no section.
inline constexpr std::size_t SectNameMaxBytes = 99;
// Why a section name cannot go into the files, "" when it can: a character without a CP949 form
// (named), or more CP949 bytes than SectNameMaxBytes (the message says the limit).
std::string SectNameFileRefusal(const std::string &name);
// A name in quotes as a message shows it; a long one by its first characters.
std::string QuotedName(const std::string &name);
// NameFitsFiles for a section name, its length included; the message quotes the name.
bool SectNameFitsFiles(const std::string &name);

#endif

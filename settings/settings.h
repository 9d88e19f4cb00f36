#pragma once
// The two settings that survive a restart, the face picture and the size, in ZapisNastroika.txt in
// the program folder, or in the user's folder where the program folder cannot be written
// (settings/settings_location.h).
#include "settings/size_divisor.h"

namespace rc {

class Program;

// Writes SkinPath and SizeDivisor, the file replaced whole. False when the file could not be
// written; the previous file is then left as it was.
bool SaveSettings(Program& program);

// Reads the file into SkinPath and SizeDivisor (a missing line leaves its value as it was) and
// returns the size divisor now in force, for the caller to mark in the size menu.
const settings::SizeDivisor& LoadSettings(Program& program);

}  // namespace rc

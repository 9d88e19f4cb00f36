#pragma once
// The two settings that survive a restart, the face picture and the size, in ZapisNastroika.txt in
// the program folder.
namespace rc {

class Program;

// Writes SkinPath and SizeDivisor, the file replaced whole. False when the file could not be
// written; the previous file is then left as it was.
bool SaveSettings(Program& program);

// Reads the file into SkinPath and SizeDivisor (a missing line leaves its value as it was) and
// checks the size menu's item that matches the divisor.
void LoadSettings(Program& program);

}  // namespace rc

#pragma once
// The pointer's screen position, sampled from the window system rather than taken from pointer
// events: both drags follow the pointer this way.
namespace rc {

class Program;

// MouseX and MouseY become the pointer's position in screen pixels. When the platform cannot tell,
// the previous sample is kept.
void UpdateKordinati(Program& program);

}  // namespace rc

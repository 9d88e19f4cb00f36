/*
 * Samples the pointer into MouseX and MouseY, falling back to CursorRecord's last sample.
 */
#include "shape/pointer_sampling.h"

#include "app/program.h"

namespace rc {

void UpdateKordinati(Program& program) {
    if (auto at = program.native().cursor_position()) program.CursorRecord = *at;
    program.MouseX = program.CursorRecord.x;
    program.MouseY = program.CursorRecord.y;
}

}  // namespace rc

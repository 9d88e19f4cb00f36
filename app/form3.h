#pragma once
// Form3, the knob: a tiny round window on the tip of the countdown hand; touching it turns it into
// the handle on the clock.
#include "platform/form.h"

namespace rc {

class Program;

class Form3 final : public platform::Form {
public:
    explicit Form3(Program& program);

    platform::Control& Shape1;

protected:
    void Form_Load() override;

private:
    void Form_MouseMove();

    Program& program_;
};

}  // namespace rc

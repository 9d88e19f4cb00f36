#pragma once
// Form2, the hover bar beside the dial: hide to the notification area, close the program.
#include "platform/form.h"

namespace rc {

class Program;

class Form2 final : public platform::Form {
public:
    explicit Form2(Program& program);

    platform::Timer& Timer1;
    platform::Control& Image2;
    platform::Control& Image1;

protected:
    void Form_Load() override;

private:
    void Image2_Click();
    void Image1_Click();
    void Timer1_Timer();

    Program& program_;
};

}  // namespace rc

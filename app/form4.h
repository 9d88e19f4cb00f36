#pragma once
// Form4, never shown: it owns the popup menu of the notification icon and a one-shot timer.
#include "platform/form.h"

namespace rc {

class Program;

class Form4 final : public platform::Form {
public:
    explicit Form4(Program& program);

    platform::Timer& Timer1;
    platform::MenuItem& mnuPopup;
    platform::MenuItem& mnuOtkaz;
    platform::MenuItem& mnuIzgled;
    platform::MenuItem& mnuRazmer;
    platform::MenuItem& mnu11;
    platform::MenuItem& mnu09;
    platform::MenuItem& mnu08;
    platform::MenuItem& mnu07;
    platform::MenuItem& mnu06;
    platform::MenuItem& mnu05;
    platform::MenuItem& mnu04;
    platform::MenuItem& mnu03;
    platform::MenuItem& mnu02;
    platform::MenuItem& mnu01;
    platform::MenuItem& mnuShow;
    platform::MenuItem& mnuClose;

private:
    Program& program_;
};

}  // namespace rc

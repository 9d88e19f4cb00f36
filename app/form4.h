#pragma once
// Form4, never shown: it owns the popup menu of the notification icon and a one-shot timer.
#include <cstddef>
#include <memory>

#include "dialog/open_save.h"
#include "platform/form.h"
#include "settings/size_divisor.h"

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

    // The skin command's dialog, made the first time it is needed; it offers the last file again.
    std::unique_ptr<clsOpenSave> SkinDialog;

    void unchek();
    void Prezaredi();
    // Checks the size item that the divisor calls for, if any, and only that one.
    void check_size(const settings::SizeDivisor& divisor);

private:
    platform::MenuItem& size_item(std::size_t row);  // a row of the size table, added to mnuRazmer
    void size_command(platform::MenuItem& item, double divisor);
    void mnuIzgled_Click();
    void mnuShow_Click();
    void mnuClose_Click();
    void Timer1_Timer();

    Program& program_;
};

}  // namespace rc

#include "app/form4.h"

#include "app/program.h"

namespace rc {

Form4::Form4(Program& program)
    : platform::Form(program.runtime(), "Form4", 0, 0),
      Timer1(add_timer("Timer1", 100, false)),
      mnuPopup(add_menu("mnuPopup", "Главно")),
      mnuOtkaz(mnuPopup.add("mnuOtkaz", "Отказ")),
      mnuIzgled(mnuPopup.add("mnuIzgled", "Изглед")),
      mnuRazmer(mnuPopup.add("mnuRazmer", "Размер")),
      mnu11(mnuRazmer.add("mnu11", "1")),
      mnu09(mnuRazmer.add("mnu09", "0.9")),
      mnu08(mnuRazmer.add("mnu08", "0.8")),
      mnu07(mnuRazmer.add("mnu07", "0.7")),
      mnu06(mnuRazmer.add("mnu06", "0.6")),
      mnu05(mnuRazmer.add("mnu05", "0.5")),
      mnu04(mnuRazmer.add("mnu04", "0.4")),
      mnu03(mnuRazmer.add("mnu03", "0.3")),
      mnu02(mnuRazmer.add("mnu02", "0.2")),
      mnu01(mnuRazmer.add("mnu01", "0.1")),
      mnuShow(mnuPopup.add("mnuShow", "Покажи часовника")),
      mnuClose(mnuPopup.add("mnuClose", "Затваряне")),
      program_(program) {
    // Each size item stores the reciprocal of its caption; "1" stores the whole number 1.
    mnu11.on_click = [this] { size_command(mnu11, 1); };
    mnu09.on_click = [this] { size_command(mnu09, 1 / 0.9); };
    mnu08.on_click = [this] { size_command(mnu08, 1 / 0.8); };
    mnu07.on_click = [this] { size_command(mnu07, 1 / 0.7); };
    mnu06.on_click = [this] { size_command(mnu06, 1 / 0.6); };
    mnu05.on_click = [this] { size_command(mnu05, 1 / 0.5); };
    mnu04.on_click = [this] { size_command(mnu04, 1 / 0.4); };
    mnu03.on_click = [this] { size_command(mnu03, 1 / 0.3); };
    mnu02.on_click = [this] { size_command(mnu02, 1 / 0.2); };
    mnu01.on_click = [this] { size_command(mnu01, 1 / 0.1); };
    mnuIzgled.on_click = [this] { mnuIzgled_Click(); };
    mnuShow.on_click = [this] { mnuShow_Click(); };
    mnuClose.on_click = [this] { mnuClose_Click(); };
    Timer1.on_tick = [this] { Timer1_Timer(); };
}

}  // namespace rc

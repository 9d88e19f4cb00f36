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
      program_(program) {}

}  // namespace rc

/*
 * Builds the hidden window that holds the notification icon's popup menu: a main item with its
 * entries, a size submenu whose ten rows come from the size table, and a timer. All size rows
 * share one handler, each with its own divisor.
 */
#include "app/form4.h"

#include "app/program.h"
#include "tray/menu_sizes.h"

namespace rc {

Form4::Form4(Program& program)
    : platform::Form(program.runtime(), "Form4", 0, 0),
      Timer1(add_timer("Timer1", 100, false)),
      mnuPopup(add_menu("mnuPopup", "Главно")),
      mnuOtkaz(mnuPopup.add("mnuOtkaz", "Отказ")),
      mnuIzgled(mnuPopup.add("mnuIzgled", "Изглед")),
      mnuRazmer(mnuPopup.add("mnuRazmer", "Размер")),
      mnu11(size_item(0)),
      mnu09(size_item(1)),
      mnu08(size_item(2)),
      mnu07(size_item(3)),
      mnu06(size_item(4)),
      mnu05(size_item(5)),
      mnu04(size_item(6)),
      mnu03(size_item(7)),
      mnu02(size_item(8)),
      mnu01(size_item(9)),
      mnuShow(mnuPopup.add("mnuShow", "Покажи часовника")),
      mnuClose(mnuPopup.add("mnuClose", "Затваряне")),
      program_(program) {
    for (const MenuSize& size : kMenuSizes) {
        // Each row is found again by its item name, so every name in the table must match an added
        // item; the handler keeps the item by reference and the divisor by value.
        platform::MenuItem& item = *find_menu(size.item);
        item.on_click = [this, &item, divisor = size.divisor] { size_command(item, divisor); };
    }
    mnuIzgled.on_click = [this] { mnuIzgled_Click(); };
    mnuShow.on_click = [this] { mnuShow_Click(); };
    mnuClose.on_click = [this] { mnuClose_Click(); };
    Timer1.on_tick = [this] { Timer1_Timer(); };
}

platform::MenuItem& Form4::size_item(std::size_t row) {
    return mnuRazmer.add(kMenuSizes[row].item, kMenuSizes[row].caption);
}

}  // namespace rc

#pragma once
// The notification icon: the clock's replaced window procedure that receives its notifications,
// the caption animation into the notification area, and the icon's removal. The installer is
// Form1::SetTray.
#include <cstdint>

#include "platform/native.h"

namespace rc {

class Program;

constexpr std::uint32_t kTrayCallbackMessage = 0x400 + 15;  // 1039
constexpr const char* kTrayTip = "Двоен клик отваря часовника, десен клик настройки!";

std::intptr_t WindowProc(Program& program, platform::NativeWindow hwnd, std::uint32_t message,
                         std::uintptr_t wparam, std::intptr_t lparam);
// mode 1: from the window into the notification area; 0: back out; anything else: nothing.
void AnimateTray(Program& program, int mode, platform::NativeWindow hwnd);
void RemoveTray(Program& program);
// A later start of the program found this clock running and asked for it: shown as a double click
// on the icon shows it.
void ShowForLaterStart(Program& program);

}  // namespace rc

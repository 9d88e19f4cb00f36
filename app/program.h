#pragma once
// The program: its program-wide values, which live for the whole process and survive the reload
// of the clock window, and its four windows, each created the first time anything refers to it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/form.h"
#include "platform/runtime.h"
#include "settings/size_divisor.h"

namespace rc {

class Form1;
class Form2;
class Form3;
class Form4;

// The notification icon's record, as the tray installer filled it last.
struct TrayIconRecord {
    platform::NativeWindow hWnd = 0;
    std::uintptr_t uID = 0;
    std::uint32_t uFlags = 0;
    std::uint32_t uCallbackMessage = 0;
    std::string szTip;  // at most 63 bytes of text and its NUL
};

class Program {
public:
    explicit Program(platform::Runtime& runtime);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    platform::Runtime& runtime() const { return runtime_; }
    platform::Native& native() const { return runtime_.native(); }

    // The program starts by creating the clock window.
    void start();

    // A reference creates the window (and runs its load) when it does not exist.
    Form1& form1();
    Form2& form2();
    Form3& form3();
    Form4& form4();
    bool has_form1() const { return bool(form1_); }
    bool has_form2() const { return bool(form2_); }
    bool has_form3() const { return bool(form3_); }
    bool has_form4() const { return bool(form4_); }
    // Destroys the window; the next reference creates a fresh one.
    void unload_form1();
    void unload_form2();
    void unload_form3();
    void unload_form4();

    // A file of the program folder, by name.
    std::string program_file(const std::string& name) const;

    // Settings (kept across reloads).
    std::string SkinPath;
    settings::SizeDivisor SizeDivisor;
    // The last save failed: the values above are newer than the file.
    bool SettingsUnsaved = false;
    // The settings file's path, chosen at the first read or write (empty until then).
    std::string SettingsFile;
    // Where the face's centre stood, in screen pixels, when a reload took the clock down: the new
    // clock's face is centred there rather than where a first start puts it.
    std::optional<platform::PixelPoint> FaceCentre;
    // 1 once the notification icon has been installed.
    int TrayIconOn = 0;
    // Pointer samples and the window drag's offsets.
    std::int32_t MouseX = 0;
    std::int32_t MouseY = 0;
    platform::PixelPoint CursorRecord;
    std::int32_t Form1DX = 0;
    std::int32_t Form1DY = 0;
    std::int32_t Form3DX = 0;
    std::int32_t Form3DY = 0;
    // The handle drag and the countdown.
    std::int16_t DragOn = 0;
    std::int32_t DragPrevX = 0;
    std::int32_t DragPrevY = 0;
    std::int32_t CountdownMin = 0;
    // The notification icon and the replaced window procedure of the clock.
    TrayIconRecord TrayIconData;
    std::string TrayTip;
    platform::WindowProc OldWindowProc;

private:
    platform::Runtime& runtime_;
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<Form3> form3_;
    std::unique_ptr<Form4> form4_;
};

}  // namespace rc

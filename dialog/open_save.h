#pragma once
// clsOpenSave: the open and save file dialogs behind a few properties. The caller sets them, calls
// ShowOpen or ShowSave, and reads the chosen path back.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/native.h"

namespace rc {

// Flags of the open dialog: only a file that exists, in a folder that exists, can be chosen.
constexpr std::uint32_t cdlOFNFileMustExist = 0x1000;
constexpr std::uint32_t cdlOFNPathMustExist = 0x800;

// A dialog that ended without a file while CancelError is set, or a file name that does not fit
// the file buffer.
class DialogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class clsOpenSave {
public:
    explicit clsOpenSave(platform::Native& native) : native_(native) {}

    std::int16_t FileExt() const { return file_ext_; }
    void FileExt(std::int16_t v) { file_ext_ = v; }
    platform::NativeWindow hWnd() const { return owner_; }
    void hWnd(platform::NativeWindow v) { owner_ = v; }
    void ShowSave() { show(platform::FileDialogKind::Save); }
    void ShowOpen() { show(platform::FileDialogKind::Open); }
    std::int16_t MaxFileSize() const { return max_file_size_; }
    void MaxFileSize(std::int16_t v) { max_file_size_ = v; }
    const std::string& InitDir() const { return init_dir_; }
    void InitDir(std::string v) { init_dir_ = std::move(v); }
    std::uint32_t Flags() const { return flags_; }
    void Flags(std::uint32_t v) { flags_ = v; }
    // "description|pattern|..." outside; kept as the dialog wants it, NULs for "|" and two NULs at
    // the end.
    std::string Filter() const;
    void Filter(const std::string& v);
    std::int16_t FilterIndex() const { return filter_index_; }
    void FilterIndex(std::int16_t v) { filter_index_ = v; }
    const std::string& FileTitle() const { return file_title_; }
    void FileTitle(std::string v) { file_title_ = std::move(v); }
    const std::string& FileName() const { return file_name_; }
    void FileName(std::string v) { file_name_ = std::move(v); }
    const std::string& DialogTitle() const { return dialog_title_; }
    void DialogTitle(std::string v) { dialog_title_ = std::move(v); }
    const std::string& DefaultExt() const { return default_ext_; }
    void DefaultExt(std::string v) { default_ext_ = std::move(v); }
    bool CancelError() const { return cancel_error_; }
    void CancelError(bool v) { cancel_error_ = v; }

    // The filter as it is stored (for tests and the backends' record).
    const std::string& stored_filter() const { return filter_; }

private:
    void show(platform::FileDialogKind kind);

    platform::Native& native_;
    std::int16_t file_ext_ = 0;
    platform::NativeWindow owner_ = 0;
    std::int16_t max_file_size_ = 260;
    std::string init_dir_ = "C:\\";
    std::uint32_t flags_ = 0;
    std::string filter_ = std::string("All Files (*.*)\0*.*\0\0", 21);
    std::int16_t filter_index_ = 1;
    std::string file_title_;
    std::string file_name_;
    std::string dialog_title_;
    std::string default_ext_;
    bool cancel_error_ = false;
};

}  // namespace rc

#pragma once
// Face pictures read with the Windows Imaging Component: bitmap, JPEG, PNG and GIF (first frame).
#include <optional>
#include <string>

#include "platform/picture.h"

struct IWICImagingFactory;

namespace rc::platform::win32 {

class PictureLoader {
public:
    PictureLoader() = default;
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Nothing when the file cannot be read or decoded, or holds more than kMaxPixels pixels.
    std::optional<Picture> load(const std::string& utf8_path);

    static constexpr unsigned long long kMaxPixels = 64ull * 1024 * 1024;

private:
    IWICImagingFactory* factory_ = nullptr;  // made on first use; COM is set up by the backend
};

}  // namespace rc::platform::win32

#include "platform/win32/picture_loader.h"

#include <windows.h>

#include <wincodec.h>

#include "platform/win32/wide_text.h"

namespace rc::platform::win32 {

namespace {

// Releases a COM interface when it goes out of scope.
template <class T>
struct Held {
    T* p = nullptr;
    ~Held() {
        if (p) p->Release();
    }
    T** out() { return &p; }
    T* operator->() const { return p; }
};

}  // namespace

PictureLoader::~PictureLoader() {
    if (factory_) factory_->Release();
}

std::optional<Picture> PictureLoader::load(const std::string& utf8_path) {
    if (!factory_ && FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                             IID_PPV_ARGS(&factory_)))) {
        factory_ = nullptr;
        return std::nullopt;
    }
    const std::wstring path = widen(utf8_path);
    Held<IWICBitmapDecoder> decoder;
    if (FAILED(factory_->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                   WICDecodeMetadataCacheOnDemand, decoder.out())))
        return std::nullopt;
    Held<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, frame.out()))) return std::nullopt;
    UINT width = 0, height = 0;
    // Checked before any pixel is decoded: a hostile header must not make us allocate gigabytes.
    if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0 ||
        static_cast<unsigned long long>(width) * height > kMaxPixels)
        return std::nullopt;
    Held<IWICBitmapSource> converted;
    // Straight-alpha BGRA is byte for byte a little-endian 0xAARRGGBB, the layout of Picture.
    if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.p, converted.out()))) return std::nullopt;
    Picture picture{int(width), int(height)};
    if (FAILED(converted->CopyPixels(nullptr, width * 4, UINT(picture.argb.size() * 4),
                                     reinterpret_cast<BYTE*>(picture.argb.data()))))
        return std::nullopt;
    return picture;
}

}  // namespace rc::platform::win32

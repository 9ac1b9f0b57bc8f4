// libpng and libjpeg-turbo behind one small set of functions.
#include "platform/image/ImageCodec.h"

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <memory>

#include <png.h>
#include <turbojpeg.h>

#include "util/Files.h"

namespace velotrine::ImageCodec {

namespace {

struct PNGWriteState {
    std::string out;
};

void appendPNGBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<PNGWriteState*>(png_get_io_ptr(png));
    state->out.append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

bool isPNG(std::string_view bytes) {
    return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

bool isJPEG(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

std::optional<Image> decodePNG(std::string_view bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
    png.format = PNG_FORMAT_BGRA;
    if (png.width == 0 || png.height == 0 || png.width > 32768 || png.height > 32768) {
        png_image_free(&png);
        return std::nullopt;
    }
    Image image = Image::blank(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), static_cast<png_int_32>(image.bytesPerRow), nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

std::optional<Image> decodeJPEG(std::string_view bytes) {
    std::unique_ptr<void, decltype(&tjDestroy)> handle(tjInitDecompress(), &tjDestroy);
    if (!handle) return std::nullopt;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    auto size = static_cast<unsigned long>(bytes.size());
    if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colorspace) != 0) return std::nullopt;
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768) return std::nullopt;
    Image image = Image::blank(width, height);
    if (tjDecompress2(handle.get(), data, size, image.pixels.data(), width, static_cast<int>(image.bytesPerRow), height,
                      TJPF_BGRA, 0) != 0) {
        return std::nullopt;
    }
    return image;
}

} // namespace

std::optional<std::string> encodePNG(const Image& image) {
    if (image.empty()) return std::nullopt;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return std::nullopt;
    }
    PNGWriteState state;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::nullopt;
    }
    png_set_write_fn(png, &state, appendPNGBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER); // rows hold 4 bytes a pixel; the alpha byte is dropped
    for (int y = 0; y < image.height; ++y) png_write_row(png, const_cast<png_bytep>(image.row(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::move(state.out);
}

std::optional<std::string> encodeJPEG(const Image& image, int quality) {
    if (image.empty()) return std::nullopt;
    std::unique_ptr<void, decltype(&tjDestroy)> handle(tjInitCompress(), &tjDestroy);
    if (!handle) return std::nullopt;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    int status = tjCompress2(handle.get(), image.pixels.data(), image.width, static_cast<int>(image.bytesPerRow),
                             image.height, TJPF_BGRA, &buffer, &size, TJSAMP_420, std::clamp(quality, 1, 100), 0);
    std::unique_ptr<unsigned char, decltype(&tjFree)> owner(buffer, &tjFree);
    if (status != 0 || !buffer) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(buffer), size);
}

std::optional<Image> decode(std::string_view bytes) {
    if (isPNG(bytes)) return decodePNG(bytes);
    if (isJPEG(bytes)) return decodeJPEG(bytes);
    return std::nullopt;
}

std::optional<Image> load(const std::string& path) {
    auto bytes = Files::read(path);
    if (!bytes) return std::nullopt;
    return decode(*bytes);
}

bool namesPNG(std::string_view path) {
    if (path.size() < 4) return false;
    std::string ending(path.substr(path.size() - 4));
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    return ending == ".png";
}

} // namespace velotrine::ImageCodec

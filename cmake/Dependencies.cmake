# The libraries the program links, all from Debian's packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(ICU 72 REQUIRED COMPONENTS uc i18n)
find_package(fmt REQUIRED)
find_package(CURL REQUIRED)
find_package(PNG REQUIRED)
find_package(sdbus-c++ REQUIRED)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(TESSERACT REQUIRED IMPORTED_TARGET tesseract lept)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(TOMLPP REQUIRED IMPORTED_TARGET tomlplusplus)
pkg_check_modules(UDEV REQUIRED IMPORTED_TARGET libudev)
pkg_check_modules(CANBERRA REQUIRED IMPORTED_TARGET libcanberra)
# libcanberra's ALSA driver reports through libasound's error handler, which the sound player sets.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb xcb-composite xcb-shm xcb-damage xcb-xtest xcb-xfixes)
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
# Debian's libyuv ships no pkg-config file.
find_path(YUV_INCLUDE_DIR libyuv.h REQUIRED)
find_library(YUV_LIBRARY yuv REQUIRED)

add_library(velotrine_deps INTERFACE)
add_library(velotrine::deps ALIAS velotrine_deps)
target_include_directories(velotrine_deps INTERFACE ${ASIO_INCLUDE_DIR} ${YUV_INCLUDE_DIR})
target_link_libraries(velotrine_deps INTERFACE
  Threads::Threads nlohmann_json::nlohmann_json ICU::uc ICU::i18n fmt::fmt CURL::libcurl PNG::PNG
  SDBusCpp::sdbus-c++ PkgConfig::TURBOJPEG PkgConfig::TESSERACT PkgConfig::PLIST PkgConfig::TOMLPP
  PkgConfig::UDEV PkgConfig::CANBERRA PkgConfig::ALSA PkgConfig::XCB ${YUV_LIBRARY})

find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Svg Network)
add_library(velotrine_qt INTERFACE)
add_library(velotrine::qt ALIAS velotrine_qt)
target_link_libraries(velotrine_qt INTERFACE Qt6::Widgets Qt6::Svg Qt6::Network)

# Lays the program out as a relocatable application bundle:
#   Velotrine.app/Contents/{Info.plist, MacOS/Velotrine, Resources/}
set(VELOTRINE_BUNDLE_DIR ${CMAKE_BINARY_DIR}/Velotrine.app)
set(VELOTRINE_FONTS_DIR ${PROJECT_SOURCE_DIR}/.deps/fonts CACHE PATH "Folder with the app's .ttf files")
set(VELOTRINE_DOWNLOAD_PAGE "https://quintfold.com/velotrine/mac" CACHE STRING "Where the owner downloads the app again")

function(velotrine_bundle target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELOTRINE_BUNDLE_DIR}/Contents/MacOS)
  configure_file(${PROJECT_SOURCE_DIR}/bundle/Info.plist.in ${VELOTRINE_BUNDLE_DIR}/Contents/Info.plist @ONLY)
  file(GLOB fonts CONFIGURE_DEPENDS ${VELOTRINE_FONTS_DIR}/*.ttf)
  # Resources keep their folders: icons/hicolor/… holds the tray's symbolic icons, laid out as an
  # icon theme is, so that they can be installed into the desktop's own.
  file(GLOB_RECURSE resources RELATIVE ${PROJECT_SOURCE_DIR}/bundle/resources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bundle/resources/*)
  set(copied)
  foreach(file IN LISTS fonts)
    get_filename_component(name ${file} NAME)
    set(out ${VELOTRINE_BUNDLE_DIR}/Contents/Resources/Fonts/${name})
    add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${out} DEPENDS ${file})
    list(APPEND copied ${out})
  endforeach()
  foreach(name IN LISTS resources)
    set(file ${PROJECT_SOURCE_DIR}/bundle/resources/${name})
    set(out ${VELOTRINE_BUNDLE_DIR}/Contents/Resources/${name})
    add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${out} DEPENDS ${file})
    list(APPEND copied ${out})
  endforeach()
  add_custom_target(${target}_resources ALL DEPENDS ${copied})
  add_dependencies(${target} ${target}_resources)
endfunction()

# Bakes assets/ into ${CMAKE_BINARY_DIR}/assets on every build and checks the result.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(TUTU_ASSET_ROOT ${CMAKE_BINARY_DIR}/assets CACHE PATH "Baked asset root the game and tests read" FORCE)
set(TUTU_ASSET_TOOLS ${CMAKE_CURRENT_LIST_DIR}/tools)
set(TUTU_SHARED_NAMES ${CMAKE_CURRENT_LIST_DIR}/shared_names.txt)

# Runs every build: the baker's manifest keeps an unchanged bake to a second or so.
add_custom_target(assets ALL
  COMMAND ${Python3_EXECUTABLE} ${TUTU_ASSET_TOOLS}/bake.py ${TUTU_ASSET_ROOT}
  COMMENT "Baking assets into ${TUTU_ASSET_ROOT}"
  VERBATIM)

add_custom_target(contact_sheet ALL
  COMMAND ${Python3_EXECUTABLE} ${TUTU_ASSET_TOOLS}/contact_sheet.py
          --root ${TUTU_ASSET_ROOT} --out ${CMAKE_BINARY_DIR}/contact_sheet.png
  BYPRODUCTS ${CMAKE_BINARY_DIR}/contact_sheet.png
  VERBATIM)
add_dependencies(contact_sheet assets)

add_test(NAME asset_check
  COMMAND ${Python3_EXECUTABLE} ${TUTU_ASSET_TOOLS}/check_assets.py
          --root ${TUTU_ASSET_ROOT} --names ${TUTU_SHARED_NAMES})
add_test(NAME asset_check_detects_missing
  COMMAND ${Python3_EXECUTABLE} ${TUTU_ASSET_TOOLS}/check_detects_missing.py
          --root ${TUTU_ASSET_ROOT} --names ${TUTU_SHARED_NAMES})
add_test(NAME sound_check
  COMMAND ${Python3_EXECUTABLE} ${TUTU_ASSET_TOOLS}/check_sounds.py --root ${TUTU_ASSET_ROOT})
add_test(NAME bake_sounds_test
  COMMAND ${Python3_EXECUTABLE} ${TUTU_ASSET_TOOLS}/bake_sounds_test.py)
add_test(NAME catalogue_check
  COMMAND ${Python3_EXECUTABLE} ${TUTU_ASSET_TOOLS}/check_catalogues.py)

# The demo's working folder: everything `make run` needs next to each other.
set(STAGE_DIR ${CMAKE_BINARY_DIR}/stage)
file(MAKE_DIRECTORY ${STAGE_DIR})

# The music: our own module, written by musicgen into the working folder.
add_custom_command(
  OUTPUT ${STAGE_DIR}/finalqnm.xm
  COMMAND musicgen ${STAGE_DIR}/finalqnm.xm
  DEPENDS musicgen
  COMMENT "Writing the music module finalqnm.xm"
  VERBATIM)
add_custom_target(music ALL DEPENDS ${STAGE_DIR}/finalqnm.xm)

# Asset generators write into GEN_DATA_DIR, add their target as a dependency of
# generated_assets and list their outputs on it, so the pack is remade when they change:
#   add_dependencies(generated_assets my_generator)
#   set_property(TARGET generated_assets APPEND PROPERTY ASSET_FILES ${GEN_DATA_DIR}/x.tga)
set(GEN_DATA_DIR ${CMAKE_BINARY_DIR}/gen/data)
file(MAKE_DIRECTORY ${GEN_DATA_DIR})
add_custom_target(generated_assets)

# data.wdt from the source folder data/ and the generated assets; names "data\<relative path>".
file(GLOB_RECURSE DATA_SOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
# The list of those files, rewritten only when it changes: a file taken out of data/ packs again
# too, where a dependency that is gone would not.
string(REPLACE ";" "\n" DATA_SOURCE_LIST "${DATA_SOURCE_FILES}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/data_files.txt CONTENT "${DATA_SOURCE_LIST}\n")
add_custom_command(
  OUTPUT ${STAGE_DIR}/data.wdt
  COMMAND packer ${STAGE_DIR}/data.wdt ${CMAKE_SOURCE_DIR}/data ${GEN_DATA_DIR}
  DEPENDS packer generated_assets ${DATA_SOURCE_FILES} ${CMAKE_BINARY_DIR}/data_files.txt
          $<TARGET_PROPERTY:generated_assets,ASSET_FILES>
  COMMENT "Packing data.wdt"
  VERBATIM)
add_custom_target(data_pack ALL DEPENDS ${STAGE_DIR}/data.wdt)

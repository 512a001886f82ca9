# Assets made by our generator at build time, packed into data.wdt with the rest.
if(TARGET generated_assets)
  set(ASSETGEN_OUTPUTS ${GEN_DATA_DIR}/gfx/fonds/mire.tga ${GEN_DATA_DIR}/gfx/tex256.tga
    ${GEN_DATA_DIR}/gfx/glow8.tga ${GEN_DATA_DIR}/gfx/glow16.tga ${GEN_DATA_DIR}/gfx/glow32.tga ${GEN_DATA_DIR}/gfx/voxel/voxhaut.tga
    ${GEN_DATA_DIR}/gfx/voxel/voxcoul.tga ${GEN_DATA_DIR}/gfx/voxel/voxsky.tga ${GEN_DATA_DIR}/gfx/voxel/brume.tga
    ${GEN_DATA_DIR}/gfx/photo.jpg ${GEN_DATA_DIR}/gfx/cadre16.tga ${GEN_DATA_DIR}/gfx/titre32.tga
    ${GEN_DATA_DIR}/gfx/envmap.tga ${GEN_DATA_DIR}/gfx/masque.tga ${GEN_DATA_DIR}/gfx/barre.tga
    ${GEN_DATA_DIR}/gfx/comete.spl
    ${GEN_DATA_DIR}/pml/voxel/canyhaut.tga ${GEN_DATA_DIR}/pml/voxel/canycoul.tga
    ${GEN_DATA_DIR}/pml/voxel/canysky.tga)
  add_custom_command(
    OUTPUT ${ASSETGEN_OUTPUTS}
    COMMAND assetgen ${GEN_DATA_DIR}
    DEPENDS assetgen
    COMMENT "Generating the demo's images and paths"
    VERBATIM)
  add_custom_target(assetgen_run DEPENDS ${ASSETGEN_OUTPUTS})
  add_dependencies(generated_assets assetgen_run)
  set_property(TARGET generated_assets APPEND PROPERTY ASSET_FILES ${ASSETGEN_OUTPUTS})
endif()

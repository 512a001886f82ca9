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

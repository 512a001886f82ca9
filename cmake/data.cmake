# The demo's working folder: everything `make run` needs next to each other.
set(STAGE_DIR ${CMAKE_BINARY_DIR}/stage)
file(MAKE_DIRECTORY ${STAGE_DIR})

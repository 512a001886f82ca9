#pragma once
// One input through each reader of outside data, shared by the fuzz targets and the test that
// replays their corpora (tests/fuzz/corpus_test.cpp). Every function takes any bytes; a fatal
// error is caught (ThrowOnFatal makes it a FuzzFatal exception) and ends the input quietly.
#include <cstddef>
#include <cstdint>
#include <string>

struct FuzzFatal {};

// Fatal errors throw FuzzFatal from now on.
void ThrowOnFatal();

// A private folder of this process for the files the readers write (removed at exit).
const std::string& FuzzTempDir();
// Writes the bytes to FuzzTempDir()/name and returns the full path.
std::string FuzzWriteTemp(const char* name, const uint8_t* data, size_t size);

// The build's staged data (<build>/stage/data.wdt), unpacked into plain files: scripts play in
// that folder from now on and reach the demo's images by their names; no packed file stays open.
// False when it is not there.
bool FuzzOpenStage();
// Scripts play in that folder: a crash, hang or memory report raised meanwhile would leave its
// reproducer there, so the fuzzer's arguments get an artifact prefix naming the folder it was
// started from, unless they name one themselves. For LLVMFuzzerInitialize.
void FuzzKeepArtifactsHere(int* argc, char*** argv);
void FuzzCloseStage();
// The start of a script target (for LLVMFuzzerInitialize): fatal errors throw, artifacts stay
// in the starting folder, and the staged data is opened (a note on stderr when it is missing).
void FuzzStartScripts(int* argc, char*** argv);

// Byte-level readers.
void FuzzLzari(const uint8_t* data, size_t size);        // a packed entry's stream
void FuzzDataFile(const uint8_t* data, size_t size);     // data.wdt
void FuzzTga(const uint8_t* data, size_t size);          // a 32-bit surface's TGA
void FuzzTga8(const uint8_t* data, size_t size);         // an 8-bit surface's TGA
void FuzzJpegDisk(const uint8_t* data, size_t size);     // a JPEG file on disk
void FuzzJpegPacked(const uint8_t* data, size_t size);   // a raw JPEG entry of data.wdt
void FuzzBitmap(const uint8_t* data, size_t size);       // the built-in bitmap reader
void FuzzSpline(const uint8_t* data, size_t size);       // a spline file
void FuzzModule(const uint8_t* data, size_t size);       // a music module, through the player
void FuzzEquation(const uint8_t* data, size_t size);     // formula text
void FuzzScriptText(const uint8_t* data, size_t size);   // script text, loaded and played

// The structure-aware script fuzzer: the bytes choose a well-formed script (see
// fuzz/harness/script_builder.h), which is loaded against the staged data and played.
void FuzzScriptStructured(const uint8_t* data, size_t size);

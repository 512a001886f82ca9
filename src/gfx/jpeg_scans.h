#pragma once
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

// The work the scans of a JPEG stream ask of the decoder, against what the image's size allows.
//
// A scan costs its decoder a visit to every block of the components it holds, and in each block
// a step for each coefficient of its band, whatever the scan's bytes: a run of empty blocks takes
// a few bits for thousands of blocks. A stream may hold any number of scans, so a file of a few
// hundred kilobytes can ask for minutes of decoding by repeating one scan thousands of times.
// The work is counted in passes: one pass visits every block of every component and steps
// through all its 64 coefficients, as a plain (sequential) image does once. Encoders take one
// pass (sequential) to about four (progressive: libjpeg's ten scans take three; finer ones, as
// mozjpeg may choose, each AC coefficient sent in up to four steps, about four). A stream may
// take kMinPasses passes, and more while the whole stays within freeWork steps (a second or so
// of decoding): images up to some 8000x8000 pixels may hold many more scans, and the largest
// (16384x16384) take at most a few seconds more than their rows cost.
class JpegScanWork {
public:
    static constexpr int kMinPasses = 8;
    static constexpr uint64_t kFreeWork = uint64_t(1) << 30;
    static uint64_t freeWork;   // kFreeWork; tests lower it to reach kMinPasses with small images
    // What visiting one block costs beyond its coefficients' steps, counted as steps.
    static constexpr uint64_t kBlockSteps = 8;

    // For the image whose header cinfo has read (its first scan's header included).
    explicit JpegScanWork(const jpeg_decompress_struct& cinfo);

    // Counts the scan cinfo has reached, once each; false when the scans so far ask more than
    // the image allows: the decoder should stop before it reads this one.
    bool Count(const jpeg_decompress_struct& cinfo);

    int Scans() const { return scans; }
    // The passes allowed, rounded down.
    uint64_t AllowedPasses() const { return allowed / pass; }

private:
    uint64_t pass = 1;      // the steps of one pass
    uint64_t allowed = 0;   // the steps all scans may take
    uint64_t work = 0;      // the steps of the scans counted so far
    int scans = 0;
};

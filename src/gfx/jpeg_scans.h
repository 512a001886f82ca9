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
// through all its 64 coefficients, as a plain (sequential) image does once. Encoders take one pass
// (sequential) to about four (progressive: libjpeg's ten scans take three). The heaviest file an
// encoder writes holds at most 100 scans (libjpeg's most) and sends each coefficient in at most
// 14 of them (a first scan and thirteen refinements, the finest a stream may code; libjpeg's
// encoder stops at eleven): a grey image with its DC in 14 scans and its AC in 86 narrow bands
// takes 14 x 64 coefficient steps and 100 block visits a block, under 24 passes, and a legal file
// of any size decodes in about the time of its rows times that. A stream may take kMinPasses passes, and more while the whole stays within freeWork
// steps (a second or so of decoding): images up to some 8000x8000 pixels may hold many more scans.
// Past that, only a stream that repeats scans (a few bytes each) gets there: its decoding would
// take the machine longer than any encoder's file of the image's size.
class JpegScanWork {
public:
    static constexpr int kMinPasses = 24;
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
    // The passes the scans counted so far ask for.
    double Passes() const { return double(work) / double(pass); }

private:
    uint64_t pass = 1;      // the steps of one pass
    uint64_t allowed = 0;   // the steps all scans may take
    uint64_t work = 0;      // the steps of the scans counted so far
    int scans = 0;
};

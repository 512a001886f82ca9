/*
 * Composes the demo's XM module from note data. Each Section names a four-chord progression, an
 * optional melody text, a drum style, a bass line, a bell flag and a fill flag. BuildSection turns
 * a Section into one 64-row pattern through PatternBuilder, bar by bar, and then adds the melody
 * over the whole pattern. BuildEnding makes the closing pattern, and MakeInstruments builds the
 * synthesized instruments. ComposeSong joins the patterns, the order list and the instruments with
 * the tempo.
 */
#include "song.h"
#include "synth.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// Every pattern is kRows = 64 rows, and ParseMelody refuses any melody that does not fill exactly
// that many.
const int kRowsPerBar = 16;   // a row is a sixteenth note
const int kBars = 4;
const int kRows = kRowsPerBar * kBars;

enum Instrument { Kick = 1, Snare, ClosedHat, OpenHat, Bass, Pad, Lead, Bell };
// kChannels, the last enumerator, counts the channels (10). The three pad channels are
// consecutive, so PadBar reaches them as ChPad1 + v.
enum Channel { ChKick, ChSnare, ChHat, ChBass, ChPad1, ChPad2, ChPad3, ChLead, ChBell, ChEcho, kChannels };

// Stereo placement per channel, applied with each note (a sample's own panning would reset it).
const uint8_t kPan[kChannels] = {128, 120, 168, 128, 80, 128, 176, 112, 150, 200};

// A note name as the tracker writes it ("A4", "G#5") to its note value (C-0 is 1).
uint8_t Note(const std::string& name) {
    // Semitones above C, indexed by the letter minus 'A'. For example, "G#5" gives 7, then 8 for
    // the sharp, so 1 + 60 + 8 = 69, and "A4" gives 1 + 48 + 9 = 58. The octave is read as a
    // single digit.
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};   // A B C D E F G
    int semi = semis[std::toupper(name[0]) - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        semi++;
        i++;
    }
    return uint8_t(1 + 12 * (name[i] - '0') + semi);
}

struct Chord {
    uint8_t bass;        // root, low octave
    uint8_t voices[3];   // pad voicing
};

Chord MakeChord(const char* root, const char* a, const char* b, const char* c) {
    return Chord{Note(root), {Note(a), Note(b), Note(c)}};
}

using Progression = std::vector<Chord>;   // one chord per bar

// Melodies in a compact text: "E5:6 D5:2 -:4 |", a note (or "-" for a rest) and its length in
// rows; "|" marks bar lines for the reader only.
struct MelodyNote {
    // row is where the note starts in the pattern, the running sum of the lengths before it;
    // length is in rows.
    int row, length;
    uint8_t note;   // 0: rest
};

// Walks the text, skipping spaces and '|', reading a name up to ':' and a length after it. For
// "E5:6 D5:2" it returns notes at rows 0 and 6. Any error prints the text and ends the program.
std::vector<MelodyNote> ParseMelody(const char* text) {
    std::vector<MelodyNote> notes;
    int row = 0;
    for (const char* p = text; *p;) {
        if (std::isspace(uint8_t(*p)) || *p == '|') {
            p++;
            continue;
        }
        std::string name;
        while (*p && *p != ':') name += *p++;
        char* end = nullptr;
        // A name with no ':' after it reaches the end of the text and gets length 0, which counts
        // as bad. strtol leaves end after the digits, and the scan resumes there.
        int length = *p ? int(std::strtol(p + 1, &end, 10)) : 0;
        if (length <= 0) {
            std::fprintf(stderr, "musicgen: bad melody note \"%s\" in: %s\n", name.c_str(), text);
            std::exit(1);
        }
        p = end;
        notes.push_back({row, length, name == "-" ? uint8_t(0) : Note(name)});
        row += length;
    }
    if (row != kRows) {
        std::fprintf(stderr, "musicgen: melody of %d rows, not %d: %s\n", row, kRows, text);
        std::exit(1);
    }
    return notes;
}

enum class Drums { None, Hats, Half, Full, Climax };
enum class BassLine { None, Long, Drive };

// chords is indexed by bar, so it must hold at least kBars chords; each progression in ComposeSong
// holds four.
struct Section {
    const Progression* chords;
    const char* melody;   // null: no lead
    Drums drums;
    BassLine bass;
    bool bell;
    bool fill;            // a snare roll in the last bar leads into the next section
    int leadVolume;
};

class PatternBuilder {
public:
    PatternBuilder() : p(kRows, kChannels) {}

    // Rows outside the pattern are dropped, so echoes and key-offs that run past row 63 vanish
    // instead of wrapping. Put overwrites the whole cell, including an earlier key-off or note on
    // the same channel and row. Centred channels (128) get no panning effect.
    void Put(int row, int ch, uint8_t note, uint8_t ins, int volume) {
        if (row < 0 || row >= kRows) return;
        XmCell& c = p.At(row, ch);
        c.note = note;
        c.instrument = ins;
        c.volume = XmVolume(volume);
        if (kPan[ch] != 128) {
            c.effect = 0x08;   // set panning
            c.param = kPan[ch];
        }
    }
    // A key-off never replaces a note already in the cell. A later Put on that cell replaces the
    // key-off, because Put always writes the note.
    void KeyOff(int row, int ch) {
        if (row < 0 || row >= kRows || p.At(row, ch).note) return;
        p.At(row, ch).note = kXmKeyOff;
    }

    void Drum(const Section& s, int bar) {
        int r0 = bar * kRowsPerBar;
        bool fillBar = s.fill && bar == kBars - 1;
        switch (s.drums) {
        case Drums::None: break;
        case Drums::Hats:
            // Eighth notes on even rows: 18 on the beats (rows 0, 4, 8, 12), 30 between them.
            for (int r = 0; r < kRowsPerBar; r += 2) Put(r0 + r, ChHat, 49, ClosedHat, r % 4 ? 30 : 18);
            break;
        case Drums::Half:
            Put(r0, ChKick, 49, Kick, 60);
            Put(r0 + 8, ChSnare, 49, Snare, 44);
            for (int r = 0; r < kRowsPerBar; r += 4) Put(r0 + r + 2, ChHat, 49, ClosedHat, 26);
            break;
        case Drums::Full:
        case Drums::Climax:
            Put(r0, ChKick, 49, Kick, 64);
            Put(r0 + 8, ChKick, 49, Kick, 60);
            if (bar % 2 == 1) Put(r0 + 10, ChKick, 49, Kick, 44);
            if (s.drums == Drums::Climax) Put(r0 + 14, ChKick, 49, Kick, 40);
            Put(r0 + 4, ChSnare, 49, Snare, 56);
            Put(r0 + 12, ChSnare, 49, Snare, 56);
            for (int r = 0; r < kRowsPerBar; r += 2) Put(r0 + r, ChHat, 49, ClosedHat, r % 4 ? 34 : 20);
            // The open hat lands on row 14 of the hat channel, which the closed-hat loop already
            // filled, so it replaces that closed hat.
            if (s.drums == Drums::Climax || bar % 2 == 1) Put(r0 + 14, ChHat, 49, OpenHat, 30);
            break;
        }
        // The roll rises from 34 to 59 in steps of 5 over rows 8, 10, 12, 13, 14 and 15 of the
        // last bar. On the snare channel it overwrites the Half snare on row 8 and the Full
        // backbeat on row 12.
        if (fillBar) {
            static const int rows[] = {8, 10, 12, 13, 14, 15};
            int volume = 34;
            for (int r : rows) {
                Put(r0 + r, ChSnare, 49, Snare, volume);
                volume += 5;
            }
        }
    }

    void BassBar(const Section& s, int bar) {
        int r0 = bar * kRowsPerBar;
        // The root comes from this bar's chord.
        uint8_t root = (*s.chords)[size_t(bar)].bass;
        switch (s.bass) {
        case BassLine::None: break;
        case BassLine::Long:
            Put(r0, ChBass, root, Bass, 50);
            KeyOff(r0 + 14, ChBass);
            break;
        case BassLine::Drive: {
            // Root and octave in a syncopated figure; the fifth leads into the next bar.
            struct Step { int row, interval, volume; };
            // Intervals are semitones above the root: 0 is the root, 12 the octave, 7 the fifth.
            // Each step keys off two rows later. The key-off after row 14 lands on row 16, which
            // is the next bar's row 0 and is overwritten by its root; in the last bar it falls
            // past row 63 and is dropped.
            static const Step steps[] = {{0, 0, 52}, {3, 0, 40}, {6, 12, 44}, {8, 0, 50},
                                         {10, 0, 40}, {11, 7, 42}, {14, 12, 44}};
            for (const Step& st : steps) {
                Put(r0 + st.row, ChBass, uint8_t(root + st.interval), Bass, st.volume);
                KeyOff(r0 + st.row + 2, ChBass);
            }
            break;
        }
        }
    }

    // The three voices are struck on row 0 and keyed off on row 15, which leaves one row of
    // silence before the next bar's chord.
    void PadBar(const Section& s, int bar, int volume) {
        int r0 = bar * kRowsPerBar;
        const Chord& c = (*s.chords)[size_t(bar)];
        for (int v = 0; v < 3; v++) {
            Put(r0, ChPad1 + v, c.voices[v], Pad, volume);
            KeyOff(r0 + 15, ChPad1 + v);
        }
    }

    // Each entry is raised by another 12 in Put. For the first verse chord (A3, C4, E4), rows 0 to
    // 14 get A4 C5 E5 A5 C6 A5 E5 C5. Odd steps are 8 quieter, so 30 and 22 with BellBar's usual
    // volume.
    void BellBar(const Section& s, int bar, int volume) {
        int r0 = bar * kRowsPerBar;
        const Chord& c = (*s.chords)[size_t(bar)];
        // An eighth-note arpeggio an octave above the pad, up and back down.
        const uint8_t line[8] = {c.voices[0], c.voices[1], c.voices[2], uint8_t(c.voices[0] + 12),
                                 uint8_t(c.voices[1] + 12), uint8_t(c.voices[0] + 12), c.voices[2], c.voices[1]};
        for (int i = 0; i < 8; i++)
            Put(r0 + 2 * i, ChBell, uint8_t(line[i] + 12), Bell, i % 2 ? volume - 8 : volume);
    }

    // Rests only advance the row. Key-offs beyond row 63 are dropped, so a note ending the
    // pattern, such as "A5:16", keeps sounding into the next position. The echo at row + 3 plays
    // at a third of the volume (44 gives 14).
    void Melody(const char* text, int volume) {
        for (const MelodyNote& n : ParseMelody(text)) {
            if (!n.note) continue;
            Put(n.row, ChLead, n.note, Lead, volume);
            KeyOff(n.row + n.length, ChLead);
            // A quiet echo a dotted eighth later, on its own channel.
            Put(n.row + 3, ChEcho, n.note, Lead, volume / 3);
            KeyOff(n.row + 3 + n.length, ChEcho);
        }
    }

    XmPattern p;
};

// Each part writes its own channels, so the order of the calls changes nothing. The pad is always
// at 24 and the bell at 30.
XmPattern BuildSection(const Section& s) {
    PatternBuilder b;
    for (int bar = 0; bar < kBars; bar++) {
        b.Drum(s, bar);
        b.BassBar(s, bar);
        b.PadBar(s, bar, 24);
        if (s.bell) b.BellBar(s, bar, 30);
    }
    if (s.melody) b.Melody(s.melody, s.leadVolume);
    return b.p;
}

// The last position: the tonic chord held and let go, the bell fading over it.
XmPattern BuildEnding(const Progression& chords) {
    PatternBuilder b;
    Section s{&chords, nullptr, Drums::None, BassLine::Long, true, false, 0};
    const Chord& c = chords[0];
    for (int v = 0; v < 3; v++) {
        b.Put(0, ChPad1 + v, c.voices[v], Pad, 26);
        // The pad is held for 40 rows, two and a half bars, rather than a single bar.
        b.KeyOff(40, ChPad1 + v);
    }
    b.BassBar(s, 0);
    // Two bell bars fade from 28 to 18.
    for (int bar = 0; bar < 2; bar++) b.BellBar(s, bar, 28 - 10 * bar);
    return b.p;
}

// A looping sample loops over its whole length. One-shot samples (drums, bell) play once, while
// looped ones sound until key-off and their envelope.
XmInstrument MakeInstrument(const char* name, std::vector<int16_t> data, bool loop, uint8_t volume) {
    XmInstrument ins;
    ins.name = name;
    ins.sample.name = name;
    ins.sample.data = std::move(data);
    ins.sample.loop = loop;
    ins.sample.loopStart = 0;
    ins.sample.loopLength = uint32_t(ins.sample.data.size());
    ins.sample.volume = volume;
    ins.sample.relativeNote = kSynthRelativeNote;
    return ins;
}

// The list order must follow the Instrument enumerators, since notes name instruments by those
// numbers, 1 for kick through 8 for bell.
std::vector<XmInstrument> MakeInstruments() {
    std::vector<XmInstrument> list;
    list.push_back(MakeInstrument("kick", SynthKick(), false, 64));
    list.push_back(MakeInstrument("snare", SynthSnare(), false, 52));
    list.push_back(MakeInstrument("closed hat", SynthHat(0.02), false, 40));
    list.push_back(MakeInstrument("open hat", SynthHat(0.09), false, 34));

    XmInstrument bass = MakeInstrument("bass", SynthBass(), true, 56);
    // Envelope points are (tick, volume 0-64). The sustain point, the last point here, holds the
    // volume until key-off, after which fadeout lowers it; a larger fadeout fades faster, so the
    // bass dies quicker than the pad.
    bass.volumeEnvelope = {{0, 0}, {2, 64}, {12, 46}, {48, 40}};
    bass.sustainPoint = 3;
    bass.fadeout = 0x0C00;
    list.push_back(bass);

    XmInstrument pad = MakeInstrument("pad", SynthPad(), true, 36);
    pad.volumeEnvelope = {{0, 0}, {16, 64}, {64, 50}};
    pad.sustainPoint = 2;
    pad.fadeout = 0x0180;
    list.push_back(pad);

    XmInstrument lead = MakeInstrument("lead", SynthLead(), true, 44);
    lead.volumeEnvelope = {{0, 0}, {2, 64}, {10, 52}, {40, 44}};
    lead.sustainPoint = 3;
    lead.fadeout = 0x0600;
    lead.vibratoSweep = 40;
    lead.vibratoDepth = 3;
    lead.vibratoRate = 10;
    list.push_back(lead);

    list.push_back(MakeInstrument("bell", SynthBell(), false, 40));
    return list;
}
}

// Each row is 6 ticks of 2.5/140 s, about 0.107 s, so four rows make a 140 bpm beat. A 64-row
// position lasts about 6.9 s, and the 26 orders last about 178 s.
XmSong ComposeSong() {
    // i-VI-III-VII for the verses, VI-VII-v-i for the chorus, iv-VII-III-V for the bridge.
    const Progression verse = {MakeChord("A1", "A3", "C4", "E4"), MakeChord("F1", "A3", "C4", "F4"),
                               MakeChord("C2", "G3", "C4", "E4"), MakeChord("G1", "G3", "B3", "D4")};
    const Progression chorus = {MakeChord("F1", "A3", "C4", "F4"), MakeChord("G1", "G3", "B3", "D4"),
                                MakeChord("E1", "G3", "B3", "E4"), MakeChord("A1", "A3", "C4", "E4")};
    const Progression bridge = {MakeChord("D2", "A3", "D4", "F4"), MakeChord("G1", "G3", "B3", "D4"),
                                MakeChord("C2", "G3", "C4", "E4"), MakeChord("E1", "G#3", "B3", "E4")};

    // Every melody must add up to 64 rows; verseA, for example, has bars of 6+2+4+4, 4+2+2+8,
    // 4+4+6+2 and 8+4+4.
    const char* verseA = "E5:6 D5:2 C5:4 A4:4 | C5:4 D5:2 C5:2 A4:8 | G4:4 C5:4 E5:6 D5:2 | D5:8 B4:4 G4:4";
    const char* verseB = "E5:6 D5:2 C5:4 A4:4 | C5:4 D5:2 C5:2 A4:6 C5:2 | E5:4 G5:4 E5:4 C5:4 | D5:6 E5:2 B4:8";
    const char* chorusA = "A5:6 G5:2 F5:4 E5:4 | D5:6 E5:2 G5:8 | E5:4 G5:4 B5:4 G5:4 | A5:12 -:4";
    const char* chorusB = "A5:6 G5:2 F5:4 A5:4 | G5:6 F5:2 D5:8 | B4:4 E5:4 G5:4 B5:4 | A5:16";
    const char* bridgeA = "F5:4 A5:4 D6:6 C6:2 | B5:6 A5:2 G5:4 D5:4 | E5:4 G5:4 C6:8 | B5:8 G#5:4 E5:4";
    const char* bridgeB = "D6:6 C6:2 A5:4 F5:4 | G5:6 A5:2 B5:8 | C6:4 B5:2 A5:2 G5:4 E5:4 | G#5:8 B5:8";

    // A section's index in this table becomes its pattern number, which the order list below
    // refers to.
    const Section sections[] = {
        /* 0 intro      */ {&verse, nullptr, Drums::None, BassLine::None, true, false, 0},
        /* 1 intro fill */ {&verse, nullptr, Drums::Hats, BassLine::Long, true, true, 0},
        /* 2 groove     */ {&verse, nullptr, Drums::Full, BassLine::Drive, true, false, 0},
        /* 3 groove fill*/ {&verse, nullptr, Drums::Full, BassLine::Drive, true, true, 0},
        /* 4 verse      */ {&verse, verseA, Drums::Full, BassLine::Drive, false, false, 44},
        /* 5 verse      */ {&verse, verseB, Drums::Full, BassLine::Drive, false, false, 44},
        /* 6 verse fill */ {&verse, verseB, Drums::Full, BassLine::Drive, false, true, 44},
        /* 7 chorus     */ {&chorus, chorusA, Drums::Full, BassLine::Drive, true, false, 48},
        /* 8 chorus fill*/ {&chorus, chorusB, Drums::Full, BassLine::Drive, true, true, 48},
        /* 9 breakdown  */ {&verse, nullptr, Drums::None, BassLine::Long, true, false, 0},
        /*10 build      */ {&verse, verseA, Drums::Half, BassLine::Long, true, true, 36},
        /*11 bridge     */ {&bridge, bridgeA, Drums::Full, BassLine::Drive, false, false, 46},
        /*12 bridge fill*/ {&bridge, bridgeB, Drums::Full, BassLine::Drive, true, true, 46},
        /*13 climax     */ {&chorus, chorusA, Drums::Climax, BassLine::Drive, true, false, 52},
        /*14 climax fill*/ {&chorus, chorusB, Drums::Climax, BassLine::Drive, true, true, 52},
        /*15 outro      */ {&verse, verseA, Drums::Hats, BassLine::Long, true, false, 36},
    };

    XmSong song;
    song.name = "Quenmara";
    song.channels = kChannels;
    song.speed = 6;
    song.bpm = 140;
    song.restartPosition = 0;
    for (const Section& s : sections) song.patterns.push_back(BuildSection(s));
    // The ending becomes pattern 16, after the sixteen sections.
    song.patterns.push_back(BuildEnding(verse));   // 16
    // Each entry is a pattern number. Adding or removing entries before index 8 or 22 would move
    // the chorus and climax off the positions the jump keys go to.
    song.orders = {0, 1, 2, 3,       // intro
                   4, 5, 4, 6,       // verse
                   7, 8, 7, 8,       // chorus (position 8)
                   9, 10,            // breakdown and build
                   4, 6, 7, 8,       // verse and chorus again
                   11, 12, 7, 8,     // bridge, chorus
                   13, 14,           // climax (position 22)
                   15, 16};          // outro
    song.instruments = MakeInstruments();
    return song;
}

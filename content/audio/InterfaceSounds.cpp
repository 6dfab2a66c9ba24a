/*
 * Synthesises each sound in a buffer of doubles and registers it as a 16-bit mono clip. Silence
 * fixes the length, then Note, Pad and Noise add their layers on top of what is there, and
 * Register scales the sum to a chosen peak. Amplitudes inside one sound therefore matter only
 * relative to each other; the peak sets how loud the clip is.
 */
#include "content/audio/InterfaceSounds.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace content {

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;

Buffer Silence(double seconds) {
    return Buffer(size_t(seconds * kRate), 0.0);
}

// A struck note: a sine with a little second harmonic, a 3 ms attack and an exponential decay.
void Note(Buffer& out, double start, double frequency, double length, double amplitude, double decay) {
    const size_t first = size_t(start * kRate);
    const size_t count = size_t(length * kRate);
    // Samples past the end of the buffer are dropped, release included, so a note should fit the
    // length given to Silence. In the play sound the second note ends at 0.08 + 0.42 = 0.5
    // seconds, exactly the end.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double attack = std::min(1.0, t / 0.003);
        const double release = std::min(1.0, (length - t) / 0.005); // ends at zero: no click
        const double env = attack * release * std::exp(-t * decay);
        const double phase = 2.0 * kPi * frequency * t;
        out[first + i] += amplitude * env * (std::sin(phase) + 0.25 * std::sin(2.0 * phase));
    }
}

// A held chord voice with slow swells at both ends, for the music loop.
void Pad(Buffer& out, double start, double frequency, double length, double amplitude) {
    const size_t first = size_t(start * kRate);
    const size_t count = size_t(length * kRate);
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double env = std::sin(kPi * t / length); // zero at both ends, so the loop joins cleanly
        const double phase = 2.0 * kPi * frequency * t;
        // Squaring the envelope also flattens its slope at both ends, which softens the swell; a
        // quarter of the way in it stands at 0.5.
        out[first + i] += amplitude * env * env * (std::sin(phase) + 0.3 * std::sin(3.0 * phase + 0.5));
    }
}

void Noise(Buffer& out, double length, double amplitude, double decay) {
    uint32_t state = 0x2545F491u; // fixed seed: the same click every run
    const size_t count = std::min(out.size(), size_t(length * kRate));
    for (size_t i = 0; i < count; ++i) {
        // The unsigned product wraps at 32 bits by definition, which this generator relies on. The
        // next line keeps the upper 24 bits and maps them to the range from -1 up to, but not
        // including, 1.
        state = state * 1664525u + 1013904223u;
        const double white = double(state >> 8) / double(1u << 24) * 2.0 - 1.0;
        const double t = double(i) / kRate;
        out[i] += amplitude * white * std::exp(-t * decay) * std::min(1.0, (length - t) / 0.002);
    }
}

void Register(const std::string& name, const Buffer& buffer, double peak) {
    double loudest = 0.0;
    for (double v : buffer)
        loudest = std::max(loudest, std::fabs(v));
    // An all-zero buffer gets gain 0, which avoids a division by zero. Otherwise the loudest
    // sample lands on the peak: 0.6 becomes 19660 of 32767.
    const double gain = loudest > 0.0 ? peak / loudest : 0.0;
    std::vector<int16_t> samples(buffer.size());
    for (size_t i = 0; i < buffer.size(); ++i)
        samples[i] = int16_t(std::lround(std::clamp(buffer[i] * gain, -1.0, 1.0) * 32767.0));
    engine::AudioClip::Register(std::make_unique<engine::AudioClip>(name, kRate, 1, std::move(samples)));
}

double Midi(int note) {
    // Note 69 is 440 Hz and 12 steps double the frequency, so 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

} // namespace

void RegisterInterfaceSounds() {
    // The music is registered last, so finding it means the other sounds are there too. Keep it
    // last if sounds are added.
    if (engine::AudioClip::Find(kMenuMusic)) return; // once per process

    Buffer play = Silence(0.5);
    Note(play, 0.0, Midi(84), 0.35, 1.0, 9.0);  // C6
    Note(play, 0.08, Midi(91), 0.42, 1.0, 7.0); // G6
    Register(kSoundPlay, play, 0.6);

    Buffer other = Silence(0.03);
    Noise(other, 0.03, 0.6, 180.0);
    Note(other, 0.0, 1800.0, 0.03, 0.5, 120.0);
    Register(kSoundOther, other, 0.55);

    Buffer store = Silence(0.16);
    Note(store, 0.0, Midi(81), 0.07, 1.0, 20.0);  // A5
    Note(store, 0.06, Midi(88), 0.10, 1.0, 18.0); // E6
    Register(kSoundStore, store, 0.55);

    Buffer spare = Silence(0.08);
    Note(spare, 0.0, Midi(76), 0.08, 1.0, 35.0);
    Register(kSoundSpare, spare, 0.4);

    Buffer next = Silence(0.04);
    Note(next, 0.0, 1400.0, 0.04, 1.0, 90.0);
    Register(kSoundNext, next, 0.5);

    Buffer exit = Silence(0.26);
    Note(exit, 0.0, Midi(79), 0.14, 1.0, 14.0);  // G5
    Note(exit, 0.09, Midi(72), 0.17, 1.0, 12.0); // C5
    Register(kSoundExit, exit, 0.55);

    // A minor, F, C, G: two seconds each, with a soft plucked line on top.
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 55, 64}, {55, 59, 62}};
    const int melody[16] = {76, 72, 69, 72, 77, 72, 69, 72, 79, 76, 72, 76, 74, 71, 67, 71};
    Buffer music = Silence(8.0);
    // Each chord fills its two seconds exactly, and four of them fill the 8-second buffer. The
    // pads fade to zero at every change of chord.
    for (int c = 0; c < 4; ++c)
        for (int note : chords[c])
            Pad(music, c * 2.0, Midi(note), 2.0, 0.3);
    // Four notes fall on each chord. The last starts at 7.5 and ends at 7.95 seconds, so nothing
    // is cut off where the loop restarts.
    for (int n = 0; n < 16; ++n)
        Note(music, n * 0.5, Midi(melody[n]), 0.45, 0.22, 5.0);
    Register(kMenuMusic, music, 0.45);
}

} // namespace content

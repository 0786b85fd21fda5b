#include "tools/synth/Music.h"

#include "tools/synth/Envelope.h"
#include "tools/synth/Filter.h"
#include "tools/synth/LoopTrack.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Wave.h"

#include <array>
#include <cmath>
#include <memory>

namespace Tessaro::Synth {

namespace {

using Chord = std::array<int, 3>; // note numbers

double hz(int note) {
    return Wave::noteFrequency(note);
}

// Each instrument is a voice of a note: its sound t seconds after the note starts, silent at both
// ends (the envelopes see to that).
LoopTrack::Voice pad(double frequency, double length) {
    return [=](double t) {
        const float tone = 0.5f * (Wave::triangle(frequency * t) + Wave::triangle(frequency * 1.004 * t));
        return tone * Envelope::adsr(t, 0.4, 0.3, 0.8, length - 0.6, 0.6);
    };
}

LoopTrack::Voice bellNote(double frequency, double length) {
    return [=](double t) {
        const float tone = Wave::sine(frequency * t) + 0.2f * Wave::sine(3.0 * frequency * t);
        return tone * Envelope::percussive(t, 0.003, 0.35, length);
    };
}

LoopTrack::Voice softBass(double frequency, double length) {
    return [=](double t) {
        const float tone = Wave::sine(frequency * t) + 0.25f * Wave::sine(2.0 * frequency * t);
        return tone * Envelope::adsr(t, 0.01, 0.2, 0.6, length - 0.08, 0.08);
    };
}

LoopTrack::Voice pluck(double frequency, double length) {
    return [=](double t) { return Wave::saw(frequency * t, 6) * Envelope::percussive(t, 0.002, 0.09, length); };
}

LoopTrack::Voice lead(double frequency, double length) {
    return [=](double t) {
        const double vibrato = 1.0 + 0.004 * std::sin(2 * Pi * 5.5 * t) * std::min(1.0, t / 0.2);
        return Wave::square(frequency * vibrato * t, 4) * Envelope::adsr(t, 0.01, 0.1, 0.7, length - 0.05, 0.05);
    };
}

LoopTrack::Voice squareBass(double frequency, double length) {
    return [=](double t) {
        return Wave::square(frequency * t, 5) * Envelope::adsr(t, 0.004, 0.06, 0.7, length - 0.03, 0.03);
    };
}

LoopTrack::Voice flute(double frequency, double length) {
    return [=](double t) {
        // The vibrato grows in after the attack, as a player's breath settles.
        const double vibrato = 1.0 + 0.005 * std::sin(2 * Pi * 4.8 * t) * std::min(1.0, t / 0.35);
        const float tone = Wave::sine(frequency * vibrato * t) + 0.12f * Wave::sine(2.0 * frequency * vibrato * t);
        return tone * Envelope::adsr(t, 0.06, 0.15, 0.75, length - 0.2, 0.2);
    };
}

LoopTrack::Voice kick() {
    return [](double t) {
        // The phase of a sine falling from 150 Hz towards 45 Hz: the integral of the frequency.
        const double phase = 45 * t + (150 - 45) * 0.03 * (1 - std::exp(-t / 0.03));
        return Wave::sine(phase) * Envelope::percussive(t, 0.001, 0.09, 0.25);
    };
}

// Noise through a filter of its own: each hit's filter starts at rest, so the hit starts silent.
LoopTrack::Voice noiseHit(std::uint32_t seed, Filter::Shape shape, double frequency, double decay, double length) {
    auto noise = std::make_shared<Noise>(seed);
    auto filter = std::make_shared<Filter>(shape, frequency, 0.8);
    return [=](double t) { return filter->process(noise->next()) * Envelope::percussive(t, 0.001, decay, length); };
}

} // namespace

std::vector<float> Music::menuTheme() {
    const std::array<Chord, 4> chords{{{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}}; // Am F C G
    LoopTrack track(84, 16);
    const double beat = track.secondsPerBeat();
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        const double at = bar * 4.0;
        for (int i = 0; i < 3; ++i) {
            // Pad notes ring a little into the next bar, and the last bar's into the first.
            track.add(at, 4.6 * beat, 0.16f, -0.4f + 0.4f * i, pad(hz(chord[static_cast<std::size_t>(i)]), 4.6 * beat));
        }
        track.add(at, 2 * beat, 0.45f, 0.0f, softBass(hz(chord[0] - 12), 2 * beat));
        track.add(at + 2, 2 * beat, 0.35f, 0.0f, softBass(hz(chord[0] - 12), 2 * beat));
        // Up and down the chord in eighths, an octave above.
        const int pattern[] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int step = 0; step < 8; ++step) {
            const int note = chord[static_cast<std::size_t>(pattern[step])] + 12 + (step == 2 ? 12 : 0);
            track.add(at + step * 0.5, 1.2 * beat, 0.18f, step % 2 ? 0.5f : -0.5f, bellNote(hz(note), 1.2 * beat));
        }
    }
    return track.take();
}

std::vector<float> Music::levelTheme() {
    const std::array<Chord, 4> chords{{{48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50}}}; // C Am F G
    LoopTrack track(120, 16);
    const double beat = track.secondsPerBeat();
    std::uint32_t seed = 100;
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        const double at = bar * 4.0;
        for (int step = 0; step < 8; ++step) { // bass in eighths, root and octave
            const int note = chord[0] - 12 + (step % 2 ? 12 : 0);
            track.add(at + step * 0.5, 0.45 * beat, 0.32f, 0.0f, squareBass(hz(note), 0.45 * beat));
        }
        for (int step = 0; step < 16; ++step) { // plucked arpeggio in sixteenths
            const int note = chord[static_cast<std::size_t>(step % 3)] + 24;
            track.add(at + step * 0.25, 0.5 * beat, 0.12f, std::sin(step * 0.7) * 0.6f, pluck(hz(note), 0.5 * beat));
        }
        for (int hit = 0; hit < 4; ++hit) { // kick on one and three, snare on two and four
            if (hit % 2 == 0) {
                track.add(at + hit, 0.25, 0.7f, 0.0f, kick());
            } else {
                track.add(at + hit, 0.2, 0.3f, 0.1f, noiseHit(seed++, Filter::Shape::BandPass, 1800, 0.05, 0.2));
            }
        }
        for (int step = 0; step < 8; ++step) { // hats in eighths
            track.add(at + step * 0.5, 0.06, step % 2 ? 0.09f : 0.06f, 0.35f,
                      noiseHit(seed++, Filter::Shape::HighPass, 7000, 0.012, 0.06));
        }
    }
    // A two-bar hook, played twice: the fifth, the sixth, up to the octave and back.
    const int hook[][3] = {{67, 0, 1}, {69, 1, 1}, {72, 2, 2}, {71, 4, 1}, {67, 5, 1}, {64, 6, 2}};
    for (int half = 0; half < 2; ++half) {
        for (const auto& [note, start, length] : hook) {
            track.add(half * 8.0 + start, length * beat, 0.14f, -0.15f, lead(hz(note), length * beat));
        }
    }
    return track.take();
}

std::vector<float> Music::worldTheme() {
    const std::array<Chord, 4> chords{{{50, 54, 57}, {47, 50, 54}, {43, 47, 50}, {45, 49, 52}}}; // D Bm G A
    LoopTrack track(96, 16);
    const double beat = track.secondsPerBeat();
    std::uint32_t seed = 300;
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        const double at = bar * 4.0;
        // Root on one, fifth on three: the bass walks rather than holds.
        track.add(at, 1.8 * beat, 0.4f, 0.0f, softBass(hz(chord[0] - 12), 1.8 * beat));
        track.add(at + 2, 1.8 * beat, 0.3f, 0.0f, softBass(hz(chord[2] - 12), 1.8 * beat));
        // A rocking figure in eighths, two octaves up: low, high, middle, high.
        const int pattern[] = {0, 2, 1, 2, 0, 2, 1, 2};
        for (int step = 0; step < 8; ++step) {
            const int note = chord[static_cast<std::size_t>(pattern[step])] + 12;
            track.add(at + step * 0.5, 0.9 * beat, 0.13f, step % 2 ? -0.45f : 0.45f, bellNote(hz(note), 0.9 * beat));
        }
        for (int hit = 0; hit < 4; ++hit) { // brushed hat on the off-beats
            track.add(at + hit + 0.5, 0.12, 0.05f, -0.3f, noiseHit(seed++, Filter::Shape::HighPass, 6000, 0.03, 0.12));
        }
    }
    // The tune: four phrases, one a bar, each ending on a note of its chord.
    const int tune[][3] = {{66, 0, 2}, {69, 2, 1},  {71, 3, 1},  {74, 4, 3},  {71, 7, 1},
                           {67, 8, 2}, {71, 10, 2}, {69, 12, 2}, {73, 14, 1}, {76, 15, 1}};
    for (const auto& [note, start, length] : tune) {
        track.add(start, length * beat, 0.16f, 0.1f, flute(hz(note), length * beat));
    }
    return track.take();
}

} // namespace Tessaro::Synth

#include "tools/synth/SoundEffects.h"

#include "tools/synth/Envelope.h"
#include "tools/synth/Filter.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Wave.h"

#include <cmath>
#include <functional>

namespace Tessaro::Synth {

namespace {

// Samples of f(t) for the given seconds.
std::vector<float> render(double seconds, const std::function<float(double t)>& f) {
    std::vector<float> out(static_cast<std::size_t>(std::lround(seconds * SampleRate)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = f(static_cast<double>(i) / SampleRate);
    }
    return out;
}

// An oscillator whose frequency may change every sample: the phase is the integral of frequency.
class Sweep {
public:
    double next(double frequency) {
        const double at = phase_;
        phase_ += frequency / SampleRate;
        phase_ -= std::floor(phase_);
        return at;
    }

private:
    double phase_ = 0;
};

// From start to end over seconds, exponentially (pitch sweeps sound even that way).
double glide(double t, double start, double end, double seconds) {
    return start * std::pow(end / start, std::min(1.0, t / seconds));
}

// A struck bell-like tone: the fundamental and an inharmonic partial that dies faster.
float bell(double t, double frequency, double decay) {
    if (t < 0) {
        return 0.0f;
    }
    const double rise = std::min(1.0, t / 0.002);
    return static_cast<float>(rise * (std::sin(2 * Pi * frequency * t) * std::exp(-t / decay) +
                                      0.35 * std::sin(2 * Pi * frequency * 2.76 * t) * std::exp(-t / (decay * 0.3))));
}

} // namespace

std::vector<float> SoundEffects::footstepStone() {
    // Hard, bright scuff: band-passed noise, a click and a little body.
    Noise noise(11);
    Filter band(Filter::Shape::BandPass, 3200, 0.9);
    return render(0.14, [&](double t) {
        const float scuff = band.process(noise.next()) * Envelope::percussive(t, 0.001, 0.018, 0.14);
        const float click = Wave::sine(1800 * t) * Envelope::percussive(t, 0.0005, 0.004, 0.05) * 0.3f;
        const float body = Wave::sine(140 * t) * Envelope::percussive(t, 0.002, 0.03, 0.14) * 0.35f;
        return 1.6f * scuff + click + body;
    });
}

std::vector<float> SoundEffects::footstepWood() {
    // Dull, hollow knock: low-passed noise over a short resonant tone.
    Noise noise(12);
    Filter low(Filter::Shape::LowPass, 900, 1.2);
    Sweep knock;
    return render(0.18, [&](double t) {
        const float thump = low.process(noise.next()) * Envelope::percussive(t, 0.002, 0.03, 0.18);
        const double f = glide(t, 240, 200, 0.05);
        const float tone = (Wave::sine(knock.next(f)) + 0.3f * Wave::sine(2.3 * f * t)) *
                           Envelope::percussive(t, 0.002, 0.045, 0.18) * 0.6f;
        return thump + tone;
    });
}

std::vector<float> SoundEffects::bump() {
    // A soft head-on-wall thud: a falling sine with a puff of noise.
    Noise noise(13);
    Filter low(Filter::Shape::LowPass, 400);
    Sweep thud;
    return render(0.26, [&](double t) {
        const float body = Wave::sine(thud.next(glide(t, 120, 55, 0.12))) * Envelope::percussive(t, 0.003, 0.07, 0.26);
        const float puff = low.process(noise.next()) * Envelope::percussive(t, 0.001, 0.02, 0.1) * 0.8f;
        return body + puff;
    });
}

std::vector<float> SoundEffects::refused() {
    // A drag the character cannot follow: two soft, muffled taps, the second lower, like a shaken
    // head. Shorter and higher than the bump, so a refusal never sounds like a run that ended, and
    // pitched where a phone's speaker still plays it.
    Noise noise(29);
    Filter low(Filter::Shape::LowPass, 900);
    Sweep tap;
    const double second = 0.085;
    return render(0.22, [&](double t) {
        const bool late = t >= second;
        const double at = late ? t - second : t;
        const double f = late ? glide(at, 270, 200, 0.04) : glide(at, 330, 250, 0.04);
        const float level =
            Envelope::percussive(at, 0.003, 0.028, late ? 0.22 - second : second) * (late ? 0.7f : 1.0f);
        const double phase = tap.next(f);
        const float body = (Wave::sine(phase) + 0.3f * Wave::sine(2 * phase)) * level;
        const float felt = low.process(noise.next()) * level * 0.5f;
        return body + felt;
    });
}

std::vector<float> SoundEffects::coin() {
    // Two quick rising tones, the second ringing out.
    const double split = 0.075;
    Sweep tone;
    return render(0.45, [&](double t) {
        const double f = t < split ? 988.0 : 1319.0;
        const double phase = tone.next(f);
        const float level = t < split ? Envelope::adsr(t, 0.002, 0.01, 0.8, split - 0.002, 0.002) * 0.9f
                                      : Envelope::percussive(t - split, 0.002, 0.12, 0.45 - split);
        return Wave::square(phase, 6) * level;
    });
}

std::vector<float> SoundEffects::key() {
    // A sparkle: four bells up a major chord.
    const double notes[] = {1047, 1319, 1568, 2093};
    return render(0.75, [&](double t) {
        float sum = 0;
        for (int i = 0; i < 4; ++i) {
            sum += bell(t - 0.06 * i, notes[i], 0.22);
        }
        return sum * Envelope::percussive(t, 0.001, 10.0, 0.75);
    });
}

std::vector<float> SoundEffects::door() {
    // A heavy slab sliding: a swelling low rumble, then the thud of it stopping.
    Noise noise(16);
    Filter low(Filter::Shape::LowPass, 260, 1.0);
    Sweep thud;
    const double stop = 0.8;
    return render(1.05, [&](double t) {
        const double swell = t < stop ? std::sin(Pi * 0.5 * t / stop) : std::max(0.0, 1.0 - (t - stop) / 0.05);
        const float rumble = (low.process(noise.next()) * 2.0f + Wave::sine(55 * t) * 0.4f) * static_cast<float>(swell);
        const float hit = t < stop ? 0.0f
                                   : Wave::sine(thud.next(glide(t - stop, 90, 40, 0.15))) *
                                         Envelope::percussive(t - stop, 0.002, 0.07, 1.05 - stop) * 1.2f;
        return 0.7f * rumble + hit;
    });
}

std::vector<float> SoundEffects::chestOpen() {
    // A wooden lid lifting: the latch clicks, the hinge creaks in stick-slip pulses that speed up,
    // and the lid knocks back against its stop. Within the lid's swing, so the loot follows as before.
    Noise noise(30);
    Filter latchBand(Filter::Shape::BandPass, 2600, 1.2);
    Filter creakBand(Filter::Shape::BandPass, 750, 3.0);
    Filter knockLow(Filter::Shape::LowPass, 800, 1.0);
    Sweep slip;
    Sweep knock;
    const double creakStart = 0.04;
    const double creakEnd = 0.42;
    return render(0.58, [&](double t) {
        const float latch = (latchBand.process(noise.next()) * 1.4f + Wave::sine(1250 * t) * 0.4f) *
                            Envelope::percussive(t, 0.0005, 0.007, 0.04);
        float creak = 0.0f;
        if (t >= creakStart && t < creakEnd) {
            const double at = t - creakStart;
            const double span = creakEnd - creakStart;
            const double rate = glide(at, 38, 85, span);
            const double swell = std::sin(Pi * at / span);
            creak = creakBand.process(Wave::saw(slip.next(rate), 24)) * static_cast<float>(swell) * 3.2f;
        } else {
            creak = creakBand.process(0.0f);
        }
        const double at = t - creakEnd;
        const float thud = at < 0 ? knockLow.process(0.0f)
                                  : knockLow.process(noise.next()) * Envelope::percussive(at, 0.001, 0.02, 0.16);
        const float body =
            at < 0 ? 0.0f
                   : Wave::sine(knock.next(glide(at, 230, 170, 0.05))) * Envelope::percussive(at, 0.002, 0.035, 0.16);
        return 0.8f * latch + creak + 0.6f * thud + 0.7f * body;
    });
}

std::vector<float> SoundEffects::buttonPress() {
    // A firm click down: a falling blip.
    Sweep blip;
    Noise noise(17);
    return render(0.09, [&](double t) {
        const float tone =
            Wave::sine(blip.next(glide(t, 1400, 700, 0.05))) * Envelope::percussive(t, 0.001, 0.02, 0.09);
        return tone + noise.next() * Envelope::percussive(t, 0.0005, 0.002, 0.01) * 0.3f;
    });
}

std::vector<float> SoundEffects::buttonRelease() {
    // The click back up: a rising blip, lighter.
    Sweep blip;
    return render(0.08, [&](double t) {
        return Wave::sine(blip.next(glide(t, 700, 1400, 0.05))) * Envelope::percussive(t, 0.001, 0.018, 0.08) * 0.7f;
    });
}

std::vector<float> SoundEffects::cannonShot() {
    // A boom: noise whose brightness falls away, over a deep falling sine.
    Noise noise(19);
    Filter low(Filter::Shape::LowPass, 1500);
    Sweep boom;
    return render(0.9, [&](double t) {
        low.tune(glide(t, 1500, 180, 0.4));
        const float blast = low.process(noise.next()) * Envelope::percussive(t, 0.002, 0.16, 0.9) * 2.0f;
        const float body = Wave::sine(boom.next(glide(t, 75, 35, 0.5))) * Envelope::percussive(t, 0.003, 0.18, 0.9);
        return blast + body;
    });
}

std::vector<float> SoundEffects::dirtThrow() {
    // A ground enemy spitting a clod: a soft low thump and a gritty whoosh rising out of it.
    Noise noise(23);
    Filter band(Filter::Shape::BandPass, 500, 1.1);
    Sweep thump;
    return render(0.4, [&](double t) {
        band.tune(glide(t, 500, 2400, 0.22), 1.1);
        const float grit = band.process(noise.next()) * Envelope::percussive(t, 0.012, 0.09, 0.4) * 2.2f;
        const float body = Wave::sine(thump.next(glide(t, 110, 55, 0.12))) * Envelope::percussive(t, 0.002, 0.05, 0.4);
        return grit + 0.8f * body;
    });
}

std::vector<float> SoundEffects::impact() {
    // A projectile hitting home: a short crunch and a knock.
    Noise noise(20);
    Filter low(Filter::Shape::LowPass, 2200);
    Sweep knock;
    return render(0.35, [&](double t) {
        const float crunch = low.process(noise.next()) * Envelope::percussive(t, 0.001, 0.045, 0.35) * 1.5f;
        const float body = Wave::sine(knock.next(glide(t, 130, 60, 0.15))) * Envelope::percussive(t, 0.002, 0.08, 0.35);
        return crunch + body;
    });
}

std::vector<float> SoundEffects::dirtSplat() {
    // A clod of dirt landing: a dull wet slap, a short spray of grit, no ring.
    Noise noise(26);
    Noise grit(27);
    Filter low(Filter::Shape::LowPass, 700, 1.1);
    Filter band(Filter::Shape::BandPass, 2600, 0.8);
    Sweep slap;
    return render(0.3, [&](double t) {
        const float thud = low.process(noise.next()) * Envelope::percussive(t, 0.002, 0.04, 0.3) * 1.8f;
        const float body = Wave::sine(slap.next(glide(t, 180, 70, 0.08))) * Envelope::percussive(t, 0.002, 0.035, 0.3);
        const float spray = band.process(grit.next()) * Envelope::percussive(t - 0.015, 0.004, 0.05, 0.25) * 0.6f;
        return thud + 0.6f * body + spray;
    });
}

std::vector<float> SoundEffects::ammunition() {
    // Picking up a cannon ball: a heavy metal clank, then a lighter second knock as it settles.
    const double settle = 0.11;
    Noise noise(28);
    Filter band(Filter::Shape::BandPass, 1800, 1.4);
    return render(0.5, [&](double t) {
        const float clank = bell(t, 520, 0.09) + 0.5f * bell(t - settle, 690, 0.07);
        const float scrape = band.process(noise.next()) * Envelope::percussive(t, 0.001, 0.012, 0.08) * 0.8f;
        return (clank + scrape) * Envelope::percussive(t, 0.001, 10.0, 0.5);
    });
}

std::vector<float> SoundEffects::explosion() {
    // A long blast: noise darkening over time, sparse crackles and a sub-bass drop.
    Noise noise(21);
    Noise crackle(22);
    Filter low(Filter::Shape::LowPass, 3000);
    Filter pops(Filter::Shape::BandPass, 2500, 1.5);
    Sweep sub;
    double popUntil = -1;
    return render(1.8, [&](double t) {
        low.tune(glide(t, 3000, 150, 1.2));
        const float roar = low.process(noise.next()) * Envelope::percussive(t, 0.004, 0.45, 1.8) * 2.0f;
        if (t > popUntil && crackle.next() > 0.9993f) {
            popUntil = t + 0.004;
        }
        const float pop = t < popUntil ? pops.process(crackle.next()) * 3.0f * static_cast<float>(std::exp(-t / 0.6))
                                       : pops.process(0);
        const float body = Wave::sine(sub.next(glide(t, 55, 28, 1.0))) * Envelope::percussive(t, 0.005, 0.4, 1.8);
        return roar + pop + body;
    });
}

std::vector<float> SoundEffects::uiClick() {
    // The lightest tick.
    Noise noise(23);
    Filter high(Filter::Shape::HighPass, 3000);
    return render(0.04, [&](double t) {
        return Wave::sine(2400 * t) * Envelope::percussive(t, 0.0005, 0.006, 0.04) +
               high.process(noise.next()) * Envelope::percussive(t, 0.0002, 0.002, 0.01) * 0.4f;
    });
}

std::vector<float> SoundEffects::revive() {
    // Coming back to life: a rising, wavering sweep that opens into a shimmering chord.
    Sweep rise;
    const double chord[] = {523.25, 659.25, 783.99, 1046.5};
    return render(1.3, [&](double t) {
        const double vibrato = 1.0 + 0.01 * std::sin(2 * Pi * 6 * t);
        const float sweep = Wave::saw(rise.next(glide(t, 300, 900, 0.7) * vibrato), 8) *
                            Envelope::adsr(t, 0.3, 0.2, 0.6, 0.7, 0.3) * 0.5f;
        float shimmer = 0;
        for (double f : chord) {
            shimmer += Wave::sine(f * t) * 0.25f;
        }
        const double tremolo = 0.75 + 0.25 * std::sin(2 * Pi * 9 * t);
        shimmer *= Envelope::adsr(t - 0.5, 0.15, 0.2, 0.7, 0.5, 0.25) * static_cast<float>(tremolo);
        return sweep + shimmer;
    });
}

std::vector<float> SoundEffects::levelComplete() {
    // A short fanfare up the major chord, the top note held over a warm chord. It has died away
    // within the finish's 1.5 s before the map loads, which silences what still plays.
    struct Note {
        double start, length, frequency;
    };
    const Note lead[] = {{0.0, 0.1, 523.25}, {0.11, 0.1, 659.25}, {0.22, 0.1, 783.99}, {0.33, 0.75, 1046.5}};
    const double pad[] = {261.63, 329.63, 392.0};
    return render(1.42, [&](double t) {
        float sum = 0;
        for (const Note& note : lead) {
            const double at = t - note.start;
            sum +=
                Wave::square(note.frequency * at, 5) * Envelope::adsr(at, 0.005, 0.05, 0.7, note.length, 0.25) * 0.5f;
        }
        for (double f : pad) {
            sum += Wave::triangle(f * (t - 0.33)) * Envelope::adsr(t - 0.33, 0.08, 0.25, 0.6, 0.75, 0.3) * 0.3f;
        }
        return sum;
    });
}

} // namespace Tessaro::Synth

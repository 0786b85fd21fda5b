/*
 * Keeps a list of voices and sums them into a float buffer on request. Control calls change the
 * list or a voice's state, position or target gain and write no samples; the change is heard in
 * later mix() calls, which move the voices forward. mixVoice() splits a request into runs: a fast
 * one while the gain is steady, the stepped one for fades and the last frame of a resampled clip.
 * A voice leaves when its clip ends without a loop, when its stopping fade reaches zero, or at
 * once if stopped while silent.
 */
#include "platform/audio/OfflineAudioMixer.h"

#include "platform/Errors.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Platform {

// At 48000 Hz a fade takes 0.005 * 48000 = 240 frames. The count is at least 1, because rampTo()
// divides by it.
OfflineAudioMixer::OfflineAudioMixer(int sampleRate, int channels)
    : sampleRate_(sampleRate), channels_(channels),
      rampFrames_(std::max(1.0f, std::round(RampSeconds * static_cast<float>(sampleRate)))) {
    if (channels != 1 && channels != 2) {
        throw ArgumentException("offline audio mixer: " + std::to_string(channels) + " output channels (1 or 2)");
    }
    if (sampleRate <= 0) {
        throw ArgumentException("offline audio mixer: sample rate must be positive, got " + std::to_string(sampleRate));
    }
}

void OfflineAudioMixer::mix(float* out, int frames) {
    if (frames <= 0) {
        return;
    }
    const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels_);
    std::fill(out, out + count, 0.0f);
    std::erase_if(voices_, [&](Voice& voice) { return !mixVoice(voice, out, frames); });
    // Clamping waits until the voices are summed: 0.8 + 0.7 - 0.6 gives 0.9, where clamping after
    // each voice would give 0.4.
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

std::vector<float> OfflineAudioMixer::render(int frames) {
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * static_cast<std::size_t>(channels_));
    mix(out.data(), frames);
    return out;
}

// Each pass mixes one run, until the buffer is full or the voice pauses or ends. A pause can fall
// in mid-buffer; the voice then adds nothing more but is kept.
bool OfflineAudioMixer::mixVoice(Voice& voice, float* out, int frames) {
    const std::int64_t length = voice.clip->frames();
    int done = 0;
    while (done < frames) {
        if (voice.state == State::Paused) {
            return true;
        }
        if (voice.frame >= static_cast<double>(length)) {
            if (!voice.loop || length == 0) {
                return false;
            }
            // Keeping the overshoot holds the loop in time: with 100 frames, position 100.5 goes
            // on from 0.5, not 0.
            voice.frame = std::fmod(voice.frame, static_cast<double>(length));
        }
        float* at = out + done * channels_;
        const bool steady = voice.gain == voice.target;
        int mixed = 0;
        if (steady && voice.step == 1.0) {
            mixed = mixPlain(voice, at, frames - done);
        } else if (steady) {
            mixed = mixInterpolated(voice, at, frames - done);
        }
        // Zero means that a fade ruled out the fast runs, or that the interpolated run had no next
        // frame to read. The stepped run moves at least one frame, so the loop makes progress.
        if (mixed == 0) {
            mixed = mixStepped(voice, at, frames - done);
        }
        if (mixed < 0) {
            return false;
        }
        done += mixed;
    }
    return true;
}

// The count stops at the clip's end: from frame 90 of 100 with 64 wanted, it mixes 10 and leaves
// the position at 100 for mixVoice() to wrap or end. At gain zero the position still advances, so
// a muted voice keeps its place in time.
int OfflineAudioMixer::mixPlain(Voice& voice, float* out, int frames) {
    const AudioClip& clip = *voice.clip;
    const auto start = static_cast<std::int64_t>(voice.frame);
    const int count = static_cast<int>(std::min<std::int64_t>(frames, clip.frames() - start));
    const float gain = voice.gain;
    if (gain != 0.0f) {
        const float* in = clip.samples().data() + start * clip.channels();
        if (clip.channels() == 1 && channels_ == 2) {
            for (int i = 0; i < count; ++i) {
                const float s = in[i] * gain;
                out[2 * i] += s;
                out[2 * i + 1] += s;
            }
        } else if (clip.channels() == channels_) {
            const int samples = count * channels_;
            for (int i = 0; i < samples; ++i) {
                out[i] += in[i] * gain;
            }
        } else { // stereo into mono
            const float half = 0.5f * gain;
            for (int i = 0; i < count; ++i) {
                out[i] += (in[2 * i] + in[2 * i + 1]) * half;
            }
        }
    }
    voice.frame = static_cast<double>(start + count);
    return count;
}

int OfflineAudioMixer::mixInterpolated(Voice& voice, float* out, int frames) {
    const AudioClip& clip = *voice.clip;
    const float* data = clip.samples().data();
    // The last frame interpolates towards the next loop or silence: the stepped run takes it.
    const auto last = static_cast<double>(clip.frames() - 1);
    const float gain = voice.gain;
    double frame = voice.frame;
    int i = 0;
    if (clip.channels() == 1) {
        // Stopping before the last frame keeps at + 1 inside the clip. Position 2.25 gives data[2]
        // plus a quarter of the way to data[3].
        for (; i < frames && frame < last; ++i, frame += voice.step) {
            const auto at = static_cast<std::int64_t>(frame);
            const auto fraction = static_cast<float>(frame - static_cast<double>(at));
            const float s = (data[at] + (data[at + 1] - data[at]) * fraction) * gain;
            if (channels_ == 2) {
                out[2 * i] += s;
                out[2 * i + 1] += s;
            } else {
                out[i] += s;
            }
        }
    } else {
        for (; i < frames && frame < last; ++i, frame += voice.step) {
            const auto at = static_cast<std::int64_t>(frame);
            const auto fraction = static_cast<float>(frame - static_cast<double>(at));
            const float* a = data + 2 * at;
            const float left = (a[0] + (a[2] - a[0]) * fraction) * gain;
            const float right = (a[1] + (a[3] - a[1]) * fraction) * gain;
            if (channels_ == 2) {
                out[2 * i] += left;
                out[2 * i + 1] += right;
            } else {
                out[i] += 0.5f * (left + right);
            }
        }
    }
    voice.frame = frame;
    return i;
}

int OfflineAudioMixer::mixStepped(Voice& voice, float* out, int frames) {
    const AudioClip& clip = *voice.clip;
    const std::int64_t length = clip.frames();
    const int clipChannels = clip.channels();
    const float* data = clip.samples().data();
    int i = 0;
    while (i < frames && voice.frame < static_cast<double>(length)) {
        const auto at = static_cast<std::int64_t>(voice.frame);
        const auto fraction = static_cast<float>(voice.frame - static_cast<double>(at));
        // In a clip of 4 frames, position 3.5 blends frame 3 half and half with frame 0 when
        // looping, or with silence when not, which gives half of frame 3.
        const std::int64_t next = at + 1 < length ? at + 1 : (voice.loop ? 0 : -1);
        float frame[2];
        for (int c = 0; c < clipChannels; ++c) {
            const float a = data[at * clipChannels + c];
            const float b = next >= 0 ? data[next * clipChannels + c] : 0.0f;
            frame[c] = a + (b - a) * fraction;
        }
        if (clipChannels == 1) {
            frame[1] = frame[0];
        }
        if (channels_ == 2) {
            out[2 * i] += frame[0] * voice.gain;
            out[2 * i + 1] += frame[1] * voice.gain;
        } else {
            out[i] += (clipChannels == 1 ? frame[0] : 0.5f * (frame[0] + frame[1])) * voice.gain;
        }
        voice.frame += voice.step;
        ++i;

        if (voice.gain != voice.target) {
            // min and max stop the gain exactly on the target, so the equality tests here and in
            // mixVoice() hold.
            voice.gain = voice.gain < voice.target ? std::min(voice.target, voice.gain + voice.rampStep)
                                                   : std::max(voice.target, voice.gain - voice.rampStep);
            if (voice.gain == voice.target) {
                if (voice.state == State::Stopping) {
                    return -1;
                }
                if (voice.state == State::Pausing) {
                    voice.state = State::Paused;
                    return i;
                }
                return i; // a steady run takes over
            }
        }
    }
    return i;
}

void OfflineAudioMixer::startVoice(const AudioVoice& voice) {
    if (!voice.clip) {
        return;
    }
    Voice added;
    added.id = voice.id;
    added.clip = voice.clip;
    // A 24000 Hz clip in a 48000 Hz mix gets step 0.5, so each clip frame lasts two output frames.
    added.step = static_cast<double>(voice.clip->sampleRate()) / sampleRate_;
    // Without resampling the position stays on whole frames, which keeps the plain run exact.
    added.frame = added.step == 1.0 ? std::floor(voice.frame) : voice.frame;
    added.loop = voice.loop;
    // A voice that starts paused is silent and fades up to resumeGain on resume; others start at
    // their gain without a fade.
    added.gain = voice.paused ? 0.0f : voice.gain;
    added.target = added.gain;
    added.resumeGain = voice.gain;
    added.state = voice.paused ? State::Paused : State::Playing;
    voices_.push_back(std::move(added));
}

void OfflineAudioMixer::endVoice(VoiceId id, VoiceEnd why) {
    Voice* voice = find(id);
    if (!voice || why == VoiceEnd::Finished) {
        return; // a finished voice ends here when this mixer reaches its end
    }
    // A silent voice has no fade to run: with gain and target both zero the stepped run would not
    // see the target reached, and the voice would play on to its end. pauseVoice() goes straight
    // to Paused for the same reason.
    if (voice->state == State::Paused || voice->gain == 0.0f) {
        std::erase_if(voices_, [&](const Voice& v) { return v.id == id; });
        return;
    }
    voice->state = State::Stopping;
    rampTo(*voice, 0.0f);
}

void OfflineAudioMixer::pauseVoice(VoiceId id, bool paused) {
    Voice* voice = find(id);
    if (!voice || voice->state == State::Stopping) {
        return;
    }
    if (paused && voice->state == State::Playing) {
        // The target is saved, not the current gain, so a pause during a fade later returns to the
        // level the fade was heading for.
        voice->resumeGain = voice->target;
        voice->state = voice->gain == 0.0f ? State::Paused : State::Pausing;
        rampTo(*voice, 0.0f);
    } else if (!paused && (voice->state == State::Paused || voice->state == State::Pausing)) {
        voice->state = State::Playing;
        rampTo(*voice, voice->resumeGain);
    }
}

void OfflineAudioMixer::setVoiceGain(VoiceId id, float gain) {
    Voice* voice = find(id);
    if (!voice || voice->state == State::Stopping) {
        return;
    }
    // While paused or pausing, the new gain is only stored, so it neither makes a sound nor
    // disturbs the fade; pauseVoice() applies it on resume.
    voice->resumeGain = gain;
    if (voice->state == State::Playing) {
        rampTo(*voice, gain);
    }
}

void OfflineAudioMixer::setVoiceLoop(VoiceId id, bool loop) {
    if (Voice* voice = find(id)) {
        voice->loop = loop;
    }
}

void OfflineAudioMixer::seekVoice(VoiceId id, double frame) {
    if (Voice* voice = find(id)) {
        voice->frame = voice->step == 1.0 ? std::floor(frame) : frame;
    }
}

// The pointer is into voices_, so it holds only until a voice is added or removed.
OfflineAudioMixer::Voice* OfflineAudioMixer::find(VoiceId id) {
    auto found = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
    return found == voices_.end() ? nullptr : &*found;
}

void OfflineAudioMixer::rampTo(Voice& voice, float target) {
    voice.target = target;
    // The change is spread from the present gain, so a reversed fade does not jump: 1 to 0.4 in
    // 240 frames is 0.0025 a frame. The floor keeps the step above zero for tiny changes.
    voice.rampStep = std::max(std::abs(target - voice.gain) / rampFrames_, 1e-7f);
}

} // namespace Platform

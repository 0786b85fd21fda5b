#pragma once

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/serialization/Describe.h"

#include <memory>
#include <string>

namespace Platform {

// Plays its clip, and any number of overlapping one-shots, into one group of the audio mixer.
// What plays, and where in its clip, is kept by the engine's AudioSystem; without one a source
// plays nothing. A source that is not active and enabled does not start playing; disabling it or
// destroying it stops everything on it.
class AudioSource : public Component {
public:
    static void describe(Serialization::TypeBuilder<AudioSource>& type);

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A new clip stops the one playing (one-shots carry on).
    void setClip(std::shared_ptr<const AudioClip> clip);
    // The clip's name, empty for none; setting a name loads the clip through the audio system
    // (ArgumentException when there is no such clip or no audio system).
    std::string clipName() const { return clip_ ? clip_->name() : std::string(); }
    void setClipName(const std::string& name);

    // 0 to 1, clamped.
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool playOnEnable() const { return playOnEnable_; }
    void setPlayOnEnable(bool play) { playOnEnable_ = play; }
    // The mixer group this source plays into; empty means the master group. Raises
    // ArgumentException when the audio system's mixer has no such group.
    const std::string& mixerGroup() const { return mixerGroup_; }
    void setMixerGroup(const std::string& group);

    // Starts the clip from the beginning (or from the time set while stopped), and resumes a
    // paused source. Nothing happens without a clip.
    void play();
    // Stops the clip and every one-shot.
    void stop();
    // Freezes the clip and the one-shots that play now; a one-shot started while paused plays.
    void pause();
    void unpause();
    // The clip once more, over whatever plays already, at volume × volumeScale; stops with the source.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    // True while the clip or a one-shot is playing and not paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip (0 when it is not playing, unless a start time was set).
    float time() const;
    // Seeks the playing clip, or sets where the next play starts; clamped into the clip.
    void setTime(float seconds);

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnEnable_ = false;
    std::string mixerGroup_;
    VoiceId clipVoice_ = 0;
    bool paused_ = false;
    double startFrame_ = 0; // where the next play starts
};

} // namespace Platform

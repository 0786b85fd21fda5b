/*
 * Ties the adapted door's four motion events to sounds. onStart gathers one connection per event
 * in doorListeners_, and onDestroyed drops them together. Each listener captures this and hands
 * its sound field to play when the event fires, so a clip exchanged later is heard from the next
 * event on.
 */
#include "elements/DoorEffector.h"

#include "audio/GlobalSoundEffectSource.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void DoorEffector::describe(Platform::Serialization::TypeBuilder<DoorEffector>& type) {
    type.field("doorStartOpeningSound", &DoorEffector::doorStartOpeningSound)
        .field("doorOpenedSound", &DoorEffector::doorOpenedSound)
        .field("doorStartClosingSound", &DoorEffector::doorStartClosingSound)
        .field("doorClosedSound", &DoorEffector::doorClosedSound)
        .field("audioSource", &DoorEffector::audioSource);
}

void DoorEffector::onStart() {
    LevelElementAdapter<IDoor>::onStart();
    IDoor& door = Adapted();
    doorListeners_ += door.OnStartOpening().addListener(*this, [this] { play(doorStartOpeningSound); });
    doorListeners_ += door.OnOpened().addListener(*this, [this] { play(doorOpenedSound); });
    doorListeners_ += door.OnStartClosing().addListener(*this, [this] { play(doorStartClosingSound); });
    doorListeners_ += door.OnClosed().addListener(*this, [this] { play(doorClosedSound); });
}

void DoorEffector::onDestroyed() {
    // The listeners reach back into this object, so they are cut before the base class begins its
    // own teardown.
    doorListeners_.disconnectAll();
    LevelElementAdapter<IDoor>::onDestroyed();
}

void DoorEffector::play(const Effects::SoundFX& sound) {
    if (!sound.clip) {
        return;
    }
    Platform::AudioSource* source = audioSource.get();
    if (!source) {
        source = GlobalSoundEffectSource::Instance().AudioSource();
    }
    // With neither an own nor a global source, the sound is dropped without an error.
    if (source) {
        sound.play(*source);
    }
}

} // namespace Tessaro::Game

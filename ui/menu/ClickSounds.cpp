/*
 * Adds a listener to each button and toggle found below its object at start, all leading to
 * playClick. Controls added later are not picked up by that search.
 */
#include "ui/menu/ClickSounds.h"

#include "audio/soundfx/SoundFXPlayer.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace Tessaro::UI {

void ClickSounds::describe(Platform::Serialization::TypeBuilder<ClickSounds>& type) {
    type.operation("playClick", &ClickSounds::playClick);
}

void ClickSounds::onStart() {
    for (Platform::Button* button : sceneObject().getComponentsInChildren<Platform::Button>(true)) {
        clicks_ += button->OnClick().addListener(*this, [this] { playClick(); });
    }
    for (Platform::Toggle* toggle : sceneObject().getComponentsInChildren<Platform::Toggle>(true)) {
        // The new value is dropped, so switching on and off sound alike.
        clicks_ += toggle->OnValueChanged().addListener(*this, [this](bool) { playClick(); });
    }
}

void ClickSounds::playClick() {
    // Looked up at each click; without a player on this object nothing sounds.
    if (auto* player = sceneObject().getComponent<Audio::SoundFX::SoundFXPlayer>()) {
        player->play(Audio::SoundFX::SoundFXTypes::UI);
    }
}

} // namespace Tessaro::UI

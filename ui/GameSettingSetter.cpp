/*
 * Turns typed values from a control into text and stores them under the key the linked provider
 * names. The number and boolean setters format their value first, the string one passes its text
 * on as it is, and all of them end in store, which alone touches the settings.
 */
#include "ui/GameSettingSetter.h"

#include "flow/GameSettings.h"
#include "library/tools/NumberText.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::UI {

using Varnel::Tools::NumberText;

void GameSettingSetter::describe(Platform::Serialization::TypeBuilder<GameSettingSetter>& type) {
    type.field("settingProvider", &GameSettingSetter::settingProvider)
        .operation("setFloat", &GameSettingSetter::setFloat)
        .operation("setInt", &GameSettingSetter::setInt)
        .operation("setBool", &GameSettingSetter::setBool)
        .operation("setString", &GameSettingSetter::setString);
}

void GameSettingSetter::setFloat(float value) {
    store(NumberText::format(value));
}
void GameSettingSetter::setInt(int value) {
    store(NumberText::format(value));
}
void GameSettingSetter::setBool(bool value) {
    store(NumberText::format(value));
}
void GameSettingSetter::setString(std::string value) {
    store(value);
}

void GameSettingSetter::store(const std::string& text) {
    // Read at each store rather than kept, so a changed provider counts from the next value on.
    const std::string& key = settingProvider.require().getKey();
    Provider::GameSettingProvider::requireSettings(*this).setSetting(key, text);
}

} // namespace Tessaro::UI

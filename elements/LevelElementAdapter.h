#pragma once

#include "elements/LevelElement.h"
#include "elements/LevelElementExceptions.h"
#include "library/engine/BehaviourBase.h"
#include "library/engine/IAdapter.h"
#include "library/tools/CommonTools.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "player/EngineClassesExtension.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace Tessaro {

// Adds behaviour to a piece without being the piece: finds its element at creation and works
// through that element's interfaces.
template <class TLevelElement>
class LevelElementAdapter : public BehaviourBase, public IAdapter<TLevelElement> {
public:
    // Set in a scene to serve an element outside this adapter's own hierarchy.
    Platform::Ref<LevelElement> levelElement;

    // Written here for every kind of element; only registration, which sees the whole builder, calls it.
    static void describe(Platform::Serialization::TypeBuilder<LevelElementAdapter>& type) {
        type.abstractType().field("levelElement", &LevelElementAdapter::levelElement);
    }

    bool ExternalAdapter() const { return externalAdapter; }

    // The resolved element: the named one when it is a TLevelElement (registering as its external
    // adapter), else the element of this adapter's own object or its ancestors.
    TLevelElement& Adapted() override {
        if (TLevelElement* resolved = adapted.get()) {
            return *resolved;
        }
        if (LevelElement* named = levelElement.get()) {
            if (auto* typed = dynamic_cast<TLevelElement*>(named)) {
                adapted = Platform::Ref<TLevelElement>(typed);
                named->ExternalAdapters().emplace_back(static_cast<Platform::Object*>(this));
                externalAdapter = true;
                return *typed;
            }
        }
        if (auto* typed = dynamic_cast<TLevelElement*>(EngineClassesExtension::getLevelElement(&sceneObject()))) {
            adapted = Platform::Ref<TLevelElement>(typed);
            return *typed;
        }
        Varnel::Tools::CommonTools::throwException<InvalidLevelElementAdapterException>(
            *this, "Found Level Element is not of type " + Platform::TypeName::briefOf<TLevelElement>() +
                       " or does not exist.");
    }

protected:
    void onCreate() override { Adapted(); }
    // Before the first frame: "{adapter}: {setting} is required but is missing" when a setting the
    // adapter cannot work without is unset.
    void requireSetting(bool set, std::string_view setting) const {
        if (!set) {
            Varnel::Tools::CommonTools::throwException<Platform::MissingReferenceException>(
                *this, std::string(setting) + " is required but is missing");
        }
    }
    void onDestroyed() override {
        if (externalAdapter) {
            if (LevelElement* element = levelElement.get()) {
                // Compared by identity: this adapter already reports itself destroyed.
                const Platform::Ref<Platform::Object> self(static_cast<Platform::Object*>(this));
                std::erase_if(element->ExternalAdapters(),
                              [&](const Platform::Ref<Platform::Object>& a) { return a == self; });
            }
        }
    }

    Platform::Ref<TLevelElement> adapted;
    bool externalAdapter = false;
};

} // namespace Tessaro

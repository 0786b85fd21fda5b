#pragma once

#include "elements/InteractionInterfaces.h"
#include "elements/LevelElementAdapter.h"
#include "platform/serialization/Describe.h"

#include <algorithm>
#include <vector>

namespace Tessaro {

// An adapter on a touched piece that accepts partners only through their interaction interface.
template <class TLevelElement>
class InterfaceInteractor : public LevelElementAdapter<TLevelElement> {
public:
    bool allowMultipleInteractors = true;

    static void describe(Platform::Serialization::TypeBuilder<InterfaceInteractor>& type) {
        type.abstractType().field("allowMultipleInteractors", &InterfaceInteractor::allowMultipleInteractors);
    }

    bool AllowMultipleInteractors() const { return allowMultipleInteractors; }
    void setAllowMultipleInteractors(bool allow) { allowMultipleInteractors = allow; }
    // The component's own enabled flag.
    bool Interactable() const { return this->enabled(); }
    void setInteractable(bool interactable) { this->setEnabled(interactable); }
    bool Interacting() { return !getInteractingObjects().empty(); }
    ILevelElement* LastInteractor() {
        auto& list = getInteractingObjects();
        return list.empty() ? nullptr : list.back().get();
    }

    // Starts an interaction with the interactor's TInteractionInterface facet; false when refused.
    template <class TInteractionInterface>
    bool startInteraction(ILevelElement* interactor) {
        if (!interactor) {
            return false;
        }
        auto* facet = interactor->getAdapter<TInteractionInterface>();
        auto& list = getInteractingObjects();
        if (!Interactable() || !facet || (!allowMultipleInteractors && !list.empty()) || contains(interactor)) {
            return false;
        }
        if (!facet->onInteractionStart(this->Adapted())) {
            return false;
        }
        list.emplace_back(interactor);
        return true;
    }

    // Tells the interactor the interaction ended (even when it was not in the list) and drops it.
    template <class TInteractionInterface>
    bool endInteraction(ILevelElement* interactor) {
        if (!interactor) {
            return false;
        }
        if (interactor->getAdapter<TInteractionInterface>()) {
            if (auto* general = interactor->getAdapter<IInteractionInterface>()) {
                general->onInteractionEnd(this->Adapted());
            }
        }
        auto& list = getInteractingObjects();
        const auto before = list.size();
        std::erase_if(list, [interactor](const Platform::Ref<ILevelElement>& e) { return e.get() == interactor; });
        return list.size() != before;
    }

    // The live list, in order of acceptance (entries whose piece is gone are dropped).
    std::vector<Platform::Ref<ILevelElement>>& getInteractingObjects() {
        std::erase_if(interactors, [](const Platform::Ref<ILevelElement>& e) { return !e; });
        return interactors;
    }
    std::vector<Platform::Ref<ILevelElement>> getInteractingObjectsCopy() { return getInteractingObjects(); }

private:
    bool contains(ILevelElement* interactor) {
        return std::any_of(interactors.begin(), interactors.end(),
                           [interactor](const Platform::Ref<ILevelElement>& e) { return e.get() == interactor; });
    }
    std::vector<Platform::Ref<ILevelElement>> interactors;
};

} // namespace Tessaro

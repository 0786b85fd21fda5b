/*
 * Checks how level elements find their adapters and partners, and how an interactor starts and
 * ends interactions with them. Small element, facet and adapter types stand in for real pieces.
 * Adapters are looked up on the element, among adapters registered from elsewhere and in its own
 * hierarchy. Interactions look up a facet on the partner, ask it to accept and keep a list of
 * those in progress, which later calls depend on.
 */
#include "support/EngineTest.h"

#include "elements/InterfaceInteractor.h"
#include "elements/LevelElement.h"
#include "elements/LevelElementAdapter.h"
#include "player/EngineClassesExtension.h"

using namespace Platform;
using namespace Tessaro;

namespace {

class Piece : public LevelElement {};
// A second kind of element, used where an adapter expects a Piece and must not accept this one.
class Lamp : public LevelElement {};

// A partner that declares two interaction interfaces and remembers what it was told.
class Partner : public LevelElement, public IKeyCollector, public ICoinCollector {
public:
    // The answer to the next start. A test sets it to false to let the facet refuse.
    bool accept = true;
    // One pair of methods serves both interfaces, so calls through either end up in this list in
    // the order they came.
    std::vector<std::string> calls;
    bool onInteractionStart(ILevelElement&) override {
        calls.push_back("start");
        return accept;
    }
    void onInteractionEnd(ILevelElement&) override { calls.push_back("end"); }
};

// A plain component and not a level element, so it may sit on a child of one without breaking the
// nesting rule. IDoorOpener is the interface that Partner lacks.
class KeyFacet : public Component, public IKeyCollector, public IDoorOpener {
public:
    bool onInteractionStart(ILevelElement&) override { return true; }
    void onInteractionEnd(ILevelElement&) override {}
};

class PieceAdapter : public LevelElementAdapter<Piece> {};
class PieceInteractor : public InterfaceInteractor<Piece> {};

class LevelElementTest : public TestSupport::EngineTest {
protected:
    // Objects are built inactive and switched on, so fields are set before creation hooks run.
    template <class T>
    T& add(SceneObject& object, std::function<void(T&)> set = {}) {
        // Remembers the earlier state, so that an object which was inactive on purpose is not
        // switched on at the end.
        const bool active = object.activeSelf();
        object.setActive(false);
        T& component = object.addComponent<T>();
        if (set) {
            set(component);
        }
        object.setActive(active);
        return component;
    }
    std::string lastError() { return engine.reportedErrors().empty() ? "" : engine.reportedErrors().back(); }
};

TEST_F(LevelElementTest, GetAdapterAnswersSelfThenExternalThenOwnHierarchy) {
    SceneObject& partnerObject = object("partner");
    Partner& partner = partnerObject.addComponent<Partner>();
    KeyFacet& childFacet = partnerObject.createChild("hand").addComponent<KeyFacet>();
    EXPECT_EQ(partner.getAdapter<IKeyCollector>(), &partner) << "the element itself comes first";
    // Partner itself is no IDoorOpener, so the search goes on to its children. For IKeyCollector
    // the same child would also match, but the element is preferred.
    EXPECT_EQ(partner.getAdapter<IDoorOpener>(), &childFacet);
    EXPECT_EQ(partner.getAdapter<IElevatorTrigger>(), nullptr);

    SceneObject& pieceObject = object("piece");
    Piece& piece = pieceObject.addComponent<Piece>();
    SceneObject& elsewhere = object("elsewhere");
    // The adapter is on an unrelated object and reaches the piece through this field alone, so it
    // has to be set before the adapter wakes up and registers.
    PieceAdapter& external = add<PieceAdapter>(elsewhere, [&](PieceAdapter& a) { a.levelElement = piece; });
    EXPECT_TRUE(external.ExternalAdapter());
    EXPECT_EQ(&external.Adapted(), &piece);
    EXPECT_EQ(piece.getAdapter<PieceAdapter>(), &external);
    engine.destroy(external);
    frame();
    EXPECT_EQ(piece.getAdapter<PieceAdapter>(), nullptr) << "the destroyed adapter left the list";
    EXPECT_TRUE(piece.ExternalAdapters().empty());
}

TEST_F(LevelElementTest, AdapterOfTheWrongKindFallsBackToItsOwnHierarchyOrFails) {
    Lamp& lamp = object("lamp").addComponent<Lamp>();
    SceneObject& pieceObject = object("piece");
    pieceObject.addComponent<Piece>();
    // The field names a Lamp, which does not fit, so the adapter takes the Piece above it and does
    // not count as external.
    PieceAdapter& adapter =
        add<PieceAdapter>(pieceObject.createChild("part"), [&](PieceAdapter& a) { a.levelElement = lamp; });
    EXPECT_FALSE(adapter.ExternalAdapter());
    EXPECT_EQ(&adapter.Adapted(), pieceObject.getComponent<Piece>());

    // Here no Piece is above the object either, so nothing is left to fall back on and the adapter
    // reports the error.
    add<PieceAdapter>(object("lonely"), [&](PieceAdapter& a) { a.levelElement = lamp; });
    EXPECT_EQ(lastError(), "InvalidLevelElementAdapterException: PieceAdapter: Found Level Element is not of type "
                           "Piece or does not exist.");
}

TEST_F(LevelElementTest, NestedElementFailsBeforeItsFirstFrame) {
    SceneObject& outer = object("outer");
    outer.addComponent<Piece>();
    // The object in between has no element, so the check has to look beyond the direct parent.
    outer.createChild("middle").createChild("inner").addComponent<Lamp>();
    EXPECT_EQ(lastError(), "") << "nothing at creation";
    // The nesting check has run by the end of this frame, while creation alone reports nothing.
    frame();
    EXPECT_EQ(lastError(), "InvalidLevelElementException: Lamp: A Level Element must be the top of itself and must "
                           "not be a child of an other Level Element");
}

TEST_F(LevelElementTest, ValidateAdapterRequiredNamesElementAdapterAndRequester) {
    Piece& piece = object("piece").addComponent<Piece>();
    Lamp& requester = object("lamp").addComponent<Lamp>();
    try {
        piece.validateAdapterRequired<IDoorOpener>(requester);
        // Reached only if nothing was thrown, which makes the missing exception a failure.
        FAIL();
    } catch (const MissingComponentException& e) {
        EXPECT_STREQ(e.what(), "Piece: Adapter IDoorOpener is required by Lamp but is missing");
    }
}

TEST_F(LevelElementTest, LookupGoesUpTheHierarchyAndThroughContacts) {
    SceneObject& root = object("root");
    Piece& piece = root.addComponent<Piece>();
    Collider& part = root.createChild("part").addComponent<Collider>();
    EXPECT_EQ(EngineClassesExtension::getLevelElement(&part), &piece);
    Collision contact;
    contact.collider = part;
    EXPECT_EQ(EngineClassesExtension::getOtherLevelElement(&contact), &piece);
    EXPECT_EQ(EngineClassesExtension::getOtherLevelElement(nullptr), nullptr);
    Collider& bare = object("bare").addComponent<Collider>();
    contact.collider = bare;
    EXPECT_FALSE(EngineClassesExtension::isLevelElementCollision(&contact));
    // No frame runs before the next lookup, so a destroyed element must stop being found at once.
    engine.destroy(root);
    EXPECT_EQ(EngineClassesExtension::getLevelElement(&part), nullptr);
}

TEST_F(LevelElementTest, InteractionRules) {
    SceneObject& pieceObject = object("button");
    pieceObject.addComponent<Piece>();
    PieceInteractor& interactor = pieceObject.addComponent<PieceInteractor>();
    Partner& first = object("first").addComponent<Partner>();
    Partner& second = object("second").addComponent<Partner>();
    Lamp& stranger = object("stranger").addComponent<Lamp>();

    EXPECT_FALSE(interactor.startInteraction<IKeyCollector>(nullptr));
    EXPECT_FALSE(interactor.startInteraction<IKeyCollector>(&stranger)) << "no such facet";
    EXPECT_TRUE(interactor.startInteraction<IKeyCollector>(&first));
    // A partner already in the list is refused without being told, so its calls hold a single
    // "start".
    EXPECT_FALSE(interactor.startInteraction<IKeyCollector>(&first)) << "already in the list";
    EXPECT_TRUE(interactor.startInteraction<IKeyCollector>(&second)) << "several interactors by default";
    EXPECT_EQ(interactor.LastInteractor(), &second);

    EXPECT_TRUE(interactor.endInteraction<IKeyCollector>(&first));
    // Returns false because the partner is no longer listed, yet its facet is told again. That is
    // the second "end" checked below.
    EXPECT_FALSE(interactor.endInteraction<IKeyCollector>(&first)) << "not in the list any more";
    EXPECT_EQ(first.calls, (std::vector<std::string>{"start", "end", "end"})) << "ended even when not listed";

    interactor.setInteractable(false);
    EXPECT_FALSE(interactor.startInteraction<ICoinCollector>(&first)) << "a disabled interactor refuses starts";
    // Ending must work while disabled, or a partner that leaves in the meantime would stay in the
    // list.
    EXPECT_TRUE(interactor.endInteraction<IKeyCollector>(&second)) << "but still ends interactions";
    interactor.setInteractable(true);

    interactor.allowMultipleInteractors = false;
    // The list is empty by now, so the single place is free. It is then held against the second
    // partner until the first one ends.
    EXPECT_TRUE(interactor.startInteraction<ICoinCollector>(&first));
    EXPECT_FALSE(interactor.startInteraction<ICoinCollector>(&second));
    EXPECT_TRUE(interactor.Interacting());
    interactor.endInteraction<ICoinCollector>(&first);

    // The place is free again, so the refusal below comes from the facet and not from the limit. A
    // refused partner must not be left in the list.
    second.accept = false;
    EXPECT_FALSE(interactor.startInteraction<ICoinCollector>(&second)) << "the facet may refuse";
    EXPECT_FALSE(interactor.Interacting());
    EXPECT_TRUE(interactor.getInteractingObjectsCopy().empty());
}

} // namespace

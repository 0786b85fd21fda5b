/*
 * Tests adapters that reach a component in two ways: through an assigned reference, or by lookup
 * on the adapter's own object. The parameter test chains assigned references, from modificator to
 * provider to animator, and the provider's parameterName selects which animator parameter is read
 * or written. Failures are compared as text through errorOf, which pins both the kind of exception
 * and its message.
 */
#include "support/EngineTest.h"

#include "library/engine/AnimatorControllerParameterTypeExtension.h"
#include "library/engine/AnimatorParameterModificator.h"
#include "library/engine/AnimatorParameterProvider.h"
#include "library/engine/ComponentAdapter.h"
#include "platform/rendering/Renderer.h"

using namespace Platform;
using namespace Varnel::Engine;

namespace {

class AdapterTest : public TestSupport::EngineTest {
protected:
    std::shared_ptr<AnimatorController> controller() {
        auto made = std::make_shared<AnimatorController>();
        // One parameter of each type, so every typed accessor has a match; lives starts at 3,
        // which the getInt check relies on.
        made->parameters = {{"walking", AnimatorControllerParameterType::Bool},
                            {"jump", AnimatorControllerParameterType::Trigger},
                            {"speed", AnimatorControllerParameterType::Float},
                            {"lives", AnimatorControllerParameterType::Int, 0, 3}};
        return made;
    }
    // Turns a platform exception into "kind: message" and a normal return into "no error", so one
    // string comparison covers both outcomes. Exceptions of other types pass through and fail the
    // test.
    template <class F>
    std::string errorOf(F&& call) {
        try {
            call();
        } catch (const Exception& e) {
            return std::string(e.kind()) + ": " + e.what();
        }
        return "no error";
    }
};

// Adds no behaviour; its class name is what the error message must start with.
class AnimatorAdapter : public AdapterBehaviour<Animator> {};
class RendererAdapter : public ComponentAdapter<MeshRenderer> {};

TEST_F(AdapterTest, AdapterBehaviourNeedsItsTarget) {
    SceneObject& obj = object("adapter");
    auto& adapter = obj.addComponent<AnimatorAdapter>();
    EXPECT_EQ(errorOf([&] { adapter.Adapted(); }), "MissingReferenceException: AnimatorAdapter: no object for "
                                                   "adaption provided.");
    Animator& animator = object("animated").addComponent<Animator>();
    adapter.adapted = animator;
    EXPECT_EQ(&adapter.Adapted(), &animator);
    // The adapter still holds the reference it was given, yet must treat the destroyed animator
    // like an unassigned one.
    engine.destroy(animator);
    EXPECT_THROW(adapter.Adapted(), MissingReferenceException) << "a destroyed target counts as missing";
}

TEST_F(AdapterTest, ComponentAdapterLooksUpOnItsOwnObjectAndRecoversAfterDestruction) {
    SceneObject& obj = object("Lamp");
    auto& adapter = obj.addComponent<RendererAdapter>();
    EXPECT_EQ(errorOf([&] { adapter.Adapted(); }),
              "MissingComponentException: Platform.MeshRenderer can't be found on Lamp (SceneObject).");
    MeshRenderer& first = obj.addComponent<MeshRenderer>();
    EXPECT_EQ(&adapter.Adapted(), &first);
    // The adapter has already returned this renderer once. Holding on to it would hand out a
    // destroyed component, so the next call has to find the second one.
    engine.destroy(first);
    MeshRenderer& second = obj.addComponent<MeshRenderer>();
    EXPECT_EQ(&adapter.Adapted(), &second);
}

TEST_F(AdapterTest, ParameterProviderAndModificator) {
    SceneObject& obj = object("character");
    Animator& animator = obj.addComponent<Animator>();
    animator.setController(controller());
    auto& provider = obj.addComponent<AnimatorParameterProvider>();
    provider.adapted = animator;
    auto& modificator = obj.addComponent<AnimatorParameterModificator>();
    modificator.adapted = provider;

    // An empty name is an error, while a name the animator lacks yields nullptr, as the next check
    // shows.
    EXPECT_EQ(errorOf([&] { provider.getProvided(); }),
              "ArgumentException: AnimatorParameterProvider: parameterName can't be empty or null.");
    provider.parameterName = "nothing";
    EXPECT_EQ(provider.getProvided(), nullptr);

    provider.parameterName = "walking";
    // The write goes through the provider to the animator, so reading the animator directly checks
    // the whole chain.
    modificator.setBool(true);
    EXPECT_TRUE(animator.getBool("walking"));
    modificator.toggleBool();
    EXPECT_FALSE(modificator.getBool());
    // walking is a Bool, so a Float access is refused and the message names both types.
    EXPECT_EQ(errorOf([&] { modificator.setFloat(1); }),
              "InvalidOperationException: AnimatorParameterModificator: animator parameter requested type is Float, "
              "but was Bool");

    // Changing the name on the provider redirects the modificator without assigning it again.
    provider.parameterName = "jump";
    modificator.setTrigger(true);
    EXPECT_TRUE(animator.isTriggerSet("jump"));
    modificator.setTrigger(false);
    EXPECT_FALSE(animator.isTriggerSet("jump"));

    provider.parameterName = "lives";
    EXPECT_EQ(modificator.getInt(), 3);
    modificator.setInt(2);
    EXPECT_EQ(animator.getInteger("lives"), 2);
    provider.parameterName = "speed";
    modificator.setFloat(2.5f);
    EXPECT_EQ(modificator.getFloat(), 2.5f);
}

TEST(AnimatorParameterKinds, NamesAndParsing) {
    using Type = AnimatorControllerParameterType;
    // Goes there and back for each type, so getName and parse must agree whatever the exact names
    // are.
    for (Type type : {Type::Float, Type::Int, Type::Bool, Type::Trigger}) {
        EXPECT_EQ(
            AnimatorControllerParameterTypeExtension::parse(AnimatorControllerParameterTypeExtension::getName(type)),
            type);
    }
    EXPECT_EQ(static_cast<int>(Type::Trigger), 9);
    // Parsing is case-sensitive: the name of Type::Float is accepted above, its lower-case
    // spelling is not.
    EXPECT_THROW(AnimatorControllerParameterTypeExtension::parse("float"), ArgumentException);
}

} // namespace

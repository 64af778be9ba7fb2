// Scene files: every field kind, references bound after the whole file, and
// strict errors that name file, object path, component and field.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneError.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "Recorder.h"

namespace orchard::engine::test {
namespace {

// Has one member for each kind of value a scene file can fill, singly and in arrays and vectors,
// so one fixture object exercises them together.
class FieldKinds : public Component {
public:
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string label;
    Vec2 v2;
    Vec3 v3;
    Color tint;
    Sprite picture;
    ObjectHandle target;
    ObjectHandle prefab;
    // Bound to a component, not an object: the object named in the file must have a
    // SpriteRenderer, or loading fails as in bad_component_reference.
    ComponentHandle<SpriteRenderer> renderer;
    std::array<ObjectHandle, 2> pair;
    // The non-zero defaults make an untouched entry visible: a file that gives 1 and 2 leaves 1,
    // 2, 7.
    std::array<int, 3> numbers{7, 7, 7};
    std::vector<Sprite> sprites;
    std::vector<ComponentHandle<SpriteRenderer>> renderers;

    // The strings are the keys used in scene files. A member without an entry here cannot be
    // filled, and its key would be reported as an unknown field.
    static void describe(FieldList<FieldKinds>& fields) {
        fields.field("count", &FieldKinds::count)
            .field("speed", &FieldKinds::speed)
            .field("flag", &FieldKinds::flag)
            .field("label", &FieldKinds::label)
            .field("v2", &FieldKinds::v2)
            .field("v3", &FieldKinds::v3)
            .field("tint", &FieldKinds::tint)
            .field("picture", &FieldKinds::picture)
            .field("target", &FieldKinds::target)
            .field("prefab", &FieldKinds::prefab)
            .field("renderer", &FieldKinds::renderer)
            .field("pair", &FieldKinds::pair)
            .field("numbers", &FieldKinds::numbers)
            .field("sprites", &FieldKinds::sprites)
            .field("renderers", &FieldKinds::renderers);
    }
};

headless::HeadlessOptions loaderOptions(const std::string& scene) {
    headless::HeadlessOptions options = fixtureOptions(scene);
    // This assignment replaces the function set by fixtureOptions, so Recorder and Keeper have to
    // be registered again here.
    options.registerComponents = [](ComponentRegistry& registry) {
        registerTestComponents(registry);
        registry.add<FieldKinds>("FieldKinds");
    };
    return options;
}

TEST(SceneLoader, FillsEveryFieldKindAndBindsReferencesAfterTheWholeFile) {
    headless::HeadlessApp app(loaderOptions("fields"));
    app.step();
    World& world = app.world();
    GameObject& holder = objectNamed(world, "holder");
    GameObject& other = objectNamed(world, "other");
    const auto& f = *holder.getComponent<FieldKinds>();
    EXPECT_EQ(f.count, -3);
    EXPECT_FLOAT_EQ(f.speed, 2.5f);
    EXPECT_TRUE(f.flag);
    EXPECT_EQ(f.label, "hello");
    EXPECT_EQ(f.v2, (Vec2{1, 2}));
    EXPECT_EQ(f.v3, (Vec3{1, 2, 3}));
    EXPECT_EQ(f.tint, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(f.picture.name, "fruit_3");
    // A reference to the holder's own child, while the renderer below belongs to a separate
    // object; both must resolve whatever the order in the file.
    EXPECT_EQ(f.target.get(), holder.child(0));
    // The handle points at the template itself, not at a copy made from it.
    EXPECT_EQ(f.prefab.get(), world.findTemplate("effect"));
    EXPECT_EQ(f.renderer.get(), other.getComponent<SpriteRenderer>());
    // An empty entry ahead of a filled one keeps its position, so the reference that follows stays
    // at index 1.
    EXPECT_FALSE(f.pair[0]);
    EXPECT_EQ(f.pair[1].get(), &other);
    EXPECT_EQ(f.numbers, (std::array<int, 3>{1, 2, 7})) << "entries the file leaves out keep the constructor's values";
    ASSERT_EQ(f.sprites.size(), 3u);
    EXPECT_EQ(f.sprites[2].name, "c");
    ASSERT_EQ(f.renderers.size(), 2u);
    EXPECT_EQ(f.renderers[0].get(), holder.child(0)->getComponent<SpriteRenderer>());

    EXPECT_EQ(other.localPosition(), (Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(other.localRotation(), 30.0f);
    EXPECT_EQ(other.localScale(), (Vec3{2, 2, 1}));
    EXPECT_FALSE(other.getComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(other.getComponent<SpriteRenderer>()->sortingOrder, 4);
}

TEST(SceneLoader, CopyOfATemplateRefersToItsOwnParts) {
    headless::HeadlessApp app(loaderOptions("fields"));
    app.step();
    World& world = app.world();
    const GameObject& effect = *world.findTemplate("effect");
    GameObject& copy = world.instantiate(effect);
    const auto& f = *copy.getComponent<FieldKinds>();
    // The template's references point at its own child. In the copy they must lead to the copy's
    // child, or changes made through them would reach the template.
    EXPECT_EQ(f.target.get(), copy.child(0));
    EXPECT_EQ(f.renderer.get(), copy.child(0)->getComponent<SpriteRenderer>());
    EXPECT_FALSE(copy.isTemplate());
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_FALSE(effect.activeInHierarchy()) << "templates never run";
}

// One broken scene file and the error it must give. An empty objectPath, component or field means
// the error is not tied to one, as when the file cannot be parsed.
struct BadScene {
    const char* scene;
    const char* objectPath;
    const char* component;
    const char* field;
    // Only a part of the message, so the wording around it may change.
    const char* problem;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadScene. Without it a failure would print the struct's raw bytes.
void PrintTo(const BadScene& bad, std::ostream* out) { *out << bad.scene; }

class SceneLoaderErrors : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneLoaderErrors, NamesFileObjectPathComponentAndField) {
    const BadScene& bad = GetParam();
    // Constructed outside the try block, since the scene is loaded by the first step; the app is
    // then still there for the checks after the catch.
    headless::HeadlessApp app(loaderOptions(bad.scene));
    try {
        app.step();
        // FAIL returns from the test, so the checks at the end run only after a SceneError was
        // caught. An exception of another type is not caught here and fails the test.
        FAIL() << "loaded " << bad.scene;
    } catch (const SceneError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(std::string(bad.scene) + ".json"), std::string::npos) << message;
        EXPECT_EQ(error.objectPath(), bad.objectPath) << message;
        EXPECT_EQ(error.component(), bad.component) << message;
        EXPECT_EQ(error.field(), bad.field) << message;
        EXPECT_NE(message.find(bad.problem), std::string::npos) << message;
    }
    // Checked after the error because a load may break off late, when objects before the faulty
    // one have already been read.
    EXPECT_TRUE(app.world().objects().empty()) << "a failed load leaves nothing behind";
    EXPECT_TRUE(app.world().templates().empty());
}

// Object paths join parent and child with a slash, and those inside a template begin with the word
// template. The last argument names each test after its scene, so scene names must be unique and
// hold only letters, digits and underscores. The no_such_scene row is the case of a file that does
// not exist.
INSTANTIATE_TEST_SUITE_P(
    SceneLoader, SceneLoaderErrors,
    ::testing::Values(
        BadScene{"bad_unknown_component", "board/piece", "Fruitt", "", "unknown component type"},
        BadScene{"bad_unknown_field", "board", "SpriteRenderer", "sprit", "unknown field"},
        BadScene{"bad_wrong_type", "holder", "FieldKinds", "count", "expected an integer, got a number"},
        BadScene{"bad_dangling_reference", "holder", "FieldKinds", "target", "\"holder/missing\" names nothing"},
        BadScene{"bad_too_many_entries", "holder", "FieldKinds", "numbers", "has 4 entries, at most 3 allowed"},
        BadScene{"bad_component_reference", "holder", "FieldKinds", "renderer", "has no component of the field's type"},
        BadScene{"bad_ambiguous_reference", "holder", "FieldKinds", "target", "ambiguous"},
        BadScene{"bad_template_entries", "template effect/glow", "FieldKinds", "pair", "at most 2 allowed"},
        BadScene{"bad_top_level_key", "", "", "", "unknown key \"objectz\""},
        BadScene{"bad_json", "", "", "", "not valid JSON"},
        BadScene{"bad_number_out_of_range", "", "", "",
                 "not valid JSON: [json.exception.out_of_range.406] number overflow"},
        BadScene{"no_such_scene", "", "", "", "cannot open the file"}),
    [](const ::testing::TestParamInfo<BadScene>& param) { return std::string(param.param.scene); });

}  // namespace
}  // namespace orchard::engine::test

// Field tags: what a text field names, read back from a live component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Registry.h"
#include "support/EngineTest.h"

namespace {

// One element holds two texts, so a single field can give more names than it has elements.
struct Cue {
    std::string enter, leave;
    int count = 0;
};
// Not set from content here.
bool ReadField(const engine::FieldValue&, Cue&, engine::LoadContext&) { return false; }

// Covers a single text, a list of texts, a list of structs and an untagged text.
class Chime : public engine::Component {
public:
    std::string clip;
    std::vector<std::string> children;
    std::vector<Cue> cues;
    std::string note;

    static void Describe(engine::Fields& f) {
        f("clip", &Chime::clip).Names(engine::NameKind::Sound);
        f("children", &Chime::children).Names(engine::NameKind::Child);
        // A struct does not say which members are names, so this function lists them. It may
        // return empty texts, because they are filtered out afterwards.
        f("cues", &Chime::cues).Names(engine::NameKind::State, [](const Cue& c) {
            return std::vector<std::string>{c.enter, c.leave};
        });
        f("note", &Chime::note);
    }
};
ENGINE_COMPONENT(Chime);

class FieldTags : public test::EngineTest {};

TEST_F(FieldTags, TaggedFieldsGiveTheirNamesAndEmptyTextsAreLeftOut) {
    auto* chime = Make("Bell")->AddComponent<Chime>();
    chime->clip = "Ding";
    chime->children = {"Rope", "", "Clapper/Tip"};
    // The names come out flat and in element order: Swing, then Rest and Still, with the empty
    // leave text dropped.
    chime->cues = {{"Swing", ""}, {"Rest", "Still"}};
    chime->note = "plain";
    // Looked up by C++ type, not by registered name.
    const engine::ComponentType* type = engine::Registry::Get().FindByType(typeid(Chime));
    ASSERT_NE(type, nullptr);
    struct Case {
        const char* field;
        engine::NameKind kind;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"clip", engine::NameKind::Sound, {"Ding"}},
        {"children", engine::NameKind::Child, {"Rope", "Clapper/Tip"}},
        {"cues", engine::NameKind::State, {"Swing", "Rest", "Still"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const engine::FieldInfo* info = type->FindField(c.field);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->names, c.kind);
        ASSERT_TRUE(info->texts);
        // The texts are read from the component at the time of the call, so the values assigned
        // above show up.
        EXPECT_EQ(info->texts(chime), c.names);
    }
    const engine::FieldInfo* plain = type->FindField("note");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->names, engine::NameKind::None);
    // An untagged field has no reader function at all, so callers must test it before calling.
    EXPECT_FALSE(plain->texts);
    // Another type's component gives nothing.
    auto* other = Make("Other")->AddComponent<engine::Component>();
    // The reader takes any component and answers with an empty list when the type does not match.
    EXPECT_TRUE(type->FindField("clip")->texts(other).empty());
}

}  // namespace

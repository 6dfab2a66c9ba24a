// Legacy animation: states on layers, mixing transforms, queued play-now copies and clip ends.
#include "engine/anim/Animation.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Sets every bone under the model to x = mark.
AnimationClip* Marker(const std::string& name, float length, float mark, WrapMode wrap) {
    // The sampler ignores the clip time, so a bone's x names the clip that posed it at any moment.
    // The results of Find are dereferenced unchecked: a model posed by these clips must have Legs,
    // Chest and Chest/Head.
    return AnimationClip::Register(name, length, wrap, [mark](GameObject& model, float) {
        model.transform()->Find("Legs")->SetLocalPosition(Vector3(mark, 0, 0));
        model.transform()->Find("Chest")->SetLocalPosition(Vector3(mark, 0, 0));
        model.transform()->Find("Chest/Head")->SetLocalPosition(Vector3(mark, 0, 0));
    });
}

// Head hangs below Chest while Legs is a sibling, so a mixing transform on the chest splits the
// model into a part it covers and a part it leaves alone.
class AnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        model = GameObject::Create("Model");
        legs = GameObject::Create("Legs", model->transform())->transform();
        chest = GameObject::Create("Chest", model->transform())->transform();
        head = GameObject::Create("Head", chest)->transform();
        anim = model->AddComponent<Animation>();
        // States are looked up by the second argument, not by the name the clip was registered
        // under.
        anim->AddClip(Marker("legacy walk", 1.0f, 1.0f, WrapMode::Loop), "walk");
        anim->AddClip(Marker("legacy wave", 0.5f, 2.0f, WrapMode::Loop), "wave");
        anim->AddClip(Marker("legacy stun", 0.4f, 3.0f, WrapMode::Once), "stun");
    }
    GameObject* model = nullptr;
    Transform *legs = nullptr, *chest = nullptr, *head = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, HigherLayerWithAMixingTransformMovesOnlyItsBones) {
    anim->Play("walk");
    AnimationState* wave = anim->GetState("wave");
    // The layer has to change before Play, which stops the other states of the layer it plays on;
    // on walk's layer, wave would end the walk.
    wave->layer = 10;
    wave->AddMixingTransform(chest); // chest and the head below it
    anim->Play("wave");
    EXPECT_TRUE(anim->IsPlaying("walk")); // another layer: walk keeps playing
    Frames(1);
    EXPECT_EQ(legs->localPosition().x, 1.0f);
    EXPECT_EQ(chest->localPosition().x, 2.0f);
    EXPECT_EQ(head->localPosition().x, 2.0f);
    // The recursive entry is removed first, since it would still cover the head. With the chest
    // alone mixed, wave no longer writes the head and walk's 1 shows there.
    wave->RemoveMixingTransform(chest);
    wave->AddMixingTransform(chest, false);
    Frames(1);
    EXPECT_EQ(head->localPosition().x, 1.0f);
}

TEST_F(AnimationTest, PlayStopsTheOtherStatesOfItsLayerOnly) {
    anim->Play("walk");
    anim->Play("wave");
    EXPECT_FALSE(anim->IsPlaying("walk"));
    EXPECT_TRUE(anim->IsPlaying("wave"));
    // An unknown name makes Play return false, and wave is still the state that has to be stopped
    // afterwards.
    EXPECT_FALSE(anim->Play("missing"));
    anim->Stop("wave");
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, QueuedPlayNowCopyStartsAtOnceReportsItsLengthAndGoesAway) {
    anim->Play("walk");
    AnimationState* stun = anim->GetState("stun");
    stun->layer = 25;
    stun->speed = 2.0f;
    // The copy takes its layer from the state, so both are set beforehand. Its length stays at the
    // clip's 0.4 s; speed 2 shortens the playing time, not the reported length.
    AnimationState* copy = anim->PlayQueued("stun", QueueMode::PlayNow);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->layer, 25);
    EXPECT_FLOAT_EQ(copy->length(), 0.4f);
    EXPECT_TRUE(anim->IsPlaying("stun"));
    EXPECT_TRUE(anim->IsPlaying("walk"));
    Frames(1);
    // Without a mixing transform, the stun on layer 25 covers the whole model, legs included,
    // although walk is still playing.
    EXPECT_EQ(legs->localPosition().x, 3.0f);
    EXPECT_EQ(anim->GetClipCount(), 3);
    Frames(13); // 0.2 s at speed 2 covers the 0.4 s clip
    EXPECT_FALSE(anim->IsPlaying("stun"));
    EXPECT_EQ(anim->states().size(), 3u); // the copy is gone
    Frames(1);
    EXPECT_EQ(legs->localPosition().x, 1.0f); // back to the walk
}

TEST_F(AnimationTest, QueuedCompleteOthersWaitsForTheLayerToEnd) {
    anim->Play("stun");
    anim->PlayQueued("wave", QueueMode::CompleteOthers);
    EXPECT_FALSE(anim->IsPlaying("wave"));
    // This works because stun is a Once clip: 30 frames make 0.5 s, more than its 0.4 s. Waiting
    // for a looping clip would not end this way.
    Frames(30); // the 0.4 s stun ends
    EXPECT_FALSE(anim->IsPlaying("stun"));
    EXPECT_TRUE(anim->IsPlaying("wave"));
}

TEST_F(AnimationTest, CopiesOfTheObjectGetTheirOwnStates) {
    anim->GetState("wave")->speed = 1.5f;
    anim->GetState("wave")->AddMixingTransform(chest);
    model->SetActive(false);
    GameObject* copy = Instantiate(model);
    auto* copied = copy->GetComponent<Animation>();
    ASSERT_NE(copied->GetState("wave"), anim->GetState("wave"));
    EXPECT_EQ(copied->GetState("wave")->speed, 1.5f);
    // The mixing transform points into the copy.
    EXPECT_EQ(copied->GetState("wave")->mixingTransforms().at(0).get(), copy->transform()->Find("Chest"));
}

} // namespace
} // namespace engine::test

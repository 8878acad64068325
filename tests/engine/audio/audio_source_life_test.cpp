// A source's sounds end with it: its node deactivated, the component disabled or destroyed, the
// node destroyed mid-play, the whole engine torn down. Copies keep settings, not sounds. Many
// sources overlap on more channels than a backend starts with.
#include "audio_support.h"
#include "engine/audio/channel_table.h"
#include "engine/core/scope_exit.h"

namespace audio_test {
namespace {

using AudioSourceLife = AudioTest;

// Starts sounds on AudioSource objects, ends or copies the sources, and checks IsPlaying and the
// backend's counts afterwards. The parameterised suite passes each EndCase to one test body, which
// starts three sounds, applies the case's action and expects one survivor after the next frame.
// The fixture has already run a frame, so sources made in its tests are enabled at once. Two tests
// build an Engine of their own and have to run its first frame before a play is accepted.
struct EndCase {
  const char* label;
  // A plain function pointer, so the lambdas in the table can capture nothing and reach the node,
  // parent and scene through the source.
  void (*end)(engine::AudioSource&);
  bool afterFrameOnly;  // the sound ends with the frame's destruction, not at once
};

void PrintTo(const EndCase& c, std::ostream* out) {
  *out << c.label;
}

class AudioSourceEnd : public AudioTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AudioSourceEnd, EndsEverySoundOfTheSource) {
  const engine::AudioClip clip = MakeClip("Sounds/clip", 2.0);
  engine::Node* parent = scene.CreateNode("parent");
  // The source sits on a child node because two of the cases dereference its parent.
  auto* source = scene.CreateNode("child", parent)->AddComponent<engine::AudioSource>();
  source->SetClip(clip);
  engine::AudioSource* bystander = AddSource(clip, "bystander");
  // The spy has to be in place before the first Play, since it counts only sounds started through
  // it.
  SpyBackend& spy = UseSpy();
  Frames(1, 0.1f);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(clip);
  bystander->Play();
  // The looping play, the one-shot and the bystander make three. The clip lasts 2 s and only 0.1 s
  // passes after this, so a drop in the count comes from the action, not from the clip running
  // out.
  ASSERT_EQ(spy.SoundingCount(), 3);

  GetParam().end(*source);
  if (GetParam().afterFrameOnly) {
    EXPECT_EQ(spy.SoundingCount(), 3) << "destruction waits for the end of the frame";
  }
  Frames(1, 0.1f);
  EXPECT_EQ(spy.SoundingCount(), 1) << "only the other source still sounds";
  EXPECT_TRUE(bystander->IsPlaying());
}

// The label becomes the end of the test's name, so labels must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, AudioSourceEnd,
    ::testing::Values(
        EndCase{"NodeDeactivated", [](engine::AudioSource& s) { s.GetNode().SetActive(false); },
                false},
        EndCase{"ParentDeactivated",
                [](engine::AudioSource& s) { s.GetNode().Parent()->SetActive(false); }, false},
        EndCase{"ComponentDisabled", [](engine::AudioSource& s) { s.SetEnabled(false); }, false},
        EndCase{"ComponentDestroyed", [](engine::AudioSource& s) { s.GetScene().Destroy(s); },
                true},
        EndCase{"NodeDestroyed", [](engine::AudioSource& s) { s.GetScene().Destroy(s.GetNode()); },
                true},
        EndCase{"ParentDestroyed",
                [](engine::AudioSource& s) { s.GetScene().Destroy(*s.GetNode().Parent()); }, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioSourceLife, ReactivatingDoesNotResumeButPlayWorksAgain) {
  engine::AudioSource* source = AddSource(MakeClip("Sounds/clip", 1.0));
  source->Play();
  // Deactivating ends the sound for good: the clip stays set, but activating the node again starts
  // nothing by itself.
  source->GetNode().SetActive(false);
  source->GetNode().SetActive(true);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
}

// A plain TEST, because the AudioTest constructor runs a frame and the scene would already be
// playing.
TEST(AudioSourceBeforePlay, ASourceInASceneNotYetPlayingWaitsForItsFirstFrame) {
  engine::Engine eng;
  eng.GetLog().SetEcho(false);
  eng.GetLog().SetCapture(true);
  auto* source = eng.GetScene().CreateNode("early")->AddComponent<engine::AudioSource>();
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("dribo-audio-early-" + std::to_string(::getpid()));
  // Removes the folder even when an ASSERT returns early. It is declared after root, which it
  // captures by reference, so it runs while root still exists.
  const engine::ScopeExit removeRoot([&] { std::filesystem::remove_all(root); });
  WriteSilentWav(root / "early.wav", kRate);
  eng.Get<engine::Audio>().SetAssetsRoot(root.string());
  source->SetClip(eng.Get<engine::Audio>().LoadClip("early"));
  // Without a clip, the refusal below could have another cause than the inactive source.
  ASSERT_TRUE(source->Clip());

  // Deactivating it now would tell it nothing, so it must not sound yet.
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  // back() on an empty list is undefined, so this check has to stop the test first.
  ASSERT_FALSE(eng.GetLog().Entries().empty());
  EXPECT_NE(eng.GetLog().Entries().back().text.find("not active"), std::string::npos);

  eng.Frame(0.1f);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceLife, ADestroyedSourceFreesItsChannelForTheNext) {
  const engine::AudioClip clip = MakeClip("Sounds/clip", 1.0);
  engine::AudioSource* source = AddSource(clip);
  // The weak handle shows when the source is gone; the raw pointer must not be used after the next
  // frame.
  engine::Ref<engine::AudioSource> handle(source);
  source->Play();
  scene.Destroy(source->GetNode());
  EXPECT_TRUE(source->IsPlaying()) << "usable until the end of the frame";
  Frames(1, 0.1f);
  EXPECT_FALSE(handle);

  engine::AudioSource* next = AddSource(clip, "next");
  next->Play();
  EXPECT_TRUE(next->IsPlaying());
  EXPECT_EQ(audio.Backend().ChannelCount(), engine::ChannelTable::kInitialChannels);
}

TEST_F(AudioSourceLife, TearingTheEngineDownWhilePlayingStopsEverything) {
  // Held by pointer so that the engine can be destroyed halfway through the test; otherAudio
  // dangles from that point on.
  auto other = std::make_unique<engine::Engine>();
  other->GetLog().SetEcho(false);
  auto& otherAudio = other->Get<engine::Audio>();
  otherAudio.SetAssetsRoot(root.string());
  WriteClip("Sounds/clip", kRate);
  const engine::AudioClip clip = otherAudio.LoadClip("Sounds/clip");
  other->Frame(0.0f);
  for (int i = 0; i < 12; ++i) {
    auto* source = other->GetScene().CreateNode("source")->AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    source->SetLoop(i % 2 == 0);
    source->Play();
    source->PlayOneShot(clip);
  }
  other->Frame(0.1f);
  // Twelve sources with two sounds each give 24, all 0.1 s into a 1 s clip. The cast is unchecked
  // and relies on a new Engine using the null backend.
  ASSERT_EQ(static_cast<engine::NullAudioBackend&>(otherAudio.Backend()).SoundingCount(), 24);
  other.reset();  // scene first (sources stop), then the audio frees the clip's data
  EXPECT_FALSE(clip.IsLoaded());
}

TEST_F(AudioSourceLife, CopiesKeepTheSettingsButNotTheSounds) {
  const engine::AudioClip clip = MakeClip("Sounds/clip", 1.0);
  engine::Node* original = scene.CreateNode("original");
  auto* source = original->AddComponent<engine::AudioSource>();
  source->SetClip(clip);
  source->SetLoop(true);
  source->SetVolume(0.25f);
  source->SetPitch(1.5f);
  source->Play();

  engine::Node* copy = scene.Instantiate(*original);
  auto* copied = copy->GetComponent<engine::AudioSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Clip(), clip);
  EXPECT_TRUE(copied->Loop());
  EXPECT_FLOAT_EQ(copied->Volume(), 0.25f);
  EXPECT_FLOAT_EQ(copied->Pitch(), 1.5f);
  EXPECT_FALSE(copied->IsPlaying());
  // If the copy had taken over the original's voice, this would silence the original.
  copied->Stop();
  EXPECT_TRUE(source->IsPlaying()) << "stopping the copy leaves the original alone";
}

TEST_F(AudioSourceLife, ManyOverlappingSourcesGetMoreChannels) {
  const engine::AudioClip clip = MakeClip("Sounds/clip", 1.0);
  std::vector<engine::AudioSource*> sources = PlayOverlapping(clip);
  // A fatal failure inside a helper only leaves that helper, so the test has to look for it here.
  ASSERT_FALSE(HasFatalFailure());

  // Once everything has ended, channels are reused rather than added.
  const int channels = audio.Backend().ChannelCount();
  // Eleven frames make 1.1 s, past the end of the 1 s clip.
  Frames(11, 0.1f);
  for (engine::AudioSource* s : sources) EXPECT_FALSE(s->IsPlaying());
  for (engine::AudioSource* s : sources) s->Play();
  EXPECT_EQ(audio.Backend().ChannelCount(), channels);
}

}  // namespace
}  // namespace audio_test
